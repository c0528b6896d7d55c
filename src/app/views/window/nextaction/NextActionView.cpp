/*
 * Shows the next action and its timebox as a scrolling form over a model that holds the state.
 * Edits and clicks go to the model, and its change signals lead back to one refresh that rewrites
 * texts, visibility and enabled flags. A one-second timer refreshes the remaining time separately.
 * The journal picker is a dialog built when the model presents it and torn down when it no longer
 * does. The model must outlive the view, whose destructor still calls it.
 */
#include "app/views/window/nextaction/NextActionView.h"

#include <algorithm>
#include <cmath>

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/window/nextaction/NextActionFilmCard.h"

namespace {

// Scales the inherited font instead of setting a size, so notes follow the user's font setting.
// The placeholder role mutes the text with the palette's own colour.
QLabel* note(const QString& text, double pointScale, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * pointScale);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel* actionHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Serves both as the widget's minimum and as the floor of the first frame; the two must agree or
// the window would open at another size than computed.
constexpr QSize kMinimumSize(560, 620);
constexpr QSize kFirstSize(620, 760);

constexpr double kCaption = 0.85;
constexpr double kCallout = 0.95;

}  // namespace

// An area of 1366 by 700 at the origin gives 620 by 700. One of 1000 by 600 gives 620 by 620:
// centring puts the top at -10, and the last move brings it back to 0, so the excess hangs off the
// bottom.
QRect NextActionView::firstFrame(const QRect& area)
{
    // Smaller than its first size on a short screen, never below its minimum; what cannot fit keeps its top
    // left corner on the screen.
    QRect frame(QPoint(),
                QSize(std::max(kMinimumSize.width(), std::min(kFirstSize.width(), area.width())),
                      std::max(kMinimumSize.height(), std::min(kFirstSize.height(), area.height()))));
    frame.moveCenter(area.center());
    // Only pushes right or down, so a frame that fits stays centred.
    frame.moveTopLeft(QPoint(std::max(frame.left(), area.left()), std::max(frame.top(), area.top())));
    return frame;
}

// Builds every widget once, then connects the signals, then runs the first sync. Later changes
// only show, hide, enable or refill these widgets; the picker alone is created on demand.
NextActionView::NextActionView(NextActionModel& model, QWidget* parent)
    : QScrollArea(parent)
    , m_model(model)
    , m_opener([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setWidgetResizable(true);
    // With the bar always there, word-wrapped text does not reflow when rows appear or vanish.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setMinimumSize(kMinimumSize);
    setFrameShape(QFrame::NoFrame);
    // Only a top-level view names and places itself; an embedded one leaves that to its host.
    if (parent == nullptr) {
        setWindowTitle(tr("Ma prochaine action"));
        setGeometry(firstFrame(screen()->availableGeometry()));
    }

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(20);
    column->setContentsMargins(24, 24, 24, 24);

    auto* title = new QLabel(tr("Ma prochaine action"), content);
    QFont titleFont = title->font();
    titleFont.setPointSize(28);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    column->addWidget(SymbolView::beside(QStringLiteral("arrow.right.circle.fill"), title, content));
    auto* intro = new QLabel(
        tr("Un repère pour passer de ton zelmar à ce que tu veux faire. Tes choix restent sur cet ordinateur."),
        content);
    intro->setWordWrap(true);
    intro->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(intro);

    // The plan card.
    auto* planCard = new NextActionFilmCard(20, 20, content);
    auto* plan = new QVBoxLayout(planCard);
    plan->setSpacing(12);
    m_action = new QLineEdit(planCard);
    m_action->setObjectName(QStringLiteral("action"));
    m_action->setPlaceholderText(tr("L’action que je peux commencer"));
    plan->addWidget(m_action);
    m_journal = new QPushButton(tr("Choisir une phrase de mon journal"), planCard);
    plan->addWidget(m_journal, 0, Qt::AlignLeft);
    plan->addWidget(note(tr("Le journal est lu uniquement quand tu le demandes. Relis la phrase avant de "
                            "l’enregistrer."),
                         kCaption,
                         planCard));
    auto* divider = new QFrame(planCard);
    divider->setFrameShape(QFrame::HLine);
    plan->addWidget(divider);
    plan->addWidget(actionHeading(tr("Document, app, dossier ou site HTTPS — facultatif"), planCard));
    m_destination = new QLineEdit(planCard);
    m_destination->setObjectName(QStringLiteral("destination"));
    m_destination->setPlaceholderText(tr("Destination de ma prochaine action"));
    plan->addWidget(m_destination);
    m_warning = note(
        tr("Utilise une adresse HTTPS ou choisis un document, une app ou un dossier sur cet ordinateur."),
        kCaption,
        planCard);
    QPalette warningPalette = m_warning->palette();
    warningPalette.setColor(QPalette::WindowText, QColor(0xff, 0x95, 0x00));
    m_warning->setPalette(warningPalette);
    // note() chose the placeholder role, which would ignore the orange set on WindowText just
    // above.
    m_warning->setForegroundRole(QPalette::WindowText);
    plan->addWidget(m_warning);
    auto* destinationRow = new QHBoxLayout;
    m_choose = new QPushButton(tr("Choisir sur cet ordinateur…"), planCard);
    m_openSaved = new QPushButton(tr("Ouvrir la destination enregistrée"), planCard);
    destinationRow->addWidget(m_choose);
    destinationRow->addWidget(m_openSaved);
    destinationRow->addStretch();
    plan->addLayout(destinationRow);
    plan->addWidget(
        note(tr("Un outil s’ouvre seulement si tu cliques sur ce bouton. Le minuteur ne l’ouvre pas "
                "automatiquement."),
             kCaption,
             planCard));
    auto* saveRow = new QHBoxLayout;
    m_save = new QPushButton(tr("Enregistrer ma prochaine action"), planCard);
    m_clear = new QPushButton(tr("Effacer la carte"), planCard);
    saveRow->addWidget(m_save);
    saveRow->addWidget(m_clear);
    saveRow->addStretch();
    plan->addLayout(saveRow);
    column->addWidget(planCard);

    // The timer card.
    auto* timerCard = new NextActionFilmCard(20, 20, content);
    auto* timer = new QVBoxLayout(timerCard);
    timer->setSpacing(14);
    timer->addWidget(SymbolView::beside(
        QStringLiteral("timer"), actionHeading(tr("Un temps pour cette action"), timerCard), timerCard));
    timer->addWidget(
        note(tr("Prototype : minuteur sans blocage d’apps ni de sites. Il ne mesure ni ton attention "
                "ni du temps gagné."),
             kCallout,
             timerCard));
    m_minutes = new QSpinBox(timerCard);
    // Must come before the first sync: a spin box clamps what it is given, and its default range
    // ends at 99.
    m_minutes->setRange(NextActionPlan::minMinutes, NextActionPlan::maxMinutes);
    m_minutes->setSingleStep(1);
    m_minutes->setPrefix(tr("Durée : "));
    m_minutes->setSuffix(tr(" min"));
    timer->addWidget(m_minutes, 0, Qt::AlignLeft);

    // One container for everything about the timebox, so that sync() can hide it in a single call.
    m_timeboxBlock = new QWidget(timerCard);
    auto* block = new QVBoxLayout(m_timeboxBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(14);
    m_timeboxAction = actionHeading({}, m_timeboxBlock);
    m_timeboxAction->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_timeboxAction->setWordWrap(true);
    block->addWidget(m_timeboxAction);
    m_remaining = new QLabel(m_timeboxBlock);
    m_remaining->setObjectName(QStringLiteral("remaining"));
    QFont digits = m_remaining->font();
    digits.setPointSize(42);
    digits.setWeight(QFont::Medium);
    // The hint guides the fallback if the family is not found; equal digit widths keep the
    // countdown from shifting each second.
    digits.setStyleHint(QFont::Monospace);
    digits.setFamily(QStringLiteral("monospace"));
    m_remaining->setFont(digits);
    block->addWidget(m_remaining);
    m_status = note({}, kCallout, m_timeboxBlock);
    block->addWidget(m_status);
    auto* timerRow = new QHBoxLayout;
    m_pause = new QPushButton(tr("Mettre en pause"), m_timeboxBlock);
    m_resume = new QPushButton(tr("Reprendre le minuteur"), m_timeboxBlock);
    m_stop = new QPushButton(tr("Arrêter le minuteur"), m_timeboxBlock);
    timerRow->addWidget(m_pause);
    timerRow->addWidget(m_resume);
    timerRow->addWidget(m_stop);
    timerRow->addStretch();
    block->addLayout(timerRow);
    timer->addWidget(m_timeboxBlock);
    m_start = new QPushButton(tr("Démarrer ce temps"), timerCard);
    // Inside a dialog, push buttons become auto-default and Enter in a text field could start the
    // timer.
    m_start->setDefault(false);
    m_start->setAutoDefault(false);
    QFont startFont = m_start->font();
    startFont.setBold(true);
    m_start->setFont(startFont);
    timer->addWidget(m_start, 0, Qt::AlignLeft);
    timer->addWidget(
        note(tr("La fermeture de la fenêtre ne met pas le minuteur en pause. Veille, verrou Zelmar "
                "ou fermeture de l’app : reprise en pause. Après un arrêt brutal, le dernier point "
                "enregistré est conservé ; le temps hors app n’est pas ajouté."),
             kCaption,
             timerCard));
    column->addWidget(timerCard);

    m_message = new QLabel(content);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_message);
    m_retry = new QPushButton(tr("Réessayer l’enregistrement du minuteur"), content);
    column->addWidget(m_retry, 0, Qt::AlignLeft);
    m_openFolder = new QPushButton(tr("Ouvrir le dossier de données"), content);
    column->addWidget(m_openFolder, 0, Qt::AlignLeft);
    column->addStretch();
    // The scroll area takes ownership of the content here, once its layout is complete.
    setWidget(content);

    // textEdited fires for the user's typing but not for setText(), so sync() can refill both
    // fields without echoing into the model. The spin box's valueChanged makes no such difference,
    // hence the blocker in sync().
    connect(m_action, &QLineEdit::textEdited, &m_model, &NextActionModel::setAction);
    connect(m_destination, &QLineEdit::textEdited, &m_model, &NextActionModel::setDestination);
    connect(m_minutes, &QSpinBox::valueChanged, &m_model, &NextActionModel::setMinutes);
    connect(m_journal, &QPushButton::clicked, &m_model, &NextActionModel::loadJournal);
    connect(m_choose, &QPushButton::clicked, &m_model, &NextActionModel::chooseDestination);
    connect(m_openSaved, &QPushButton::clicked, this, &NextActionView::openSaved);
    connect(m_save, &QPushButton::clicked, &m_model, &NextActionModel::save);
    connect(m_clear, &QPushButton::clicked, &m_model, &NextActionModel::clear);
    connect(m_start, &QPushButton::clicked, &m_model, &NextActionModel::start);
    connect(m_pause, &QPushButton::clicked, &m_model, &NextActionModel::pause);
    connect(m_resume, &QPushButton::clicked, &m_model, &NextActionModel::resume);
    connect(m_stop, &QPushButton::clicked, &m_model, &NextActionModel::stop);
    connect(m_retry, &QPushButton::clicked, &m_model, &NextActionModel::retryCheckpoint);
    // Reads m_opener at the time of the click, so an opener set after construction is used here
    // too.
    connect(m_openFolder, &QPushButton::clicked, this, [this] {
        m_opener(QUrl::fromLocalFile(m_model.directory()));
    });

    // The list compiles only while these signals share one member-pointer type. An operation that
    // emits several of them runs sync() several times, which is harmless because it only copies
    // the model's current state.
    for (auto signal : {&NextActionModel::actionChanged,
                        &NextActionModel::destinationChanged,
                        &NextActionModel::minutesChanged,
                        &NextActionModel::documentChanged,
                        &NextActionModel::messageChanged,
                        &NextActionModel::hasUnsavedCheckpointChanged}) {
        connect(&m_model, signal, this, &NextActionView::sync);
    }
    connect(&m_model, &NextActionModel::journalPresentedChanged, this, &NextActionView::syncPicker);

    // The chooser lives with the widgets: the model never shows a dialog itself.
    m_model.setDestinationChooser([this]() -> std::optional<QUrl> {
        // A cancelled dialog returns an empty URL, passed on as no choice rather than as an empty
        // destination.
        const QUrl chosen = QFileDialog::getOpenFileUrl(this, NextActionModel::chooseDestinationTitle());
        return chosen.isEmpty() ? std::nullopt : std::optional<QUrl>(chosen);
    });

    // Runs for the whole life of the view; without a timebox each tick returns at once.
    m_tick = new QTimer(this);
    m_tick->setInterval(1000);
    connect(m_tick, &QTimer::timeout, this, &NextActionView::syncRemaining);
    m_tick->start();
    // Signals only report later changes, so the initial state has to be pulled.
    sync();
}

NextActionView::~NextActionView()
{
    // The chooser captured this view; left in place, the model would call into a destroyed object.
    m_model.setDestinationChooser({});
}

// The switch has no default, so a compiler can warn when a new phase lacks its text; the empty
// string after it covers values outside the enumerators.
QString NextActionView::status(const FocusTimebox& timebox)
{
    switch (timebox.phase()) {
    case FocusPhase::running:
        return tr("Minuteur en cours. Tu peux le mettre en pause ou l’arrêter.");
    case FocusPhase::paused:
        return tr("En pause. Le temps hors minuteur n’est pas compté.");
    case FocusPhase::completed:
        return tr("Temps terminé. Cela ne prouve pas que ton action est accomplie.");
    case FocusPhase::stopped:
        return tr("Minuteur arrêté. Tu peux préparer un nouveau temps.");
    }
    return {};
}

// Rounding up keeps "00:00" for the real end: 0.3 gives "00:01" and 59.2 gives "01:00". Negative
// input counts as zero, and minutes are not split into hours.
QString NextActionView::remainingText(double seconds)
{
    const auto whole = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
    return QString::asprintf("%02lld:%02lld", whole / 60, whole % 60);
}

// Serves both the saved destination and the data folder. It must hold a callable, since neither
// place checks for an empty function.
void NextActionView::setOpener(std::function<void(const QUrl&)> opener)
{
    m_opener = std::move(opener);
}

// Opens the destination of the saved plan, not the one being typed. Both conditions are tested
// again at the click, and nothing happens if either fails.
void NextActionView::openSaved()
{
    const std::optional<QUrl> url = m_model.document().plan.destinationURL();
    if (url && m_model.canStart()) {
        m_opener(*url);
    }
}

// Copies the model's state into the widgets and changes nothing in the model, so it can run after
// any signal and as often as needed.
void NextActionView::sync()
{
    // A paused session counts as busy too: the plan stays locked until the timebox is over.
    // Unavailable storage freezes the fields as well.
    const bool busy = m_model.isRunning() || m_model.hasPausedSession();
    const bool frozen = busy || m_model.storageUnavailable();
    const bool unsaved = m_model.hasUnsavedCheckpoint();
    const NextActionDocument& document = m_model.document();

    // setText() moves the cursor to the end and drops the undo history, so it must not run when
    // the text already matches, as it does while the user types.
    if (m_action->text() != m_model.action()) {
        m_action->setText(m_model.action());
    }
    if (m_destination->text() != m_model.destination()) {
        m_destination->setText(m_model.destination());
    }
    if (m_minutes->value() != m_model.minutes()) {
        // Without the blocker, setValue() would send the value back to the model through
        // valueChanged.
        const QSignalBlocker blocker(m_minutes);
        m_minutes->setValue(m_model.minutes());
    }
    for (QWidget* editing : {static_cast<QWidget*>(m_action),
                             static_cast<QWidget*>(m_journal),
                             static_cast<QWidget*>(m_destination),
                             static_cast<QWidget*>(m_choose),
                             static_cast<QWidget*>(m_minutes)}) {
        editing->setEnabled(!frozen);
    }
    // Judges the text being typed by putting it in a temporary plan, so the warning follows the
    // same rule as a saved destination. The empty action and the 1 minute are mere fillers. An
    // empty field gets no warning because the destination is optional.
    m_warning->setVisible(!m_model.destination().isEmpty()
                          && !NextActionPlan::make({}, m_model.destination(), 1).destinationURL());
    // Follows the saved plan: typing a new destination does not change what this button opens.
    m_openSaved->setEnabled(document.plan.destinationURL().has_value());
    m_save->setEnabled(!frozen && !unsaved && m_model.draftIsValid());
    m_clear->setVisible(document.plan.isReady());
    m_clear->setEnabled(!busy && !m_model.storageUnavailable() && !unsaved);

    // The block stays as long as the document holds a timebox, in whatever phase, so a completed
    // or stopped one can still show its status. The buttons below depend on running or paused
    // instead.
    m_timeboxBlock->setVisible(document.timebox.has_value());
    if (document.timebox) {
        m_timeboxAction->setText(document.timebox->action);
        m_status->setText(status(*document.timebox));
    }
    m_pause->setVisible(m_model.isRunning());
    m_resume->setVisible(m_model.hasPausedSession());
    // A checkpoint still to be saved blocks resuming, as it blocks starting, saving and clearing;
    // pausing and stopping stay possible.
    m_resume->setEnabled(!unsaved);
    m_stop->setVisible(busy);
    m_start->setVisible(!busy);
    m_start->setEnabled(m_model.draftIsValid() && !m_model.storageUnavailable() && !unsaved);

    m_message->setVisible(m_model.message().has_value());
    m_message->setText(m_model.message().value_or(QString()));
    m_retry->setVisible(unsaved);
    m_openFolder->setVisible(m_model.storageUnavailable());
    // Updates the time at once instead of waiting up to a second for the next tick.
    syncRemaining();
}

// Called by each tick and by sync(). It touches only the time label, so ticks leave the fields
// being edited alone.
void NextActionView::syncRemaining()
{
    const std::optional<FocusTimebox>& timebox = m_model.document().timebox;
    if (!timebox) {
        return;
    }
    const double seconds = m_model.remaining(*timebox);
    m_remaining->setText(remainingText(seconds));
    // Rounded as in remainingText(), so that the accessible name agrees with the display: 61.2
    // seconds show as "01:02" and read as 1 min 2 s.
    const auto whole = static_cast<long long>(std::ceil(std::max(0.0, seconds)));
    m_remaining->setAccessibleName(tr("Temps restant : ") + QString::number(whole / 60) + tr(" min ")
                                   + QString::number(whole % 60) + tr(" s"));
}

// Brings the dialog in line with the model's flag, in both directions. Calling it again without a
// change does nothing, which matters because closing the dialog sets the flag again.
void NextActionView::syncPicker()
{
    if (!m_model.journalPresented()) {
        if (m_picker != nullptr) {
            QDialog* picker = m_picker;
            // Cleared before close(), which can emit finished and lead back here; the nested call
            // then finds no picker. Deletion is deferred because this may run inside a signal of
            // the dialog or of one of its buttons.
            m_picker = nullptr;
            picker->close();
            picker->deleteLater();
        }
        return;
    }
    if (m_picker != nullptr) {
        return;
    }
    m_picker = new QDialog(this);
    m_picker->setObjectName(QStringLiteral("journalPicker"));
    m_picker->setWindowModality(Qt::WindowModal);
    m_picker->setFixedSize(570, 500);
    auto* column = new QVBoxLayout(m_picker);
    column->setSpacing(14);
    column->setContentsMargins(24, 24, 24, 24);
    auto* title = actionHeading(tr("Choisir une phrase, puis la relire"), m_picker);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    column->addWidget(title);
    auto* intro = note(tr("Ces phrases restent locales. Choisir une phrase préremplit seulement le champ de "
                          "prochaine action."),
                       1.0,
                       m_picker);
    column->addWidget(intro);
    auto* scroll = new QScrollArea(m_picker);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    // The rows are a snapshot: later changes to the candidates appear only when the picker is next
    // opened.
    for (const NextActionCandidate& candidate : m_model.candidates()) {
        auto* row = new QWidget(list);
        row->setObjectName(candidate.id);
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setSpacing(6);
        rowLayout->setContentsMargins(0, 6, 0, 6);
        rowLayout->addWidget(note(candidate.day, kCaption, row));
        auto* text = new QLabel(candidate.text, row);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rowLayout->addWidget(text);
        auto* use = new QPushButton(tr("Utiliser cette phrase"), row);
        // Captures the candidate by value, since the loop's reference may not outlive the model's
        // current list.
        connect(use, &QPushButton::clicked, this, [this, candidate] { m_model.use(candidate); });
        rowLayout->addWidget(use, 0, Qt::AlignLeft);
        rows->addWidget(row);
    }
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll);
    auto* cancel = new QPushButton(tr("Annuler"), m_picker);
    // Only lowers the flag; the change signal then closes the dialog through syncPicker().
    connect(cancel, &QPushButton::clicked, this, [this] { m_model.setJournalPresented(false); });
    column->addWidget(cancel, 0, Qt::AlignLeft);
    // Dismissed by any means (Escape, the window's close button), the picker is no longer presented.
    connect(m_picker, &QDialog::finished, this, [this] { m_model.setJournalPresented(false); });
    // Returns at once, unlike exec(), so the signal handler that led here can finish while the
    // dialog is shown.
    m_picker->open();
}
