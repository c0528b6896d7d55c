/*
 * Edits one open folder in a form that is built once and then kept in step with the folder's
 * draft. rebuild() makes the sections, and most of them add a closure to m_syncs that copies the
 * model's values into their widgets; sync() runs those closures. Input goes the other way, from a
 * widget's signal to a setter of FolderEditorModel. The closures hold plain pointers to the
 * widgets and a reference to the folder, so rebuild() empties m_syncs when it drops the form, and
 * sync() first checks that the folder is still there.
 */
#include "app/views/classic/ClassicFolderEditor.h"

#include <functional>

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
#include "app/viewmodels/pages/editor/FolderEditorModel.h"
#include "app/viewmodels/pages/editor/RitualEditorModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/classic/ClassicForm.h"
#include "app/views/classic/ClassicStepList.h"
#include "app/views/classic/WeekdayChips.h"
#include "app/views/kit/ChoiceList.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"
#include "app/views/shared/editor/FolderUnlockSection.h"
#include "core/editor/BlockSection.h"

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
        // The 24 px button leaves 3 px on each side, so the disc is 18 px wide. The ring below
        // runs 1 px inside the edge with a 2 px pen and so covers the outermost 2 px, which leaves
        // a 1 px gap between ring and disc.
        const QRectF circle = QRectF(rect()).adjusted(3, 3, -3, -3);
        QLinearGradient fill(circle.topLeft(), circle.bottomLeft());
        fill.setColorAt(0, m_tint.lighter(115));
        fill.setColorAt(1, m_tint);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(circle);
        if (isChecked() || hasFocus()) {
            QColor ring = palette().color(QPalette::WindowText);
            // The chosen state wins over focus: a swatch with both gets the strong ring, and the
            // faint one means focus alone.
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

    void setTint(const QString& color)
    {
        // The comparison is made on the colour, not on the key, so a sync that brings the same
        // tint asks for no repaint.
        const QColor tint = folderTint(color);
        if (tint != m_tint) {
            m_tint = tint;
            update();
        }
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
            // The text colour serves twice, at 6 % for the tile and at 75 % for the symbol, so an
            // unchosen symbol follows a light or a dark palette.
            QColor back = ink;
            back.setAlphaF(0.06F);
            painter.fillPath(shape, back);
            ink.setAlphaF(0.75F);
        }
        if (hasFocus()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.drawPath(shape);
        }
        // The tile is 26 px wide, and 7 px off each side leaves the symbol a 12 px square.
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

/// Shows or hides the row of `field` in `rows`, with `text` in it when it is a notice.
void showClassicRow(QFormLayout& rows, QWidget* field, const std::optional<QString>& text)
{
    // Without text the old wording stays in the hidden row until there is a new one to show. A
    // field that is neither a notice nor a label only has its row shown or hidden.
    if (text) {
        if (auto* notice = qobject_cast<ClassicNoticeLine*>(field)) {
            notice->label().setText(*text);
        } else if (auto* label = qobject_cast<QLabel*>(field)) {
            label->setText(*text);
        }
    }
    rows.setRowVisible(field, text.has_value());
}

/// A list of choices on its own row of `rows`, named `label`; a choice made by the person goes to `choose`,
/// which lives as long as `context`.
QComboBox* addClassicChoiceRow(QFormLayout& rows,
                               const QString& label,
                               QObject* context,
                               std::function<void(qint64)> choose)
{
    auto* box = new QComboBox(rows.parentWidget());
    box->setAccessibleName(label);
    // The list starts empty and is filled later by the caller's sync closure. activated is not
    // sent when code fills the list or selects an entry, so only a choice by the person reaches
    // `choose`. The connection ends with `context`, which lets `choose` refer to that object.
    QObject::connect(box, &QComboBox::activated, context, [box, choose = std::move(choose)](int index) {
        choose(box->itemData(index).toLongLong());
    });
    rows.addRow(label, classicCompact(box));
    return box;
}

}  // namespace

// m_shown is the last time handed over or set from outside, and new values are measured against
// it. editingFinished comes on Return and again when the field loses focus, so without the
// comparison one edit would be sent twice, and leaving an untouched field would send a time as
// well.
ClassicTimeField::ClassicTimeField(const QTime& time, const QString& name, QWidget* parent)
    : QTimeEdit(time, parent)
    , m_shown(time)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setAccessibleName(name);
    // With wrapping on, a step up from hour 23 goes on at 00 instead of stopping.
    setWrapping(true);
    connect(this, &QTimeEdit::editingFinished, this, [this] {
        if (this->time() != m_shown) {
            m_shown = this->time();
            emit settled(m_shown);
        }
    });
}

// Hands a step over at once, without waiting for the field to be left. m_shown is updated before
// the signal, so a later editingFinished finds nothing new to send, and a slot that calls
// showTime() is compared with the time just picked.
void ClassicTimeField::stepBy(int steps)
{
    QTimeEdit::stepBy(steps);
    if (time() != m_shown) {
        m_shown = time();
        emit settled(m_shown);
    }
}

// Compares with m_shown and not with what the field now holds. If 08:00 is shown and the person
// has half typed another hour, a sync that brings 08:00 again returns here and the typing stays. A
// different time replaces it, and no settled signal follows because setTime() does not send
// editingFinished.
void ClassicTimeField::showTime(const QTime& time)
{
    if (time == m_shown) {
        return;
    }
    m_shown = time;
    setTime(time);
}

ClassicFolderEditor::ClassicFolderEditor(RitualEditorModel& page, QWidget* parent)
    : QWidget(parent)
    , m_page(page)
{
    // rebuild() adds the form through layout(), so the column has to be installed before it is
    // called.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// Ends in one of three ways: the form already stands for this folder and is only synced, no folder
// is open and the editor is left empty, or a new form is built. The folder is recognised by its
// view-model object, not by its id.
void ClassicFolderEditor::rebuild()
{
    FolderEditorModel* folder = m_page.editor();
    const bool open = folder != nullptr && folder->folder().has_value();
    if (m_form && open && folder == m_shown) {
        sync();
        return;
    }
    if (m_form) {
        // deleteLater() keeps the old widgets alive until control is back in the event loop, since
        // a signal handler of one of them may still be running. Hiding the form takes it off the
        // page at once, and the closures go now because they point to its widgets.
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
        m_syncs.clear();
    }
    // Reset before the test below, so that sync() does nothing while no folder is open.
    m_shown = nullptr;
    if (!open) {
        return;
    }
    m_shown = folder;
    m_form = new ClassicForm(this);
    // The order of these calls is the order of the sections on the page. stepSections() must also
    // run before unlockRules(), which hands its section to the step list made there.
    header(*folder);
    when(*folder);
    if (folder->isBlock()) {
        blockSections(*folder);
    } else {
        stepSections(*folder);
        if (folder->isMorning()) {
            unlockRules(*folder);
        }
    }
    removal(*folder);
    // Several controls are made without their state, such as the day chips, the difficulty
    // segments and the list of warning times. This first run fills them before the form is placed
    // on the page.
    sync();
    layout()->addWidget(m_form);
    // A child added to a parent already on screen does not appear at once by itself. While the
    // editor is hidden nothing is needed, as showing the editor shows its children too.
    if (isVisible()) {
        m_form->show();
    }
}

// m_shown turns null when the view-model is destroyed, and folder() can be empty while the
// view-model lives. Both are tested because the closures use the folder by reference and
// header()'s closure reads the optional without a check.
void ClassicFolderEditor::sync()
{
    if (!m_shown || !m_shown->folder()) {
        return;
    }
    // A closure must only write to widgets: one that led to rebuild() for another folder would
    // clear this vector while it is being walked.
    for (const std::function<void()>& follow : m_syncs) {
        follow();
    }
}

void ClassicFolderEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Colours made readable for the palette are made again for the new one.
    if (event->type() == QEvent::PaletteChange && !m_syncPending) {
        // The flag folds several palette changes into one sync on the next turn of the event loop.
        // It is lowered before sync() runs, so a change that arrives during it is queued anew.
        // With the editor as context, the timer does nothing once the editor is gone.
        m_syncPending = true;
        QTimer::singleShot(0, this, [this] {
            m_syncPending = false;
            sync();
        });
    }
}

void ClassicFolderEditor::header(FolderEditorModel& folder)
{
    QGroupBox* section = m_form->addSection(QString());
    // The back button and the identity row stand above the labelled rows.
    QFormLayout* rows = ClassicForm::rows(section);
    // Relies on the section's layout being a QVBoxLayout: the back link goes in at index 0 and the
    // identity row at index 1, which pushes the labelled rows below them.
    auto* column = qobject_cast<QVBoxLayout*>(section->layout());
    auto* back = new ClassicLinkButton(tr("Mes zelmars"), QStringLiteral("chevron.left"), section);
    MainModel& window = m_page.context().model;
    // The handler captures the window's model alone and nothing of the form, because closing the
    // folder can lead to the form being dropped.
    connect(back, &QPushButton::clicked, &window, [&window] {
        window.ritualEditor().setFolderMessage(std::nullopt);
        window.ritualEditor().setFolderID(std::nullopt);
    });
    column->insertWidget(0, back, 0, Qt::AlignLeft);

    // This copy gives the widgets their first look only; the closure below reads the folder again
    // at each sync.
    const RitualFolder shown = *folder.folder();
    auto* identity = new QHBoxLayout;
    identity->setSpacing(14);
    identity->setContentsMargins(0, 4, 0, 4);
    auto* tile = new FolderTile(shown.symbol, shown.color, 44, section);
    identity->addWidget(tile);
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    auto* name = new QLineEdit(folder.name(), section);
    name->setPlaceholderText(tr("Matin"));
    name->setAccessibleName(tr("Nom du zelmar"));
    name->setFrame(false);
    QFont title = name->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    name->setFont(title);
    // textEdited is sent for typing but not for setText(), so a name set by the sync closure is
    // not sent back to the draft.
    connect(name, &QLineEdit::textEdited, &folder, &FolderEditorModel::setName);
    words->addWidget(name);
    auto* detail = new ClassicNoteLabel(folder.detail(), section);
    words->addWidget(detail);
    identity->addLayout(words, 1);
    // Stays null for a morning folder, which has no switch here; the closure tests for that.
    SwitchButton* toggle = nullptr;
    if (!folder.isMorning()) {
        toggle = new SwitchButton(tr("Zelmar activé"), nullptr, section);
        connect(toggle, &QAbstractButton::clicked, &folder, &FolderEditorModel::setSwitch);
        identity->addWidget(toggle);
    }
    column->insertLayout(1, identity);

    auto* colors = new QWidget(section);
    auto* colorRow = new QHBoxLayout(colors);
    colorRow->setContentsMargins(0, 0, 0, 0);
    colorRow->setSpacing(6);
    std::vector<std::pair<QString, ClassicColorSwatch*>> swatches;
    for (const QString& key : FolderEditorModel::colorKeys()) {
        auto* swatch = new ClassicColorSwatch(key, key == shown.color, colors);
        // The key is captured by value because the loop variable is gone by the time of the click.
        connect(swatch, &QAbstractButton::clicked, &folder, [&folder, key] { folder.setColor(key); });
        colorRow->addWidget(swatch);
        swatches.emplace_back(key, swatch);
    }
    colorRow->addStretch(1);
    rows->addRow(tr("Couleur"), colors);

    auto* icons = new QWidget(section);
    auto* grid = new QGridLayout(icons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    const QStringList symbols = FolderEditorModel::symbols();
    std::vector<std::pair<QString, ClassicSymbolChoice*>> choices;
    for (int i = 0; i < symbols.size(); ++i) {
        const QString symbol = symbols[i];
        auto* choice = new ClassicSymbolChoice(symbol, symbol == shown.symbol, shown.color, icons);
        connect(choice, &QAbstractButton::clicked, &folder, [&folder, symbol] { folder.setSymbol(symbol); });
        // Eleven symbols to a row: index 25 lands in row 25 / 11 = 2, column 25 % 11 = 3.
        grid->addWidget(choice, i / 11, i % 11);
        choices.emplace_back(symbol, choice);
    }
    // Column 11 holds no symbol and takes the spare width, so the icons stay together on the left.
    // It has to follow the number of columns used above.
    grid->setColumnStretch(11, 1);
    rows->addRow(tr("Icône"), icons);

    // The closure outlives this function, so the pointers and both lists are captured by copy. The
    // folder is held by reference, which the check at the start of sync() covers.
    m_syncs.emplace_back([this, &folder, tile, name, detail, toggle, swatches, choices] {
        const RitualFolder now = *folder.folder();
        tile->setLook(now.symbol, now.color);
        // The name typed is the draft's already; only a change from elsewhere is shown.
        if (name->text() != folder.name() && !name->hasFocus()) {
            name->setText(folder.name());
        }
        const QColor secondary = ClassicNoteLabel::secondaryColor(palette());
        // The comparison spares the field a new palette at each sync. Starting from the field's
        // own palette leaves its other colours as they are.
        if (name->palette().color(QPalette::PlaceholderText) != secondary) {
            QPalette prompt = name->palette();
            prompt.setColor(QPalette::PlaceholderText, secondary);
            name->setPalette(prompt);
        }
        detail->setText(folder.detail());
        if (toggle != nullptr) {
            toggle->setChecked(folder.switchOn());
            toggle->setEnabled(folder.switchEnabled());
        }
        // The swatches share no button group, so each one is told its state from the folder's
        // colour. setChecked() does not send clicked, so this does not call setColor() again.
        for (const auto& [key, swatch] : swatches) {
            swatch->setChecked(key == now.color);
        }
        for (const auto& [symbol, choice] : choices) {
            choice->setChecked(symbol == now.symbol);
            choice->setTint(now.color);
        }
    });
}

// Lays out one of two forms, a single time for a morning folder or a window with a start and an
// end for the others, and gives both the same day chips and notices.
void ClassicFolderEditor::when(FolderEditorModel& folder)
{
    QGroupBox* section = m_form->addSection(tr("Quand"));
    QFormLayout* rows = ClassicForm::rows(section);
    auto* chips = new WeekdayChips(section);
    connect(chips, &WeekdayChips::daysChanged, this, [this, &folder](const std::vector<int>& days) {
        folder.setDays(days);
        // A refusal leaves the draft as it was: the chips show it again.
        sync();
    });
    // Pairs each field with the flag that time() and setTime() take: true is the start and false
    // the end. A morning folder has the start alone.
    std::vector<std::pair<bool, ClassicTimeField*>> times;
    QWidget* schedule = nullptr;
    ClassicNoticeLine* noDays = nullptr;
    if (folder.isMorning()) {
        auto* time = new ClassicTimeField(folder.time(true), tr("Heure du zelmar"), section);
        // The sync also puts a refused time back. If 08:00 is changed to 09:00 and the draft keeps
        // 08:00, the field has already noted 09:00 as shown, so showTime(08:00) sees a difference
        // and restores it.
        connect(time, &ClassicTimeField::settled, this, [this, &folder](const QTime& picked) {
            folder.setTime(true, picked);
            sync();
        });
        times.emplace_back(true, time);
        rows->addRow(tr("Heure du zelmar"), classicCompact(time));
        rows->addRow(QString(), chips);
        auto* more = new ClassicLinkButton(tr("Plus de réglages dans Horaires"), QString(), section);
        PageContext& context = m_page.context();
        connect(more, &QPushButton::clicked, this, [&context] { context.open(Page::schedule); });
        rows->addRow(QString(), classicCompact(more));
    } else {
        schedule = new QWidget(section);
        auto* line = new QHBoxLayout(schedule);
        line->setContentsMargins(0, 0, 0, 0);
        for (const bool start : {true, false}) {
            const QString name = start ? tr("De") : tr("à");
            line->addWidget(new QLabel(name, schedule));
            auto* time = new ClassicTimeField(folder.time(start), name, schedule);
            connect(time, &ClassicTimeField::settled, this, [this, &folder, start](const QTime& picked) {
                folder.setTime(start, picked);
                sync();
            });
            line->addWidget(time);
            times.emplace_back(start, time);
        }
        line->addStretch(1);
        rows->addRow(schedule);
        chips->setAccessibleName(tr("Jours où la plage commence"));
        rows->addRow(chips);
        noDays = new ClassicNoticeLine(QStringLiteral("exclamationmark.triangle.fill"),
                                       QString(),
                                       ClassicNoticeLine::Tone::warning,
                                       section);
        rows->addRow(noDays);
    }
    auto* message = new ClassicNoticeLine(QStringLiteral("exclamationmark.triangle.fill"),
                                          QString(),
                                          ClassicNoticeLine::Tone::warning,
                                          section);
    rows->addRow(message);
    auto* frozen = new ClassicNoticeLine(
        QStringLiteral("lock.fill"), QString(), ClassicNoticeLine::Tone::secondary, section);
    rows->addRow(frozen);
    ClassicNoteLabel* moment = ClassicNoteLabel::addTo(section, folder.momentText());

    m_syncs.emplace_back([&folder, rows, chips, times, schedule, noDays, message, frozen, moment] {
        const bool editable = folder.scheduleEditable();
        chips->setDays(folder.days());
        chips->setEnabled(editable);
        for (const auto& [start, time] : times) {
            time->showTime(folder.time(start));
            // A window's fields sit in one line widget that is disabled as a whole below, so the
            // words between them are greyed too. The single morning time has no such line and is
            // disabled itself.
            if (schedule == nullptr) {
                time->setEnabled(editable);
            }
        }
        if (schedule != nullptr) {
            schedule->setEnabled(editable);
        }
        if (noDays != nullptr) {
            showClassicRow(*rows, noDays, folder.noDaysWarning());
        }
        showClassicRow(*rows, message, folder.message());
        showClassicRow(*rows, frozen, folder.frozenNotice());
        moment->setText(folder.momentText());
    });
}

void ClassicFolderEditor::blockSections(FolderEditorModel& folder)
{
    QGroupBox* section = m_form->addSection(tr("Blocage"));
    QFormLayout* rows = ClassicForm::rows(section);
    auto* difficulties = new QWidget(section);
    auto* segments = new QHBoxLayout(difficulties);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    // Each segment's id in the group is its index in the label list, the same index that
    // setDifficulty(), difficultyIndex() and difficultyOffered() use. idClicked answers clicks
    // only, so checking a segment from code does not set the difficulty.
    auto* group = new QButtonGroup(difficulties);
    const QStringList labels = folder.difficultyLabels();
    std::vector<QPushButton*> buttons;
    for (int i = 0; i < labels.size(); ++i) {
        auto* segment = new QPushButton(labels[i], difficulties);
        segment->setCheckable(true);
        group->addButton(segment, i);
        segments->addWidget(segment);
        buttons.push_back(segment);
    }
    segments->addStretch(1);
    connect(group, &QButtonGroup::idClicked, this, [this, &folder](int index) {
        folder.setDifficulty(index);
        // An easier difficulty is not taken: the segment goes back to the kept one.
        sync();
    });
    rows->addRow(tr("Difficulté"), difficulties);
    auto* detail = new ClassicNoteLabel(folder.difficultyDetail(), section);
    rows->addRow(detail);

    QComboBox* warning =
        addClassicChoiceRow(*rows, tr("Prévenir avant le blocage"), &folder, [&folder](qint64 value) {
            folder.setWarning(value);
        });

    auto* pending = new ClassicNoticeLine(
        QStringLiteral("calendar.badge.clock"), QString(), ClassicNoticeLine::Tone::warning, section);
    rows->addRow(pending);
    auto* keep = new QPushButton(tr("Garder les horaires actuels"), section);
    connect(keep, &QPushButton::clicked, &folder, &FolderEditorModel::keepCurrentSchedule);
    rows->addRow(classicCompact(keep));
    ClassicNoteLabel::addTo(
        section,
        tr("Pendant la plage, l'ordinateur reste bloqué : aucune étape ne le débloque. Pendant le blocage, on "
           "peut seulement le prolonger ou le rendre plus strict ; en dehors, les changements s'appliquent le "
           "lendemain, pour ne pas céder sur un coup de tête. Le zelmar du matin attend la fin du blocage."));

    QGroupBox* trial = m_form->addSection(QString());
    auto* start = new QPushButton(tr("Essayer l'écran de nuit (2 min)"), trial);
    connect(start, &QPushButton::clicked, &folder, &FolderEditorModel::trial);
    ClassicForm::rows(trial)->addRow(classicCompact(start));
    ClassicNoteLabel::addTo(
        trial,
        tr("Le vrai écran de blocage, pendant 2 minutes. Rien n'est enregistré et aucune pause n'est comptée."));

    m_syncs.emplace_back([this, &folder, rows, buttons, detail, warning, pending, keep, start] {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            QPushButton* segment = buttons[i];
            segment->setChecked(static_cast<int>(i) == folder.difficultyIndex());
            segment->setEnabled(folder.difficultyOffered(static_cast<int>(i)));
            // Only the chosen segment has colours of its own; the others follow the window's palette.
            QPalette colours;
            if (segment->isChecked()) {
                // The chosen segment in the accent, as a segmented control shows it; the style lightens a
                // button's fill: the accent darkened to keep white text readable on it.
                colours.setColor(QPalette::Button,
                                 FilmContrast::readableOn(palette().color(QPalette::Highlight),
                                                          palette().color(QPalette::HighlightedText),
                                                          6.5));
                colours.setColor(QPalette::ButtonText, palette().color(QPalette::HighlightedText));
            }
            segment->setPalette(colours);
        }
        detail->setText(folder.difficultyDetail());
        ChoiceList::show(*warning, folder.warningChoices(), folder.warning());
        // Read once for both rows: the button that keeps the current schedule shows exactly when
        // the notice of a pending change does.
        const std::optional<QString> waiting = folder.pendingNotice();
        showClassicRow(*rows, pending, waiting);
        rows->setRowVisible(keep, waiting.has_value());
        start->setEnabled(folder.canTrial());
    });
}

void ClassicFolderEditor::unlockRules(FolderEditorModel& folder)
{
    // Right after the steps' summary, shown by the step list while the rules show.
    auto* section = new FolderUnlockSection(WindowStyle::classic, folder, m_page.context().accessibility);
    // Needs the step list that stepSections() made earlier in the same rebuild.
    m_steps->setRulesSection(section);
    m_syncs.emplace_back([section] { section->sync(); });
}

void ClassicFolderEditor::stepSections(FolderEditorModel& folder)
{
    // The step list adds no closure to m_syncs, so sync() does not refresh it; it is given the
    // page and the folder to work with directly.
    m_steps = new ClassicStepList(m_page, folder);
    m_form->addWidget(m_steps);
}

void ClassicFolderEditor::removal(FolderEditorModel& folder)
{
    // A morning folder gets no deletion section, just as header() gives it no switch.
    if (folder.isMorning()) {
        return;
    }
    QGroupBox* section = m_form->addSection(QString());
    auto* remove = new QPushButton(tr("Supprimer ce zelmar"), section);
    // Copied, so the click names the folder this form was built for without going through the
    // view-model.
    const QString id = folder.id();
    connect(remove, &QPushButton::clicked, &m_page, [this, id] { m_page.askDelete(id); });
    ClassicForm::rows(section)->addRow(classicCompact(remove));
    // Made empty and filled by the closure, which hides it while there is no reason to give, so
    // that a blank label takes no room.
    ClassicNoteLabel* hint = ClassicNoteLabel::addTo(section, QString());
    m_syncs.emplace_back([&folder, remove, hint] {
        remove->setEnabled(folder.canDelete());
        const std::optional<QString> why = folder.deleteHint();
        hint->setText(why.value_or(QString()));
        hint->setVisible(why.has_value());
    });
}
