/*
 * Guides a new user through three pages, welcome, time and safety, above a common bar of buttons.
 * All pages are built once in the constructor, over an OnboardingModel that the sheet does not
 * own. Input goes to the model, and its changed signal runs sync(), which writes the model's state
 * into the widgets. m_syncing is raised during that pass, so that controls which also signal
 * changes made by code do not send them back. The question about replacing the steps runs beside
 * this, driven by the pending starter moment.
 */
#include "app/views/film/onboarding/OnboardingSheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "app/viewmodels/pages/today/ReadinessModel.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/film/OnboardingScheduleSummary.h"
#include "app/views/kit/CodeFields.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/LanguagePicker.h"
#include "app/views/kit/PageKit.h"
#include "core/store/Store.h"

namespace {

QFrame* onboardingDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

/// A stage's scrolling area and the column inside it.
QScrollArea* onboardingStagePage(QWidget*& body, QVBoxLayout*& column)
{
    // Made without a parent; the stack takes the page over when the constructor adds it.
    auto* scroll = new QScrollArea;
    // The body follows the width of the viewport, so long texts wrap. With the horizontal bar off,
    // anything wider would be cut and out of reach.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    body = new QWidget(scroll);
    column = new QVBoxLayout(body);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(16);
    // Handed over only now that its layout is in place, since the scroll area relies on that
    // layout to size and show the body.
    scroll->setWidget(body);
    return scroll;
}

}  // namespace

// The fixed policy holds the widget to sizeHint(), which is exactly the width that paintEvent()
// fills.
OnboardingMarks::OnboardingMarks(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Repaints only on a real change, as sync() calls this at each pass. The number is not checked
// here; sync() clamps it first.
void OnboardingMarks::setStage(int stage)
{
    if (m_stage != stage) {
        m_stage = stage;
        update();
    }
}

QSize OnboardingMarks::sizeHint() const
{
    // One wide mark, the narrow ones and the gaps between them. With three stages that is 24 + 8 ×
    // 2 + 6 × 2 = 52. The total does not depend on which mark is wide, so the row keeps its place
    // under the dialog's centring. The widths and the gap must match those in paintEvent().
    return {24 + 8 * (OnboardingModel::stageCount - 1) + 6 * (OnboardingModel::stageCount - 1), 8};
}

// Draws the marks from left to right, each starting where the one before ended plus a gap of 6.
// With three stages and the second current, they start at 0, 14 and 44 and are 8, 24 and 8 wide,
// ending at 52.
void OnboardingMarks::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    qreal x = 0;
    for (int i = 0; i < OnboardingModel::stageCount; ++i) {
        const qreal width = i == m_stage ? 24 : 8;
        QColor fill = palette().color(QPalette::Highlight);
        // Stages already passed and the current one keep the highlight colour; those still to come
        // are a faint version of the text colour, so they follow the palette too.
        if (i > m_stage) {
            fill = palette().color(QPalette::WindowText);
            fill.setAlphaF(0.25);
        }
        painter.setBrush(fill);
        // A radius of half the height rounds the ends fully, which makes a narrow mark a circle.
        painter.drawRoundedRect(QRectF(x, 0, width, 8), 4, 4);
        x += width + 6;
    }
}

// Builds everything, connects it and fills it with a first sync(). The model is kept by reference
// and must outlive the sheet.
OnboardingSheet::OnboardingSheet(OnboardingModel& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setWindowTitle(tr("Bienvenue dans Zelmar"));
    setWindowModality(Qt::WindowModal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 0);
    column->setSpacing(0);
    m_marks = new OnboardingMarks(this);
    column->addWidget(m_marks, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    m_stageLabel =
        new ToneLabel(QString(), PageKit::font(12), FilmTone::muted, model.context().accessibility, this);
    column->addWidget(m_stageLabel, 0, Qt::AlignHCenter);
    m_stages = new QStackedWidget(this);
    // One size for all stages, so that the dialog does not jump when the stage changes; a longer
    // page scrolls inside it.
    m_stages->setFixedSize(640, 470);
    // The order matters: sync() uses the stage number as the index in this stack.
    m_stages->addWidget(stageWelcome());
    m_stages->addWidget(stageTime());
    m_stages->addWidget(stageSafety());
    column->addWidget(m_stages, 0, Qt::AlignHCenter);
    column->addWidget(onboardingDivider(this));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(16, 16, 16, 16);
    bar->setSpacing(8);
    m_back = new QPushButton(tr("Retour"), this);
    // Buttons in a dialog are otherwise auto-default and would take Enter when focused. This keeps
    // Enter for the primary button, and the other plain buttons of the pages do the same.
    m_back->setAutoDefault(false);
    m_later = new QPushButton(tr("Reprendre plus tard"), this);
    m_later->setAutoDefault(false);
    // Has no text yet: its title and whether it is enabled depend on the stage, so sync() sets
    // both.
    m_primary = new QPushButton(this);
    m_primary->setDefault(true);
    bar->addWidget(m_back);
    bar->addWidget(m_later);
    bar->addStretch(1);
    bar->addWidget(m_primary);
    column->addLayout(bar);
    connect(m_back, &QPushButton::clicked, &m_model, &OnboardingModel::back);
    connect(m_later, &QPushButton::clicked, &m_model, &OnboardingModel::later);
    // The result is not needed, because the page to show is read from the model in sync().
    connect(m_primary, &QPushButton::clicked, &m_model, [this] { static_cast<void>(m_model.next()); });

    connect(&m_model, &PageModel::changed, this, &OnboardingSheet::sync);
    // Queued: the question opens once the press that asked for it is over.
    connect(&m_model.context().model.onboarding(),
            &OnboardingState::pendingStarterMomentChanged,
            this,
            &OnboardingSheet::syncReplaceQuestion,
            Qt::QueuedConnection);
    // After all pages exist, since it touches widgets of each of them.
    sync();
}

OnboardingSheet::~OnboardingSheet() = default;

// Escape and closing the window do the same as the button for resuming later. QDialog::reject() is
// not called, so the dialog does not hide itself here.
void OnboardingSheet::reject()
{
    m_model.later();
}

// Runs at each showing. The sync comes after appeared(), so that what it changes in the model is
// on screen at once.
void OnboardingSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_model.appeared();
    sync();
}

// Builds the first page: language, intention, starter cards and the first question. Nothing is
// selected or filled in here; sync() takes that from the model.
QWidget* OnboardingSheet::stageWelcome()
{
    const AccessibilityPrefs* prefs = m_model.context().accessibility;
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    QScrollArea* page = onboardingStagePage(body, column);

    auto* top = new QHBoxLayout;
    top->addWidget(
        PageKit::wrapped(tr("Bienvenue dans Zelmar"), 28, FilmTone::primary, prefs, body, QFont::Bold), 1);
    // Works on the model's language choice directly, so sync() has nothing to do for it.
    m_language = new LanguagePicker(m_model.languageChoice(), true, prefs, body);
    top->addWidget(m_language, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(
        PageKit::wrapped(tr("Choisis un petit zelmar, règle ton heure, puis fais un essai. Ton avancement "
                            "est conservé si tu t’arrêtes. L’activation vient ensuite, quand tu es prêt."),
                         15,
                         FilmTone::muted,
                         prefs,
                         body));

    auto* intention = new QVBoxLayout;
    intention->setSpacing(6);
    intention->addWidget(
        PageKit::wrapped(tr("1. Ton intention"), 15, FilmTone::primary, prefs, body, QFont::DemiBold));
    m_why = new QLineEdit(body);
    m_why->setAccessibleName(tr("Ton intention"));
    m_why->setPlaceholderText(tr("Pourquoi est-ce que je choisis ce moment ?"));
    // textEdited fires for typing only, not for setText(). The refresh in sync() therefore never
    // comes back here, and no m_syncing check is needed.
    connect(m_why, &QLineEdit::textEdited, &m_model, &OnboardingModel::setWhy);
    intention->addWidget(m_why);
    column->addLayout(intention);

    column->addWidget(PageKit::wrapped(
        tr("2. Un zelmar court pour commencer"), 15, FilmTone::primary, prefs, body, QFont::DemiBold));
    column->addWidget(
        PageKit::wrapped(tr("Une question, environ 60 secondes à ton rythme. Choisis ensuite son heure ; "
                            "ce choix ne crée ni horaire ni activation."),
                         14,
                         FilmTone::muted,
                         prefs,
                         body));
    // One card a row: the choice card puts its symbol beside its texts, which three side by side would cut.
    auto* cards = new QVBoxLayout;
    cards->setSpacing(10);
    // One card for each starter moment, kept in m_starters under that moment so that sync() can
    // select and enable it.
    for (const StarterMoment moment : StarterMoments::all) {
        auto* card = new RitualChoiceCard(StarterMoments::title(moment),
                                          StarterMoments::question(moment),
                                          StarterMoments::symbol(moment),
                                          prefs,
                                          body);
        card->setAccessibleName(StarterMoments::title(moment));
        card->setAccessibleDescription(StarterMoments::question(moment));
        card->setMinimumHeight(72);
        // The moment is captured by value, as the loop variable is gone when the card is pressed.
        // The card does not select itself here; it waits for the model's answer in sync().
        connect(card, &QAbstractButton::clicked, &m_model, [this, moment] { m_model.pickStarter(moment); });
        cards->addWidget(card);
        m_starters[moment] = card;
    }
    column->addLayout(cards);
    m_kept = PageKit::wrapped(
        tr("Ton zelmar actuel est conservé. Choisis un départ seulement si tu veux le remplacer."),
        12,
        FilmTone::muted,
        prefs,
        body);
    column->addWidget(m_kept);

    // A widget of its own around the title, the field and the note, so that sync() shows or hides
    // them together.
    m_questionRow = new QWidget(body);
    auto* question = new QVBoxLayout(m_questionRow);
    question->setContentsMargins(0, 0, 0, 0);
    question->setSpacing(6);
    question->addWidget(PageKit::wrapped(
        tr("Ta première question ou priorité"), 14, FilmTone::primary, prefs, m_questionRow));
    m_question = new QLineEdit(m_questionRow);
    m_question->setAccessibleName(tr("Ta première question ou priorité"));
    connect(m_question, &QLineEdit::textEdited, &m_model, [this](const QString& text) {
        // The model may refuse a text. The field then goes back to the question the model still
        // holds, so that it never shows something that was not accepted. setText() does not emit
        // textEdited, so this does not call itself again.
        if (!m_model.setFirstQuestion(text)) {
            m_question->setText(m_model.firstQuestion());
        }
    });
    question->addWidget(m_question);
    question->addWidget(
        PageKit::wrapped(tr("Personnalise une phrase, fais l’essai, puis confirme ton horaire. Rien "
                            "n’est activé ici."),
                         12,
                         FilmTone::muted,
                         prefs,
                         m_questionRow));
    column->addWidget(m_questionRow);
    column->addStretch(1);
    return page;
}

// Builds the second page: the time, its presets, the days and the evening reminder. Its controls
// signal changes made by code as well as by hand, which is why their handlers check m_syncing.
QWidget* OnboardingSheet::stageTime()
{
    const AccessibilityPrefs* prefs = m_model.context().accessibility;
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    QScrollArea* page = onboardingStagePage(body, column);
    column->addWidget(
        PageKit::wrapped(tr("3. À quelle heure ?"), 28, FilmTone::primary, prefs, body, QFont::Bold));
    column->addWidget(
        PageKit::wrapped(tr("Le zelmar t’attend les jours choisis, à partir de cette heure, au réveil ou "
                            "au déverrouillage de l'ordinateur."),
                         15,
                         FilmTone::muted,
                         prefs,
                         body));
    m_time = new QTimeEdit(body);
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_time->setAccessibleName(tr("Heure du zelmar"));
    connect(m_time, &QTimeEdit::timeChanged, &m_model, [this](QTime time) {
        // setTime() in sync() emits timeChanged too. Without the check, showing the model's time
        // would set it in the model again.
        if (!m_syncing) {
            m_model.setTime(time.hour(), time.minute());
        }
    });
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(PageKit::wrapped(tr("Heure du zelmar"), 14, FilmTone::primary, prefs, body));
    timeRow->addWidget(m_time);
    timeRow->addStretch(1);
    column->addLayout(timeRow);
    auto* presets = new QHBoxLayout;
    const int hours[] = {7, 8, 9};
    // Each hour is padded to two digits, so 7 gives "07:00", like the format of the time field.
    for (int i = 0; i < 3; ++i) {
        m_presets[i] = new QPushButton(QString::asprintf("%02d:00", hours[i]), body);
        m_presets[i]->setAutoDefault(false);
        // A copy for the handler, because the array and the index end with this method. The press
        // sets only the model; the time field follows in sync().
        const int hour = hours[i];
        connect(m_presets[i], &QPushButton::clicked, &m_model, [this, hour] { m_model.setTime(hour, 0); });
        presets->addWidget(m_presets[i]);
    }
    presets->addStretch(1);
    column->addLayout(presets);
    column->addWidget(
        PageKit::wrapped(tr("L’heure indique le début de ta journée Zelmar. Le mode habituel attend le "
                            "réveil ou le déverrouillage de l'ordinateur ; il ne coupe pas ton travail à "
                            "cette heure précise."),
                         14,
                         FilmTone::muted,
                         prefs,
                         body));
    // Built in any case and shown by sync() only while the model says the time is midnight.
    m_midnight =
        new SymbolLine(QStringLiteral("moon"),
                       tr("Minuit : le zelmar peut être demandé dès la première ouverture de l'ordinateur "
                          "après 00:00."),
                       PageKit::font(14),
                       FilmTone::primary,
                       prefs,
                       body);
    column->addWidget(m_midnight);
    column->addWidget(
        PageKit::wrapped(tr("Les jours de ton zelmar"), 15, FilmTone::primary, prefs, body, QFont::DemiBold));
    auto* days = new QHBoxLayout;
    days->setSpacing(6);
    // The chips are placed in the model's order of days but stored under the day's number, which
    // is what setWeekday() and weekdayOn() take.
    for (const int number : OnboardingModel::weekdayOrder()) {
        auto* toggle = new ToggleChip(m_model.weekdayName(number), prefs, body);
        connect(toggle, &QPushButton::toggled, &m_model, [this, number](bool on) {
            // Setting the chips one by one in sync() emits toggled for each that changes. Passing
            // those on would write to the model in the middle of reading it.
            if (!m_syncing) {
                m_model.setWeekday(number, on);
            }
        });
        days->addWidget(toggle);
        m_weekdays[number] = toggle;
    }
    days->addStretch(1);
    column->addLayout(days);
    // Tells why the user cannot go on without a day; sync() shows it from noWeekday().
    m_noDay = new SymbolLine(QStringLiteral("exclamationmark.circle"),
                             tr("Choisis au moins un jour pour continuer."),
                             PageKit::font(14),
                             FilmTone::primary,
                             prefs,
                             body);
    m_noDay->label().setInk(PageKit::Ink::warning);
    column->addWidget(m_noDay);
    auto* reminderRow = new QHBoxLayout;
    m_reminder = new SwitchButton(tr("Me le rappeler la veille au soir"), prefs, body);
    connect(m_reminder, &QCheckBox::toggled, &m_model, [this](bool on) {
        if (!m_syncing) {
            m_model.setReminder(on);
        }
    });
    reminderRow->addWidget(
        PageKit::wrapped(tr("Me le rappeler la veille au soir"), 14, FilmTone::primary, prefs, body), 1);
    reminderRow->addWidget(m_reminder);
    column->addLayout(reminderRow);
    column->addWidget(
        PageKit::wrapped(tr("Conseil : choisis l'heure où tu ouvres ton ordinateur d'habitude, par exemple "
                            "7:00."),
                         14,
                         FilmTone::muted,
                         prefs,
                         body));
    column->addStretch(1);
    return page;
}

// Builds the third page: the trial of the lock, the emergency code, the device password and the
// summary of the schedule. Several texts are empty here because they depend on the state, and
// sync() fills them in.
QWidget* OnboardingSheet::stageSafety()
{
    const AccessibilityPrefs* prefs = m_model.context().accessibility;
    MainModel& model = m_model.context().model;
    QWidget* body = nullptr;
    QVBoxLayout* column = nullptr;
    QScrollArea* page = onboardingStagePage(body, column);
    column->addWidget(PageKit::wrapped(
        tr("Essaie, puis prépare ton secours"), 28, FilmTone::primary, prefs, body, QFont::Bold));
    m_intro = PageKit::wrapped(QString(), 15, FilmTone::muted, prefs, body);
    column->addWidget(m_intro);

    auto* trialRow = new QHBoxLayout;
    // Symbol and text come from sync(), which picks the pair for a trial passed or still to do.
    m_trialLine = new SymbolLine(QString(), QString(), PageKit::font(15), FilmTone::primary, prefs, body);
    m_trial = new QPushButton(tr("Essayer le verrou"), body);
    m_trial->setAutoDefault(false);
    connect(m_trial, &QPushButton::clicked, &m_model, &OnboardingModel::startTrial);
    trialRow->addWidget(m_trialLine, 1);
    trialRow->addWidget(m_trial);
    column->addLayout(trialRow);
    // The trial cannot show what the lock does not hold on this session: said beside it.
    m_trialCaveat = PageKit::wrapped(QString(), 13, FilmTone::muted, prefs, body);
    m_trialCaveat->setInk(PageKit::Ink::warning);
    column->addWidget(m_trialCaveat);
    column->addWidget(onboardingDivider(body));

    m_codeChosen = new SymbolLine(QStringLiteral("checkmark.circle.fill"),
                                  tr("Code de secours choisi"),
                                  PageKit::font(15),
                                  FilmTone::primary,
                                  prefs,
                                  body);
    column->addWidget(m_codeChosen);
    // Holds everything needed to enter a code, so that sync() can swap the whole block for the
    // line that says a code is chosen.
    m_codeRows = new QWidget(body);
    auto* rows = new QVBoxLayout(m_codeRows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    rows->addWidget(PageKit::wrapped(tr("2. Code de secours"), 14, FilmTone::primary, prefs, m_codeRows));
    m_newCode = new QLineEdit(m_codeRows);
    m_newCode->setEchoMode(QLineEdit::Password);
    m_newCode->setAccessibleName(tr("2. Code de secours"));
    m_newCode->setPlaceholderText(tr("6 caractères minimum"));
    rows->addWidget(m_newCode);
    rows->addWidget(PageKit::wrapped(tr("Confirmer"), 14, FilmTone::primary, prefs, m_codeRows));
    m_confirmCode = new QLineEdit(m_codeRows);
    m_confirmCode->setEchoMode(QLineEdit::Password);
    m_confirmCode->setAccessibleName(tr("Confirmer"));
    m_confirmCode->setPlaceholderText(tr("Le même code"));
    rows->addWidget(m_confirmCode);
    // Joins the field to the code fields of the main model by a setter, a change signal and a
    // getter. What is typed lives there, so sync() leaves this field and the next one alone.
    bindCodeField(m_newCode,
                  model.codes(),
                  &EmergencyCodeFields::setNewCode,
                  &EmergencyCodeFields::newCodeChanged,
                  &EmergencyCodeFields::newCode);
    bindCodeField(m_confirmCode,
                  model.codes(),
                  &EmergencyCodeFields::setConfirmCode,
                  &EmergencyCodeFields::confirmCodeChanged,
                  &EmergencyCodeFields::confirmCode);
    auto* codeRow = new QHBoxLayout;
    m_notice = PageKit::wrapped(QString(), 13, FilmTone::muted, prefs, m_codeRows);
    m_codeButton = new QPushButton(tr("Définir le code"), m_codeRows);
    m_codeButton->setAutoDefault(false);
    // No code is passed from here: both texts have already reached model.codes() through the two
    // bindings.
    connect(m_codeButton, &QPushButton::clicked, &m_model, &OnboardingModel::setCode);
    codeRow->addWidget(m_notice, 1);
    codeRow->addWidget(m_codeButton);
    rows->addLayout(codeRow);
    column->addWidget(m_codeRows);
    column->addWidget(onboardingDivider(body));

    auto* passwordRow = new QHBoxLayout;
    auto* passwordTexts = new QVBoxLayout;
    passwordTexts->setSpacing(2);
    passwordTexts->addWidget(PageKit::wrapped(
        tr("3. Demander le mot de passe de l'ordinateur en premier"), 15, FilmTone::primary, prefs, body));
    passwordTexts->addWidget(
        PageKit::wrapped(tr("Pour que ce soit bien toi qui fasses ton zelmar. Vérifié par le système, "
                            "jamais enregistré. Ce n'est pas un antivol : la sécurité reste celle du "
                            "système."),
                         14,
                         FilmTone::muted,
                         prefs,
                         body));
    m_password = new SwitchButton(tr("3. Demander le mot de passe de l'ordinateur en premier"), prefs, body);
    connect(m_password, &QCheckBox::toggled, &m_model, [this](bool on) {
        // Same rule as on the time page: a value shown by sync() must not count as a choice of the
        // user.
        if (!m_syncing) {
            m_model.setRequireDevicePassword(on);
        }
    });
    passwordRow->addLayout(passwordTexts, 1);
    passwordRow->addWidget(m_password, 0, Qt::AlignTop);
    column->addLayout(passwordRow);
    // Gets its settings in sync(), so it follows the choices made on the page before.
    m_summary = new OnboardingScheduleSummary(m_model.context(), body);
    column->addWidget(m_summary);
    column->addWidget(
        PageKit::wrapped(tr("Sans code, Zelmar ne bloque rien : c'est voulu, pour que tu ne restes jamais "
                            "enfermé."),
                         14,
                         FilmTone::muted,
                         prefs,
                         body));
    column->addStretch(1);
    return page;
}

// Returns the chips as they stand on screen, not in the order of the map. at() throws for a
// missing day, so this relies on stageTime() having made a chip for each number of the same order.
std::vector<QPushButton*> OnboardingSheet::weekdaysInOrder() const
{
    std::vector<QPushButton*> toggles;
    for (const int number : OnboardingModel::weekdayOrder()) {
        toggles.push_back(m_weekdays.at(number));
    }
    return toggles;
}

// Copies the model's state into all pages, the hidden ones included, so that a page is right as
// soon as it is turned to. It may run at any time after construction and writes only to the
// widgets.
void OnboardingSheet::sync()
{
    // A widget changed below may lead to another changed signal; the nested call ends here instead
    // of starting the pass again.
    if (m_syncing) {
        return;
    }
    // Stays raised until the last line. A return added in between would leave it up: the guarded
    // controls would no longer reach the model and later calls would do nothing.
    m_syncing = true;
    // Keeps the number usable as an index for the marks and the stack. With three stages, -1
    // becomes 0 and 5 becomes 2.
    const int stage = std::clamp(m_model.stage(), 0, OnboardingModel::stageCount - 1);
    m_marks->setStage(stage);
    m_stageLabel->setText(m_model.stageLabel());
    m_stages->setCurrentIndex(stage);
    m_back->setVisible(m_model.canGoBack());
    m_primary->setText(m_model.primaryTitle());
    m_primary->setEnabled(m_model.canContinue());

    // Written only when different, because setText() moves the cursor to the end. Otherwise a
    // letter typed in the middle of the text would throw the cursor out of its place.
    if (m_why->text() != m_model.why()) {
        m_why->setText(m_model.why());
    }
    // The selection is read for each card, so the one chosen before is released in the same pass.
    for (const auto& [moment, card] : m_starters) {
        card->setSelected(m_model.starterSelected(moment));
        card->setEnabled(m_model.startersEnabled());
    }
    m_kept->setVisible(m_model.showsKeptNote());
    m_questionRow->setVisible(m_model.showsQuestionField());
    // Compared first for the cursor's sake, as for the intention.
    if (m_question->text() != m_model.firstQuestion()) {
        m_question->setText(m_model.firstQuestion());
    }

    // From here the setters emit timeChanged or toggled when they change something; m_syncing
    // makes the handlers ignore it.
    m_time->setTime(QTime(m_model.resetHour(), m_model.resetMinute()));
    m_midnight->setVisible(m_model.atMidnight());
    for (const auto& [number, toggle] : m_weekdays) {
        toggle->setChecked(m_model.weekdayOn(number));
    }
    m_noDay->setVisible(m_model.noWeekday());
    m_reminder->setChecked(m_model.reminder());

    m_intro->setText(m_model.safetyIntro());
    const bool passed = m_model.trialPassed();
    m_trialLine->setSymbol(passed ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("play.circle"));
    m_trialLine->setText(passed ? tr("Essai réussi") : tr("1. Essaie le verrou"));
    const QString caveat = ReadinessModel::trialCaveat(m_model.context());
    m_trialCaveat->setText(caveat);
    // Hidden when there is nothing to say, so that an empty line leaves no gap under the trial.
    m_trialCaveat->setVisible(!caveat.isEmpty());
    const bool stored = m_model.codeStored();
    // Exactly one of the two shows: the confirmation once a code is stored, the fields until then.
    m_codeChosen->setVisible(stored);
    m_codeRows->setVisible(!stored);
    // No notice gives an empty text, which also wipes the message of an earlier attempt.
    m_notice->setText(m_model.context().model.settingsDraft().notice().value_or(QString()));
    m_password->setChecked(m_model.requireDevicePassword());
    // Takes the draft of the settings and not only what is stored, so that the summary describes
    // the choices being made now.
    m_summary->setSettings(m_model.context().model.settingsDraft().draft(), m_model.context().store.state());
    m_syncing = false;
}

// Brings the message box in line with the pending starter moment: opens it when one is waiting,
// closes it when none is, and otherwise leaves things as they are. The call is queued, so the
// value is read afresh here and may differ from the one that caused the signal.
void OnboardingSheet::syncReplaceQuestion()
{
    const std::optional<StarterMoment> pending = m_model.context().model.onboarding().pendingStarterMoment();
    if (!pending) {
        if (m_replace != nullptr) {
            QMessageBox* question = m_replace;
            // Cleared before close(), which makes the box emit finished. The handler below then
            // sees that the box is no longer the current one and leaves its deletion to this
            // branch.
            m_replace = nullptr;
            question->close();
            question->deleteLater();
        }
        return;
    }
    // The question names no starter, so a box already open also serves when another moment becomes
    // pending.
    if (m_replace != nullptr) {
        return;
    }
    m_replace = new QMessageBox(QMessageBox::Question,
                                tr("Remplacer la question de départ ?"),
                                tr("Remplacer la question de départ ?"),
                                QMessageBox::NoButton,
                                this);
    m_replace->setInformativeText(
        tr("Tes étapes actuelles seront remplacées par une question courte. Rien ne change "
           "tant que tu ne confirmes pas."));
    m_replace->setWindowModality(Qt::WindowModal);
    QPushButton* use = m_replace->addButton(tr("Utiliser ce départ"), QMessageBox::AcceptRole);
    QPushButton* keep = m_replace->addButton(tr("Conserver mes étapes"), QMessageBox::RejectRole);
    m_replace->setDefaultButton(use);
    // Escape and closing the box count as keeping the steps, so that only a press on the other
    // button, or Enter on it, replaces anything.
    m_replace->setEscapeButton(keep);
    // The handler needs the box it belongs to, while m_replace may be null or another box by the
    // time it runs.
    QMessageBox* question = m_replace;
    connect(question, &QMessageBox::finished, this, [this, question, use] {
        const bool confirmed = question->clickedButton() == use;
        if (m_replace == question) {
            // Cleared before the model is told: a change of the pending moment caused by the
            // answer then finds no box left to close. deleteLater() waits for the event loop, so
            // the box outlives its own signal.
            m_replace = nullptr;
            question->deleteLater();
        }
        // Anything but the confirming button keeps the steps.
        if (confirmed) {
            m_model.confirmStarter();
        } else {
            m_model.keepSteps();
        }
    });
    // Returns at once instead of waiting as exec() would; the answer arrives through finished.
    m_replace->open();
}
