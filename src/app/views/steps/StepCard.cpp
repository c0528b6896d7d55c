/*
 * Builds the card for the lock's current step: a header with badge, title and skip button,
 * sometimes a card about the previous morning, and a body chosen by the step's kind.
 * `rebuildIfNeeded` compares a fresh snapshot from `shownNow` with the one last built and calls
 * `build` only when they differ, so a signal that changes nothing shown leaves the widgets and the
 * keyboard focus in place. The bodies defined here write input to the model or call `LockActions`,
 * and the model's change signals bring them back to their own `sync`.
 */
#include "app/views/steps/StepCard.h"

#include <chrono>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include "app/lock/LockController.h"
#include "app/theme/FilmTheme.h"
#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/steps/BreathingTimer.h"
#include "app/views/steps/PreviousMorningCard.h"
#include "app/views/steps/StepBadges.h"
#include "app/views/steps/StepWidgets.h"
#include "app/views/symbols/Symbols.h"
#include "core/connections/LifeOSDayLine.h"
#include "core/policy/StepRules.h"
#include "core/records/DailyQuestions.h"
#include "platform/Clock.h"

using namespace std::chrono_literals;

namespace {

QLabel* countLabel(QWidget* parent)
{
    auto* label = StepWidgets::secondaryLabel(QString(), 15, parent);
    // Without wrapping the short count stays on one line beside the button.
    label->setWordWrap(false);
    label->setObjectName(QStringLiteral("count"));
    return label;
}

/// The foot of a step the user fills in: its count on the left and, on the right, the button that validates
/// the step, named so that the lock view gives it the focus.
struct ValidateFoot
{
    QLabel* count = nullptr;
    StepActionButton* button = nullptr;

    /// Shows that `done` of `total` are there, and lets the step be validated once `enough`.
    void show(qint64 done, qint64 total, bool enough) const
    {
        // With 2 of 3 done the label reads `2 / 3`, while a screen reader is given `2 sur 3`.
        count->setText(QStringLiteral("%1 / %2").arg(done).arg(total));
        count->setAccessibleName(QWidget::tr("%1 sur %2").arg(done).arg(total));
        button->setEnabled(enough);
    }
};

// Adds one row to the end of `layout`, the count on the left and the button on the right, and
// returns both so that the body can refresh them. `submit` points to the `LockActions` method the
// click runs, which lets the bodies share this function. The connection ends with `body`, but
// `actions` is held as a plain pointer and must still exist at the click; when it is null the
// click does nothing.
ValidateFoot addValidateFoot(QBoxLayout* layout,
                             QLabel* count,
                             const QString& text,
                             LockActions* actions,
                             void (LockActions::*submit)(),
                             QWidget* body)
{
    auto* button = new StepActionButton(text, body);
    button->setObjectName(QStringLiteral("primaryAction"));
    QObject::connect(button, &QPushButton::clicked, body, [actions, submit] {
        if (actions) {
            (actions->*submit)();
        }
    });
    auto* row = new QHBoxLayout();
    row->addWidget(count);
    row->addStretch();
    row->addWidget(button);
    layout->addLayout(row);
    return {count, button};
}

// Only the text role is set on the label; its other roles still follow the parent. A colour set
// this way no longer follows the parent's palette, so the caller has to set it again when that
// palette changes.
void setTextColor(QLabel* label, const QColor& color)
{
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
}

/// The body of one step kind, a column of its parts; it refreshes itself from the model.
class StepBody : public QWidget
{
public:
    explicit StepBody(QWidget* parent)
        : QWidget(parent)
        , m_column(new QVBoxLayout(this))
    {
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(20);
    }

protected:
    QVBoxLayout* column() const { return m_column; }

private:
    QVBoxLayout* m_column;
};

class WriteBody final : public StepBody
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(WriteBody)

public:
    // Adds the parts from top to bottom, then links the editor and the model both ways: typing
    // goes to `setText`, and `textChanged` comes back to `sync`.
    WriteBody(LockModel& model,
              LockActions* actions,
              const Step& step,
              const QString& question,
              bool showDayLine,
              const StepAreaContext& context,
              QWidget* parent)
        : StepBody(parent)
        , m_model(model)
        , m_step(step)
        , m_color(context.palette.color(step.color))
    {
        QVBoxLayout* layout = column();
        if (!question.isEmpty()) {
            auto* label = StepWidgets::secondaryLabel(question, 0, this);
            label->setObjectName(QStringLiteral("question"));
            layout->addWidget(label);
        }
        // `showDayLine` carries the card's decision that the line concerns this step; the text
        // itself is read from the model, so its optional is checked before it is used.
        if (showDayLine && model.dayLine()) {
            auto* label = StepWidgets::secondaryLabel(*model.dayLine(), 15, this);
            label->setObjectName(QStringLiteral("dayLine"));
            layout->addWidget(label);
        }

        auto* frame = new StepFieldFrame(context.palette.accent, 16, context.increasedContrast, this);
        frame->setObjectName(QStringLiteral("editorFrame"));
        m_frame = frame;
        // The height limits are set on the frame, so `m_frame` has to be assigned before this
        // call.
        setShort(false);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(14, 14, 14, 14);
        m_editor = new QPlainTextEdit(frame);
        m_editor->setObjectName(QStringLiteral("editor"));
        m_editor->setFrameShape(QFrame::NoFrame);
        m_editor->viewport()->setAutoFillBackground(false);
        // Transparent through the palette: a style sheet would freeze the text colour before the editor joins
        // the lock's surface.
        QPalette editorColors = m_editor->palette();
        editorColors.setColor(QPalette::Base, Qt::transparent);
        m_editor->setPalette(editorColors);
        // Tab leaves the editor for the next widget instead of typing a tab, so the keyboard can
        // get out of the field.
        m_editor->setTabChangesFocus(true);
        QFont font = m_editor->font();
        font.setPixelSize(18);
        m_editor->setFont(font);
        // The question names the field for a screen reader; the step's title does when there is no
        // question.
        const QString name = !question.isEmpty() ? question : StepViews::title(step);
        m_editor->setAccessibleName(name);
        m_editor->setAccessibleDescription(tr("Écris ta réponse, puis valide avec Ctrl et Entrée."));
        frame->watch(m_editor);
        frameLayout->addWidget(m_editor);
        layout->addWidget(frame);

        // Its colour changes with the count, so it follows the body's palette itself (see changeEvent).
        auto* count = new QLabel(this);
        count->setObjectName(QStringLiteral("count"));
        QFont callout = count->font();
        callout.setPixelSize(15);
        count->setFont(callout);
        m_foot =
            addValidateFoot(layout, count, tr("Valider  Ctrl+↩"), actions, &LockActions::submitWriting, this);
        StepWidgets::addCommandReturn(this, m_foot.button);

        connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
            const QString typed = m_editor->toPlainText();
            // This comparison ends the loop between the two sides: when `sync` fills the editor,
            // `textChanged` fires again, but the text then already equals the model's and is not
            // sent back.
            if (typed != m_model.text()) {
                m_model.setText(typed);
            }
        });
        connect(&m_model, &LockModel::textChanged, this, [this] { sync(); });
        // The first pass shows text the model already holds, as when the card is rebuilt in the
        // middle of a step.
        sync();
        // The focus is asked for 300 ms later, not here: during this constructor the body is not
        // yet in the card's layout.
        context.clock.singleShot(
            300ms, m_editor, [editor = m_editor] { editor->setFocus(Qt::OtherFocusReason); });
    }

    /// A shorter field for a screen short of room: still a few lines, the rest scrolls.
    void setShort(bool shorter)
    {
        // Equal limits of 104 fix the height; otherwise the layout may choose between 180 and 260.
        m_frame->setMinimumHeight(shorter ? 104 : 180);
        m_frame->setMaximumHeight(shorter ? 104 : 260);
    }

    void sync()
    {
        // `setPlainText` puts the cursor back at the start and clears the undo history, so it runs
        // only when the model holds another text than the editor. After such a replacement the
        // cursor goes to the end, where writing continues.
        if (m_editor->toPlainText() != m_model.text()) {
            m_editor->setPlainText(m_model.text());
            m_editor->moveCursor(QTextCursor::End);
        }
        const int words = StepRules::wordCount(m_model.text());
        // With a minimum of 20, the 19th word gives `19 / 20 mots` in the secondary colour and a
        // disabled button; the 20th turns the count to the step's colour and enables the button. A
        // minimum of 0 lets an empty text be validated.
        const bool enough = words >= m_step.minWords;
        m_foot.count->setText(tr("%1 / %2 mots").arg(words).arg(m_step.minWords));
        setTextColor(m_foot.count, enough ? m_color : StepWidgets::secondary(palette()));
        m_foot.button->setEnabled(enough);
    }

protected:
    void changeEvent(QEvent* event) override
    {
        StepBody::changeEvent(event);
        // The count's secondary colour was worked out from the palette at the last `sync` and
        // fixed on the label, so a new palette means working it out again. `sync` changes the
        // label's palette, not the body's, and so does not lead back here.
        if (event->type() == QEvent::PaletteChange) {
            sync();
        }
    }

private:
    LockModel& m_model;
    // A copy, not a reference: the card replaces its snapshot before the old body is deleted, and
    // this body can still receive a model signal in between.
    Step m_step;
    QColor m_color;
    QWidget* m_frame = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    ValidateFoot m_foot;
};

class BulletsBody final : public StepBody
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(BulletsBody)

public:
    // Makes one framed field for each item of the step, with the item as its placeholder. A
    // position means the same in `m_items`, in `m_fields` and in the model's lines, and both
    // `sync` and the edit handler rely on that.
    BulletsBody(LockModel& model,
                LockActions* actions,
                const Step& step,
                const StepAreaContext& context,
                QWidget* parent)
        : StepBody(parent)
        , m_model(model)
        , m_items(StepRules::checklistItems(step))
    {
        const QColor color = context.palette.color(step.color);
        QVBoxLayout* layout = column();
        auto* rows = new QVBoxLayout();
        rows->setSpacing(12);
        for (qsizetype position = 0; position < m_items.size(); ++position) {
            auto* frame = new StepFieldFrame(context.palette.accent, 14, context.increasedContrast, this);
            auto* row = new QHBoxLayout(frame);
            row->setContentsMargins(16, 16, 16, 16);
            row->setSpacing(12);
            auto* number = new QLabel(QString::number(position + 1), frame);
            QFont headline = number->font();
            headline.setPixelSize(17);
            headline.setBold(true);
            number->setFont(headline);
            number->setFixedWidth(22);
            StepWidgets::followTint(number, color);
            number->setAccessibleName(QString());
            row->addWidget(number);
            auto* field = new QLineEdit(frame);
            field->setObjectName(QStringLiteral("line%1").arg(position));
            field->setFrame(false);
            field->setPlaceholderText(m_items.at(position));
            field->setAccessibleName(tr("Ligne %1 : %2").arg(position + 1).arg(m_items.at(position)));
            QFont font = field->font();
            font.setPixelSize(18);
            field->setFont(font);
            QPalette colors = field->palette();
            QColor placeholder = colors.color(QPalette::WindowText);
            placeholder.setAlphaF(0.65F);
            colors.setColor(QPalette::PlaceholderText, placeholder);
            colors.setColor(QPalette::Base, Qt::transparent);
            field->setPalette(colors);
            frame->watch(field);
            row->addWidget(field);
            rows->addWidget(frame);
            // `textEdited` is sent for the user's edits and not for `setText`, so `sync` can fill
            // the fields without writing back to the model.
            connect(field, &QLineEdit::textEdited, this, [this, position](const QString& text) {
                QStringList lines = m_model.lines();
                // A line past the end first brings the lines before it into being, empty.
                while (lines.size() <= position) {
                    // With one line in the model and typing in the third field, position 2, two
                    // lines are appended, and the list then holds three.
                    lines.append(QString());
                }
                lines[position] = text;
                m_model.setLines(lines);
            });
            connect(field, &QLineEdit::returnPressed, this, [this, position] {
                // Return goes on to the next field; in the last one it moves nothing.
                if (position + 1 < static_cast<qsizetype>(m_fields.size())) {
                    m_fields[static_cast<std::size_t>(position + 1)]->setFocus(Qt::TabFocusReason);
                }
            });
            m_fields.push_back(field);
        }
        layout->addLayout(rows);

        m_foot = addValidateFoot(
            layout, countLabel(this), tr("Valider  Ctrl+↩"), actions, &LockActions::submitBullets, this);
        StepWidgets::addCommandReturn(this, m_foot.button);

        connect(&m_model, &LockModel::linesChanged, this, [this] { sync(); });
        sync();
        // A step may give no items, and `front` on an empty vector is undefined.
        if (!m_fields.empty()) {
            context.clock.singleShot(300ms, m_fields.front(), [field = m_fields.front()] {
                field->setFocus(Qt::OtherFocusReason);
            });
        }
    }

    void sync()
    {
        const QStringList& lines = m_model.lines();
        for (std::size_t position = 0; position < m_fields.size(); ++position) {
            const auto index = static_cast<qsizetype>(position);
            // The model's list can be shorter than the fields, as before anything is typed; the
            // missing lines show as empty.
            const QString line = index < lines.size() ? lines.at(index) : QString();
            // `setText` moves the cursor to the end, even for the same text, which would disturb
            // someone correcting the middle of a line.
            if (m_fields[position]->text() != line) {
                m_fields[position]->setText(line);
            }
        }
        const auto total = static_cast<qsizetype>(m_items.size());
        // A line counts from two characters on, without the spaces around it: `a` does not count,
        // `ok` does. The model's lines are all counted, even past the last field, so the figure
        // shown is capped: four written lines for three items read `3 / 3`.
        const auto written = std::count_if(
            lines.begin(), lines.end(), [](const QString& line) { return line.trimmed().size() > 1; });
        m_foot.show(std::min<qsizetype>(total, written), total, written >= total);
    }

private:
    LockModel& m_model;
    QStringList m_items;
    std::vector<QLineEdit*> m_fields;
    ValidateFoot m_foot;
};

/// A checklist line: a checkbox with the ring of the keyboard's position.
class ChecklistRow final : public QCheckBox
{
public:
    ChecklistRow(const QString& text, QColor accent, QWidget* parent)
        : QCheckBox(text, parent)
        , m_accent(std::move(accent))
    {
        setContentsMargins(6, 8, 6, 8);
        // The 16 is the sum of the top and bottom margins of 8: a font 20 pixels high gives a row
        // of at least 36.
        setMinimumHeight(fontMetrics().height() + 16);
    }

    void setRing(bool ring)
    {
        // The body sets the ring on its rows at each `sync`, so a row repaints only when its own
        // ring changes.
        if (m_ring != ring) {
            m_ring = ring;
            update();
        }
    }

    bool ring() const { return m_ring; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The box is drawn here: the desktop's light tick on a white box all but vanishes on the lock.
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // The label is drawn from a copy whose rectangle is narrowed to the contents; `option`
        // keeps the full rectangle, from which the style works out the place of the box.
        QStyleOptionButton label = option;
        label.rect = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
        painter.drawControl(QStyle::CE_CheckBoxLabel, label);
        const QRectF box = QRectF(style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this))
                               .adjusted(1, 1, -1, -1);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_accent);
            painter.drawRoundedRect(box, 4, 4);
            QPainterPath tick;
            // The points are fractions of the box, so the tick scales with it. In a box of 20 by
            // 20 it goes from (4.8, 10.4) down to (8.6, 14.4) and up to (15.6, 6).
            tick.moveTo(box.left() + box.width() * 0.24, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
            tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
            painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(tick);
        } else {
            QColor edge = palette().color(QPalette::WindowText);
            edge.setAlphaF(0.6F);
            painter.setPen(QPen(edge, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box, 4, 4);
        }
        if (m_ring) {
            painter.setPen(QPen(m_accent, 2));
            painter.setBrush(Qt::NoBrush);
            // A pen is centred on its outline, so the inset of 1 keeps the whole 2-pixel ring
            // inside the row.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }

private:
    QColor m_accent;
    bool m_ring = false;
};

// The rows mirror the model: `checked` holds the ticked positions and `checklistFocusIndex` the
// row with the ring. A click on a row changes the model directly, while a key pressed on a row
// first passes through `eventFilter`, which offers it to `LockActions`.
class ChecklistBody final : public StepBody
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(ChecklistBody)

public:
    ChecklistBody(LockModel& model,
                  LockActions* actions,
                  const Step& step,
                  const StepAreaContext& context,
                  QWidget* parent)
        : StepBody(parent)
        , m_model(model)
        , m_actions(actions)
    {
        const QStringList items = StepRules::checklistItems(step);
        QVBoxLayout* layout = column();
        layout->addWidget(StepWidgets::secondaryLabel(
            tr("Flèches haut/bas et Espace : cocher. Entrée : valider."), 12, this));
        auto* rows = new QVBoxLayout();
        rows->setSpacing(4);
        for (qsizetype position = 0; position < items.size(); ++position) {
            auto* row = new ChecklistRow(items.at(position), context.palette.accent, this);
            row->setObjectName(QStringLiteral("item%1").arg(position));
            // Without the filter the check box would deal with Space and the arrow keys itself,
            // before the session saw them.
            row->installEventFilter(this);
            // `clicked` is not sent for `setChecked`, so `sync` can tick the rows without coming
            // back here.
            connect(row, &QCheckBox::clicked, this, [this, position](bool on) {
                // Moving the focus index can run `sync` at once, which puts this row back to the
                // state the model still holds. `on` keeps what the user chose, and the
                // `setChecked` below stores it and shows it again.
                m_model.setChecklistFocusIndex(static_cast<int>(position));
                std::set<qint64> checked = m_model.checked();
                if (on) {
                    checked.insert(position);
                } else {
                    checked.erase(position);
                }
                m_model.setChecked(std::move(checked));
            });
            rows->addWidget(row);
            m_rows.push_back(row);
        }
        layout->addLayout(rows);

        m_foot = addValidateFoot(
            layout, countLabel(this), tr("Valider"), actions, &LockActions::submitChecklist, this);
        StepWidgets::addDefaultAction(this, m_foot.button, m_model);
        // Set before the first `sync`, which shows this total and compares the ticks with it.
        m_total = static_cast<int>(items.size());

        connect(&m_model, &LockModel::checkedChanged, this, [this] { sync(); });
        connect(&m_model, &LockModel::checklistFocusIndexChanged, this, [this] {
            sync();
            followFocus();
        });
        sync();
        context.clock.singleShot(300ms, this, [this] { followFocus(); });
    }

    void sync()
    {
        const std::set<qint64>& checked = m_model.checked();
        for (std::size_t position = 0; position < m_rows.size(); ++position) {
            m_rows[position]->setChecked(checked.contains(static_cast<qint64>(position)));
            m_rows[position]->setRing(m_model.checklistFocusIndex() == static_cast<int>(position));
        }
        const auto ticked = static_cast<qint64>(checked.size());
        // A checklist without items can be validated at once, as 0 ticks of 0 are enough.
        m_foot.show(ticked, m_total, ticked >= m_total);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt first offers a key to the focused widget as `ShortcutOverride`, and sends `KeyPress`
        // when no shortcut has taken it. Both are `QKeyEvent` objects, which makes the cast valid;
        // for other events `keyEvent` stays null and the base class decides.
        auto* keyEvent = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress
                             ? static_cast<QKeyEvent*>(event)
                             : nullptr;
        if (!keyEvent) {
            return StepBody::eventFilter(watched, event);
        }
        if (event->type() == QEvent::ShortcutOverride) {
            // The list's own keys go to the session's key handling, not to a window shortcut.
            if (ownKey(*keyEvent)) {
                event->accept();
                return true;
            }
            return false;
        }
        const LockKey key{keyEvent->key(), keyEvent->modifiers(), keyEvent->text(), keyEvent->isAutoRepeat()};
        // A true answer means the key has been dealt with, so the row must not act on it as well.
        if (m_actions && m_actions->checklistKey(key)) {
            return true;
        }
        if ((keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) && ownKey(*keyEvent)) {
            // Nobody took Return: it is still the validate button's default action.
            if (m_foot.button->isEnabled() && !m_model.showEmergency()) {
                m_foot.button->click();
            }
            // Return stops here even when the button could not be clicked, so the row never
            // receives it.
            return true;
        }
        // A key that nobody took goes on to the row, so Tab still moves the focus.
        return false;
    }

private:
    static bool ownKey(const QKeyEvent& event)
    {
        // Enter on the keypad carries a flag of its own, dropped here so that it counts as a plain
        // key. With Shift, Ctrl or Alt held, the key is not one of the list's own.
        const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier) {
            return false;
        }
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            return false;
        }
    }

    /// The keyboard focus follows the model's checklist position, unless the user is in another field.
    void followFocus()
    {
        const int index = m_model.checklistFocusIndex();
        // An index outside the rows leaves the focus where it is; `sync` then shows no ring
        // either.
        if (index < 0 || index >= static_cast<int>(m_rows.size())) {
            return;
        }
        // Never take the keyboard from a field where the user types (the emergency code, the password).
        QWidget* focused = QApplication::focusWidget();
        // Without a focused widget both casts give null, so `typing` is false and `isAncestorOf`
        // is not asked about a null pointer.
        const bool typing = qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused);
        if (typing && !isAncestorOf(focused)) {
            return;
        }
        m_rows[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
    }

    LockModel& m_model;
    LockActions* m_actions;
    std::vector<ChecklistRow*> m_rows;
    ValidateFoot m_foot;
    int m_total = 0;
};

/// The steps done in another application, a page, a shortcut or on an outside signal: an instruction and a
/// button that starts them.
class OutsideBody final : public StepBody
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(OutsideBody)

public:
    // Chooses the texts by the step's kind, then adds only the parts that kind needs: the
    // remaining time for an application or a page, the progress bar for a shortcut. The pointers
    // to parts not made stay null, and `sync` tests them before use.
    OutsideBody(LockModel& model, LockActions* actions, const Step& step, QWidget* parent)
        : StepBody(parent)
        , m_model(model)
        , m_kind(step.kind)
    {
        // A preview changes only the button's wording here; the click calls `startCurrent` all the
        // same.
        const bool dryRun = model.isPreview();
        QVBoxLayout* layout = column();
        QString instruction;
        QString button;
        const QString app = step.appName.isEmpty() ? step.bundleID : step.appName;
        switch (step.kind) {
        case StepKind::openApp:
            instruction = tr("Ouvre %1 et restes-y %2 min. Si tu passes à une autre app, le zelmar revient.")
                              .arg(app)
                              .arg(step.minutes);
            button = dryRun ? tr("Simuler l’ouverture") : tr("Ouvrir %1").arg(app);
            break;
        case StepKind::openURL: {
            const std::optional<QUrl> page = StepRules::pageURL(step.url);
            const QString host = page && !page->host().isEmpty() ? page->host() : step.url;
            instruction = tr("Ouvre %1 et restes-y %2 min.").arg(host).arg(step.minutes);
            button = dryRun ? tr("Simuler l’ouverture") : tr("Ouvrir la page");
            break;
        }
        case StepKind::shortcut:
            instruction =
                tr("Lance le raccourci « %1 ». L'étape est validée quand il se termine sans erreur.")
                    .arg(step.shortcutName);
            button = dryRun ? tr("Simuler le raccourci") : tr("Lancer le raccourci");
            break;
        // The card uses this body for four kinds, and `StepKind::signal` is the one left for this
        // branch.
        default: {
            const QString where = step.bundleID.isEmpty() ? tr("la page") : app;
            instruction =
                tr("Fais l'action dans %1. Elle est validée dès que l'outil envoie le signal « fait ».")
                    .arg(where);
            button = dryRun ? tr("Simuler cette étape") : tr("Commencer");
            break;
        }
        }
        auto* label = StepWidgets::secondaryLabel(instruction, 0, this);
        label->setObjectName(QStringLiteral("instruction"));
        layout->addWidget(label);

        if (m_kind == StepKind::openApp || m_kind == StepKind::openURL) {
            m_note = new QWidget(this);
            auto* noteRow = new QHBoxLayout(m_note);
            noteRow->setContentsMargins(0, 0, 0, 0);
            noteRow->setSpacing(6);
            auto* icon = new QLabel(m_note);
            icon->setPixmap(
                Symbols::pixmap(u"pause.circle", 15, StepWidgets::secondary(palette()), devicePixelRatioF()));
            noteRow->addWidget(icon);
            m_noteText = StepWidgets::secondaryLabel(QString(), 15, m_note);
            m_noteText->setObjectName(QStringLiteral("externalLeft"));
            noteRow->addWidget(m_noteText, 1);
            layout->addWidget(m_note);
            connect(&m_model, &LockModel::externalLeftChanged, this, [this] { sync(); });
        }
        if (m_kind == StepKind::shortcut) {
            m_spinner = new QProgressBar(this);
            m_spinner->setObjectName(QStringLiteral("spinner"));
            // A range from 0 to 0 makes Qt show a busy bar, without a percentage: nothing tells
            // how far the shortcut has got.
            m_spinner->setRange(0, 0);
            m_spinner->setTextVisible(false);
            m_spinner->setMaximumSize(120, 6);
            layout->addWidget(m_spinner);
            connect(&m_model, &LockModel::shortcutRunningChanged, this, [this] { sync(); });
        }
        m_button = new StepActionButton(button, this);
        m_button->setObjectName(QStringLiteral("primaryAction"));
        connect(m_button, &QPushButton::clicked, this, [actions] {
            if (actions) {
                actions->startCurrent();
            }
        });
        StepWidgets::addDefaultAction(this, m_button, m_model);
        layout->addWidget(m_button, 0, Qt::AlignLeft);
        sync();
    }

    void sync()
    {
        if (m_note) {
            const std::optional<double> left = m_model.externalLeft();
            m_note->setVisible(left.has_value());
            if (left) {
                // Rounding up keeps `0:00` for when nothing is left: 61.2 seconds become 62 and
                // read `1:02`. A negative rest counts as 0.
                const auto seconds = static_cast<qint64>(std::ceil(std::max(0.0, *left)));
                m_noteText->setText(tr("Il reste %1:%2 : le chrono reprend où il en était.")
                                        .arg(seconds / 60)
                                        .arg(seconds % 60, 2, 10, QLatin1Char('0')));
            }
        }
        if (m_spinner) {
            m_spinner->setVisible(m_model.shortcutRunning());
            // The button gives way to the bar while the shortcut runs, so it cannot be clicked a
            // second time meanwhile.
            m_button->setVisible(!m_model.shortcutRunning());
        }
    }

private:
    LockModel& m_model;
    StepKind m_kind;
    QWidget* m_note = nullptr;
    QLabel* m_noteText = nullptr;
    QProgressBar* m_spinner = nullptr;
    QPushButton* m_button = nullptr;
};

}  // namespace

StepCard::StepCard(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(actions)
    , m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    // A framing host pads its card itself.
    const int padding = context.framed ? 0 : 26;
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    // These signals can alter what the snapshot holds, so each leads to a comparison and perhaps a
    // rebuild. The two signals below only refresh the header and leave the body alone.
    for (const auto signal : {&LockModel::stepsChanged,
                              &LockModel::indexChanged,
                              &LockModel::isPreviewChanged,
                              &LockModel::previousMorningChanged,
                              &LockModel::dayKeyChanged,
                              &LockModel::dayLineChanged}) {
        connect(&m_model, signal, this, &StepCard::rebuildIfNeeded);
    }
    for (const auto signal : {&LockModel::completedChanged, &LockModel::requiredChanged}) {
        connect(&m_model, signal, this, &StepCard::syncHeader);
    }
    rebuildIfNeeded();
}

StepCard::~StepCard() = default;

// Gathers the model values that decide which widgets the card needs. A value that `build` reads
// and that no widget refreshes by itself belongs in this snapshot: left out, its change would not
// reach the screen. Without a current step the question, the previous morning and the day line
// stay empty.
StepCard::Shown StepCard::shownNow() const
{
    Shown shown;
    shown.step = m_model.current();
    shown.isPreview = m_model.isPreview();
    // Only the presence of a journey is kept, so replacing one by another does not rebuild the
    // card by itself.
    shown.driven = m_model.previewJourney() != nullptr;
    if (shown.step) {
        shown.question = DailyQuestions::question(*shown.step, m_model.dayKey());
        if (m_model.previousMorning()) {
            shown.previous = m_model.previousMorning()->previous(*shown.step, m_model.dayKey());
        }
        // The day line enters the snapshot only for a step it concerns, so a new line does not
        // rebuild the card of another step.
        if (LifeOSDayLine::concerns(shown.step->title, shown.step->kind)) {
            shown.dayLine = m_model.dayLine();
        }
    }
    return shown;
}

void StepCard::rebuildIfNeeded()
{
    Shown shown = shownNow();
    // `m_built` matters on the first call: a snapshot without a step may equal the initial
    // `m_shown`, and the card would be left without content.
    if (m_built && shown == m_shown) {
        // The step's number or the count of steps can change while the step shown stays the same,
        // so the header is refreshed even without a rebuild.
        syncHeader();
        return;
    }
    // The new snapshot is stored first, because `build` reads the step, the question and the rest
    // from `m_shown`.
    m_shown = std::move(shown);
    m_built = true;
    build();
}

void StepCard::build()
{
    // The old content may be the sender of the signal that led here (a button that advanced the step).
    if (m_content) {
        // Until the event loop deletes it, the old content stays in the card's layout; hidden, it
        // takes no room beside the new one.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    // These pointers lead into the old content. Cleared here, they are null when there is no step,
    // and `setShort` and `syncHeader` then do nothing instead of touching widgets about to be
    // deleted.
    m_body = nullptr;
    m_skip = nullptr;
    m_title = nullptr;
    layout()->addWidget(m_content);
    // `paintEvent` tints the card with the step's colour, so the card itself is repainted and not
    // only its children.
    update();
    if (!m_shown.step) {
        return;
    }
    const Step& step = *m_shown.step;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* header = new QHBoxLayout();
    header->setSpacing(14);
    header->addWidget(new StepBadge(step.symbolName(), m_context.palette.color(step.color), 36, m_content),
                      0,
                      Qt::AlignVCenter);
    m_title = new QLabel(StepViews::title(step), m_content);
    m_title->setObjectName(QStringLiteral("stepTitle"));
    m_title->setWordWrap(true);
    // As plain text, a title that contains `<b>` shows those characters instead of turning bold.
    m_title->setTextFormat(Qt::PlainText);
    // A label takes no focus by default. With Tab the keyboard can reach the title, whose
    // accessible name also gives the step's position.
    m_title->setFocusPolicy(Qt::TabFocus);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    header->addWidget(m_title, 1);
    m_skip = new QPushButton(tr("Passer cette étape"), m_content);
    m_skip->setObjectName(QStringLiteral("skip"));
    m_skip->setFlat(true);
    QFont callout = m_skip->font();
    callout.setPixelSize(15);
    m_skip->setFont(callout);
    StepWidgets::followSecondary(m_skip, QPalette::ButtonText);
    connect(m_skip, &QPushButton::clicked, this, [this] {
        // The button's visibility dates from the last `syncHeader`, so the model is asked again at
        // the moment of the click.
        if (m_actions && m_model.canSkip()) {
            m_actions->skipCurrent();
        }
    });
    header->addWidget(m_skip, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // Both optionals are dereferenced below: the snapshot holds the entry found for this step, the
    // model the whole it was found in.
    if (m_shown.previous && m_model.previousMorning()) {
        auto* previous =
            new PreviousMorningCard(m_model, step, *m_model.previousMorning(), *m_shown.previous, m_content);
        previous->setObjectName(QStringLiteral("previousMorning"));
        column->addWidget(previous);
    }

    // A kind added to `StepKind` needs a case here: `m_body` is used right after the switch and
    // would still be null.
    switch (step.kind) {
    case StepKind::write:
        m_body = new WriteBody(
            m_model, m_actions, step, m_shown.question, m_shown.dayLine.has_value(), m_context, m_content);
        break;
    case StepKind::bullets:
        m_body = new BulletsBody(m_model, m_actions, step, m_context, m_content);
        break;
    case StepKind::checklist:
        m_body = new ChecklistBody(m_model, m_actions, step, m_context, m_content);
        break;
    case StepKind::timer:
        m_body = new BreathingTimer(
            m_model, m_actions, step, m_context.clock, m_context.palette, m_context.reduceMotion, m_content);
        break;
    case StepKind::openApp:
    case StepKind::openURL:
    case StepKind::shortcut:
    case StepKind::signal:
        m_body = new OutsideBody(m_model, m_actions, step, m_content);
        break;
    }
    m_body->setObjectName(QStringLiteral("body"));
    column->addWidget(m_body);
    // A new writing body starts at its normal height, so the height last asked for is applied
    // again.
    setShort(m_short);
    syncHeader();
}

void StepCard::setShort(bool shorter)
{
    // The choice is remembered because a rebuild replaces the body. Only the writing body has a
    // shorter form: for another body, or none, the cast gives null and nothing else happens.
    m_short = shorter;
    if (auto* write = dynamic_cast<WriteBody*>(m_body)) {
        write->setShort(shorter);
    }
}

void StepCard::syncHeader()
{
    if (!m_title || !m_shown.step) {
        return;
    }
    // The index starts at 0, so index 1 of five steps reads `Étape 2 sur 5`. The title is filled
    // in last, so a `%1` inside it is not taken for a place to fill.
    m_title->setAccessibleName(tr("Étape %1 sur %2. %3")
                                   .arg(m_model.index() + 1)
                                   .arg(m_model.steps().size())
                                   .arg(StepViews::title(*m_shown.step)));
    m_skip->setVisible(m_model.canSkip());
}

void StepCard::paintEvent(QPaintEvent*)
{
    // In a framing host the card paints no surface, border or tint of its own.
    if (m_context.framed) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance appearance = FilmTheme::appearanceOf(palette());
    // The inset of 1 leaves room for the outer half of the border, at most 0.75 with the 1.5 pen.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor surface = FilmTheme::resolvedColor(FilmTone::surface, appearance, m_context.increasedContrast);
    const QColor tint =
        m_shown.step ? m_context.palette.color(m_shown.step->color) : m_context.palette.accent;
    if (!m_context.increasedContrast) {
        // A translucent surface, faintly tinted with the step's colour.
        surface.setAlphaF(0.82F);
    }
    painter.setPen(m_context.increasedContrast
                       ? QPen(FilmTheme::resolvedColor(FilmTone::primary, appearance, true), 1.5)
                       : QPen(FilmTheme::resolvedColor(FilmTone::border, appearance, false), 1));
    painter.setBrush(surface);
    painter.drawRoundedRect(box, 28, 28);
    QColor wash = tint;
    // The second pass lays the tint over the same shape without a pen. An opacity of 0.06 keeps it
    // faint, and it is painted with increased contrast too; without a step the accent colour is
    // used.
    wash.setAlphaF(0.06F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(wash);
    painter.drawRoundedRect(box, 28, 28);
}
