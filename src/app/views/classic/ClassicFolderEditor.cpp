#include "app/views/classic/ClassicFolderEditor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "app/theme/FilmContrast.h"
#include "app/theme/StepPalette.h"
#include "app/viewmodels/pages/PageContext.h"
#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/RitualEditorModel.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/classic/ClassicForm.h"
#include "app/views/classic/ClassicNoticeLine.h"
#include "app/views/classic/ClassicStepList.h"
#include "app/views/classic/WeekdayChips.h"
#include "app/views/pages/FlowControls.h"
#include "app/views/steps/StepBadges.h"
#include "app/views/symbols/Symbols.h"
#include "core/editor/BlockSection.h"
#include "core/editor/UnlockRules.h"

namespace {

/// A folder colour: a small round swatch, ringed when it is the folder's.
class ClassicColorSwatch final : public QAbstractButton
{
public:
    ClassicColorSwatch(const QString& key, bool current, QWidget* parent)
        : QAbstractButton(parent)
        , m_tint(folderTint(key))
    {
        setCheckable(true);
        setChecked(current);
        setFixedSize(24, 24);
        setAccessibleName(folderColorName(key));
        setToolTip(accessibleName());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle = QRectF(rect()).adjusted(3, 3, -3, -3);
        QLinearGradient fill(circle.topLeft(), circle.bottomLeft());
        fill.setColorAt(0, m_tint.lighter(115));
        fill.setColorAt(1, m_tint);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        if (isChecked() || hasFocus()) {
            QColor ring = palette().color(QPalette::WindowText);
            ring.setAlphaF(isChecked() ? 0.7F : 0.35F);
            painter.setPen(QPen(ring, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    QColor m_tint;
};

/// A folder symbol: white on the folder's tint when it is the folder's, else faint.
class ClassicSymbolChoice final : public QAbstractButton
{
public:
    ClassicSymbolChoice(const QString& symbol, bool current, const QString& color, QWidget* parent)
        : QAbstractButton(parent)
        , m_symbol(symbol)
        , m_tint(folderTint(color))
    {
        setCheckable(true);
        setChecked(current);
        setFixedSize(28, 28);
        setAccessibleName(symbol);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF tile = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath shape;
        shape.addRoundedRect(tile, 6, 6);
        QColor ink = palette().color(QPalette::WindowText);
        if (isChecked()) {
            painter.fillPath(shape, m_tint);
            ink = Qt::white;
        } else {
            QColor back = ink;
            back.setAlphaF(0.06F);
            painter.fillPath(shape, back);
            ink.setAlphaF(0.75F);
        }
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.drawPath(shape);
        }
        Symbols::paint(painter, m_symbol, tile.adjusted(7, 7, -7, -7), ink);
    }

private:
    QString m_symbol;
    QColor m_tint;
};

/// Keeps a control at its own width in a form that would stretch it across the page.
template <typename Widget>
Widget* classicCompact(Widget* widget)
{
    widget->setSizePolicy(QSizePolicy::Fixed, widget->sizePolicy().verticalPolicy());
    return widget;
}

QComboBox* classicChoices(const std::vector<UnlockRules::Choice>& choices, qint64 selected, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const UnlockRules::Choice& choice : choices) {
        box->addItem(choice.label, choice.value);
    }
    box->setCurrentIndex(box->findData(selected));
    return box;
}

/// The field the user is in, to be found again in the rebuilt form.
struct ClassicEditorFocus
{
    QString name;
    int cursor = -1;
};

std::optional<ClassicEditorFocus> classicEditorFocus(const QWidget& form)
{
    QWidget* focused = QApplication::focusWidget();
    // A field inside a composite control (the time field's line) is found through its owner.
    while (focused != nullptr && focused->accessibleName().isEmpty() && form.isAncestorOf(focused)) {
        focused = focused->parentWidget();
    }
    if (focused == nullptr || focused->accessibleName().isEmpty() || !form.isAncestorOf(focused)) {
        return std::nullopt;
    }
    auto* line = qobject_cast<QLineEdit*>(focused);
    return ClassicEditorFocus{focused->accessibleName(), line != nullptr ? line->cursorPosition() : -1};
}

void resumeClassicEditorFocus(QWidget& form, const ClassicEditorFocus& focus)
{
    for (QWidget* field : form.findChildren<QWidget*>()) {
        if (field->accessibleName() == focus.name && field->focusPolicy() != Qt::NoFocus) {
            field->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(field); line != nullptr && focus.cursor >= 0) {
                line->setCursorPosition(focus.cursor);
            }
            return;
        }
    }
}

}  // namespace

ClassicTimeField::ClassicTimeField(const QTime& time, const QString& name, QWidget* parent)
    : QTimeEdit(time, parent)
    , m_shown(time)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setAccessibleName(name);
    setWrapping(true);
    connect(this, &QTimeEdit::editingFinished, this, [this] {
        if (this->time() != m_shown) {
            m_shown = this->time();
            emit settled(m_shown);
        }
    });
}

void ClassicTimeField::stepBy(int steps)
{
    QTimeEdit::stepBy(steps);
    if (time() != m_shown) {
        m_shown = time();
        emit settled(m_shown);
    }
}

ClassicFolderEditor::ClassicFolderEditor(RitualEditorModel& page, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void ClassicFolderEditor::rebuild()
{
    // Each edit reaches the draft and the draft's change builds the form again: the place on the page and
    // the field the user is in come back.
    int scrolled = 0;
    std::optional<ClassicEditorFocus> focus;
    if (m_form) {
        scrolled = m_form->verticalScrollBar()->value();
        focus = classicEditorFocus(*m_form);
        if (m_steps) {
            // Out of the form that goes: the same list joins the new one.
            m_steps->hide();
            m_steps->setParent(this);
        }
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
    }
    FolderEditorModel* folder = m_page.editor();
    if (folder != m_stepsFolder || folder == nullptr || folder->isBlock()) {
        delete m_steps;
    }
    if (folder == nullptr || !folder->folder()) {
        return;
    }
    m_form = new ClassicForm(this);
    header(*folder);
    when(*folder);
    if (folder->isBlock()) {
        blockSections(*folder);
    } else {
        stepSections(*folder);
        if (folder->showsUnlockRules()) {
            unlockRules(*folder);
        }
    }
    removal(*folder);
    layout()->addWidget(m_form);
    if (isVisible()) {
        m_form->show();
        if (focus) {
            resumeClassicEditorFocus(*m_form, *focus);
        }
    }
    const QPointer<ClassicForm> form = m_form;
    QTimer::singleShot(0, this, [form, scrolled] {
        if (form) {
            form->verticalScrollBar()->setValue(scrolled);
        }
    });
}

void ClassicFolderEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Colours made readable for the palette are made again for the new one.
    if (event->type() == QEvent::PaletteChange && !m_rebuilding) {
        m_rebuilding = true;
        QTimer::singleShot(0, this, [this] {
            m_rebuilding = false;
            rebuild();
        });
    }
}

void ClassicFolderEditor::header(FolderEditorModel& folder)
{
    QGroupBox* section = m_form->addSection(QString());
    // The back button and the identity row stand above the labelled rows.
    QFormLayout* rows = ClassicForm::rows(section);
    auto* column = qobject_cast<QVBoxLayout*>(section->layout());
    auto* back = new ClassicLinkButton(tr("Mes zelmars"), QStringLiteral("chevron.left"), section);
    MainModel& window = m_page.context().model;
    connect(back, &QPushButton::clicked, &window, [&window] {
        window.setFolderMessage(std::nullopt);
        window.setFolderID(std::nullopt);
    });
    column->insertWidget(0, back, 0, Qt::AlignLeft);

    const RitualFolder shown = *folder.folder();
    auto* identity = new QHBoxLayout;
    identity->setSpacing(14);
    identity->setContentsMargins(0, 4, 0, 4);
    identity->addWidget(new FolderTile(shown.symbol, shown.color, 44, section));
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    auto* name = new QLineEdit(folder.name(), section);
    name->setPlaceholderText(tr("Matin"));
    QPalette prompt = name->palette();
    prompt.setColor(QPalette::PlaceholderText, ClassicNoteLabel::secondaryColor(palette()));
    name->setPalette(prompt);
    name->setAccessibleName(tr("Nom du zelmar"));
    name->setFrame(false);
    QFont title = name->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    name->setFont(title);
    connect(name, &QLineEdit::textEdited, &folder, &FolderEditorModel::setName);
    words->addWidget(name);
    auto* detail = new ClassicNoteLabel(folder.detail(), section);
    words->addWidget(detail);
    identity->addLayout(words, 1);
    if (!folder.isMorning()) {
        auto* toggle = new SwitchButton(tr("Zelmar activé"), nullptr, section);
        toggle->setChecked(folder.switchOn());
        toggle->setEnabled(folder.switchEnabled());
        connect(toggle, &QAbstractButton::clicked, &folder, &FolderEditorModel::setSwitch);
        identity->addWidget(toggle);
    }
    column->insertLayout(1, identity);

    auto* colors = new QWidget(section);
    auto* colorRow = new QHBoxLayout(colors);
    colorRow->setContentsMargins(0, 0, 0, 0);
    colorRow->setSpacing(6);
    for (const QString& key : FolderEditorModel::colorKeys()) {
        auto* swatch = new ClassicColorSwatch(key, key == shown.color, colors);
        connect(swatch, &QAbstractButton::clicked, &folder, [&folder, key] { folder.setColor(key); });
        colorRow->addWidget(swatch);
    }
    colorRow->addStretch(1);
    rows->addRow(tr("Couleur"), colors);

    auto* icons = new QWidget(section);
    auto* grid = new QGridLayout(icons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    const QStringList symbols = FolderEditorModel::symbols();
    for (int i = 0; i < symbols.size(); ++i) {
        const QString symbol = symbols[i];
        auto* choice = new ClassicSymbolChoice(symbol, symbol == shown.symbol, shown.color, icons);
        connect(choice, &QAbstractButton::clicked, &folder, [&folder, symbol] { folder.setSymbol(symbol); });
        grid->addWidget(choice, i / 11, i % 11);
    }
    grid->setColumnStretch(11, 1);
    rows->addRow(tr("Icône"), icons);
}

void ClassicFolderEditor::when(FolderEditorModel& folder)
{
    QGroupBox* section = m_form->addSection(tr("Quand"));
    QFormLayout* rows = ClassicForm::rows(section);
    const bool editable = folder.scheduleEditable();
    auto* chips = new WeekdayChips(section);
    chips->setDays(folder.days());
    chips->setEnabled(editable);
    connect(chips, &WeekdayChips::daysChanged, this, [this, &folder](const std::vector<int>& days) {
        folder.setDays(days);
        // A refusal leaves the draft as it was: the chips show it again.
        rebuild();
    });
    if (folder.isMorning()) {
        auto* time = new ClassicTimeField(folder.time(true), tr("Heure du zelmar"), section);
        time->setEnabled(editable);
        connect(time, &ClassicTimeField::settled, this, [this, &folder](const QTime& picked) {
            folder.setTime(true, picked);
            rebuild();
        });
        rows->addRow(tr("Heure du zelmar"), classicCompact(time));
        rows->addRow(QString(), chips);
        auto* more = new ClassicLinkButton(tr("Plus de réglages dans Horaires"), QString(), section);
        PageContext& context = m_page.context();
        connect(more, &QPushButton::clicked, this, [&context] { context.open(Page::schedule); });
        rows->addRow(QString(), classicCompact(more));
    } else {
        auto* window = new QWidget(section);
        auto* line = new QHBoxLayout(window);
        line->setContentsMargins(0, 0, 0, 0);
        for (const bool start : {true, false}) {
            const QString name = start ? tr("De") : tr("à");
            line->addWidget(new QLabel(name, window));
            auto* time = new ClassicTimeField(folder.time(start), name, window);
            connect(time, &ClassicTimeField::settled, this, [this, &folder, start](const QTime& picked) {
                folder.setTime(start, picked);
                rebuild();
            });
            line->addWidget(time);
        }
        line->addStretch(1);
        window->setEnabled(editable);
        rows->addRow(window);
        chips->setAccessibleName(tr("Jours où la plage commence"));
        rows->addRow(chips);
        if (const std::optional<QString> none = folder.noDaysWarning()) {
            rows->addRow(new ClassicNoticeLine(QStringLiteral("exclamationmark.triangle.fill"),
                                               *none,
                                               ClassicNoticeLine::Tone::warning,
                                               section));
        }
    }
    if (const std::optional<QString> message = folder.message()) {
        rows->addRow(new ClassicNoticeLine(QStringLiteral("exclamationmark.triangle.fill"),
                                           *message,
                                           ClassicNoticeLine::Tone::warning,
                                           section));
    }
    if (const std::optional<QString> frozen = folder.frozenNotice()) {
        rows->addRow(new ClassicNoticeLine(
            QStringLiteral("lock.fill"), *frozen, ClassicNoticeLine::Tone::secondary, section));
    }
    ClassicNoteLabel::addTo(section, folder.momentText());
}

void ClassicFolderEditor::blockSections(FolderEditorModel& folder)
{
    QGroupBox* section = m_form->addSection(tr("Blocage"));
    QFormLayout* rows = ClassicForm::rows(section);
    auto* difficulties = new QWidget(section);
    auto* segments = new QHBoxLayout(difficulties);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    auto* group = new QButtonGroup(difficulties);
    const QStringList labels = folder.difficultyLabels();
    for (int i = 0; i < labels.size(); ++i) {
        auto* segment = new QPushButton(labels[i], difficulties);
        segment->setCheckable(true);
        segment->setChecked(i == folder.difficultyIndex());
        segment->setEnabled(folder.difficultyOffered(i));
        if (segment->isChecked()) {
            // The chosen segment in the accent, as a segmented control shows it.
            QPalette chosen = segment->palette();
            // The style lightens a button's fill: the accent darkened to keep white text readable on it.
            chosen.setColor(QPalette::Button,
                            FilmContrast::readableOn(palette().color(QPalette::Highlight),
                                                     palette().color(QPalette::HighlightedText),
                                                     6.5));
            chosen.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
            segment->setPalette(chosen);
        }
        group->addButton(segment, i);
        segments->addWidget(segment);
    }
    segments->addStretch(1);
    connect(group, &QButtonGroup::idClicked, this, [this, &folder](int index) {
        folder.setDifficulty(index);
        // An easier difficulty is not taken: the segment goes back to the kept one.
        rebuild();
    });
    rows->addRow(tr("Difficulté"), difficulties);
    auto* detail = new ClassicNoteLabel(folder.difficultyDetail(), section);
    rows->addRow(detail);

    auto* warning = new QComboBox(section);
    warning->setAccessibleName(tr("Prévenir avant le blocage"));
    for (const BlockSection::Choice& choice : folder.warningChoices()) {
        warning->addItem(choice.label, choice.value);
    }
    warning->setCurrentIndex(warning->findData(folder.warning()));
    connect(warning, &QComboBox::activated, &folder, [&folder, warning](int index) {
        folder.setWarning(warning->itemData(index).toLongLong());
    });
    rows->addRow(tr("Prévenir avant le blocage"), classicCompact(warning));

    if (const std::optional<QString> pending = folder.pendingNotice()) {
        rows->addRow(new ClassicNoticeLine(
            QStringLiteral("calendar.badge.clock"), *pending, ClassicNoticeLine::Tone::warning, section));
        auto* keep = new QPushButton(tr("Garder les horaires actuels"), section);
        connect(keep, &QPushButton::clicked, &folder, &FolderEditorModel::keepCurrentSchedule);
        rows->addRow(classicCompact(keep));
    }
    ClassicNoteLabel::addTo(
        section,
        tr("Pendant la plage, l'ordinateur reste bloqué : aucune étape ne le débloque. Pendant le blocage, on "
           "peut seulement le prolonger ou le rendre plus strict ; en dehors, les changements s'appliquent le "
           "lendemain, pour ne pas céder sur un coup de tête. Le zelmar du matin attend la fin du blocage."));

    QGroupBox* trial = m_form->addSection(QString());
    auto* start = new QPushButton(tr("Essayer l'écran de nuit (2 min)"), trial);
    start->setEnabled(folder.canTrial());
    connect(start, &QPushButton::clicked, &folder, &FolderEditorModel::trial);
    ClassicForm::rows(trial)->addRow(classicCompact(start));
    ClassicNoteLabel::addTo(
        trial,
        tr("Le vrai écran de blocage, pendant 2 minutes. Rien n'est enregistré et aucune pause n'est comptée."));
}

void ClassicFolderEditor::unlockRules(FolderEditorModel& folder)
{
    const UnlockRules rules = folder.unlockRules();
    QGroupBox* section = m_form->addSection(tr("Pour débloquer"));
    QFormLayout* rows = ClassicForm::rows(section);
    if (rules.showsStepPicker()) {
        QComboBox* needed = classicChoices(rules.stepChoices(), rules.stepSelection(), section);
        needed->setAccessibleName(tr("Étapes à faire"));
        connect(needed, &QComboBox::activated, &folder, [&folder, needed](int index) {
            folder.setRequiredSteps(needed->itemData(index).toLongLong());
        });
        rows->addRow(tr("Étapes à faire"), classicCompact(needed));
    }
    QComboBox* relock = classicChoices(rules.delayChoices(), rules.delaySelection(), section);
    relock->setAccessibleName(tr("Se reverrouille après…"));
    connect(relock, &QComboBox::activated, &folder, [&folder, relock](int index) {
        folder.setRelockAfter(relock->itemData(index).toLongLong());
    });
    rows->addRow(tr("Se reverrouille après…"), classicCompact(relock));
    if (const std::optional<QString> note = rules.commitmentNote()) {
        rows->addRow(new ClassicNoticeLine(
            QStringLiteral("signature"), *note, ClassicNoticeLine::Tone::warning, section));
    }
    ClassicNoteLabel::addTo(section, rules.footer());
}

void ClassicFolderEditor::stepSections(FolderEditorModel& folder)
{
    if (!m_steps) {
        m_steps = new ClassicStepList(m_page, folder);
        m_stepsFolder = &folder;
    }
    m_form->addWidget(m_steps);
    m_steps->show();
}

void ClassicFolderEditor::removal(FolderEditorModel& folder)
{
    if (folder.isMorning()) {
        return;
    }
    QGroupBox* section = m_form->addSection(QString());
    auto* remove = new QPushButton(tr("Supprimer ce zelmar"), section);
    remove->setEnabled(folder.canDelete());
    const QString id = folder.id();
    connect(remove, &QPushButton::clicked, &m_page, [this, id] { m_page.askDelete(id); });
    ClassicForm::rows(section)->addRow(classicCompact(remove));
    if (const std::optional<QString> hint = folder.deleteHint()) {
        ClassicNoteLabel::addTo(section, *hint);
    }
}
