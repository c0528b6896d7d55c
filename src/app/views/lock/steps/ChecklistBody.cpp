/*
 * Shows a checklist step as a column of checkboxes that reflect the model's set of ticked
 * positions and its keyboard position. Clicks write to the model, and the model's signals refresh
 * the rows and the foot, so a change made through the lock actions appears in the same way. Keys
 * that reach a row pass through the event filter, which offers them to the actions first and falls
 * back to the validate button for a plain Return.
 */
#include "app/views/lock/steps/ChecklistBody.h"

#include <chrono>
#include <set>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include "app/lock/LockController.h"
#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "core/policy/StepRules.h"
#include "platform/Clock.h"

using namespace std::chrono_literals;

/// A checklist line: a checkbox with the ring of the keyboard's position.
class ChecklistRow final : public QCheckBox
{
public:
    ChecklistRow(const QString& text, QColor accent, QWidget* parent)
        : QCheckBox(text, parent)
        , m_accent(std::move(accent))
    {
        setContentsMargins(6, 8, 6, 8);
        // The 16 pixels are the 8-pixel margins above and below the text.
        setMinimumHeight(fontMetrics().height() + 16);
    }

    void setRing(bool ring)
    {
        // `sync` calls this for every row on each change, so only the rows whose ring really
        // changes are repainted.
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
        QStyleOptionButton label = option;
        // The label control draws in the rectangle it is given, so a copy of the option is
        // narrowed to the contents; the original is still needed to locate the indicator.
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
            // The tick's points are fractions of the box and scale with the style's indicator: in
            // a box 16 pixels wide and high it starts 3.84 across and 8.32 down.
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
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }

private:
    QColor m_accent;
    bool m_ring = false;
};

ChecklistBody::ChecklistBody(
    LockModel& model, LockActions* actions, const Step& step, const StepAreaContext& context, QWidget* parent)
    : StepBody(parent)
    , m_model(model)
    , m_actions(actions)
{
    const QStringList items = StepRules::checklistItems(step);
    QVBoxLayout* layout = column();
    layout->addWidget(
        StepWidgets::secondaryLabel(tr("Flèches haut/bas et Espace : cocher. Entrée : valider."), 12, this));
    auto* rows = new QVBoxLayout();
    rows->setSpacing(4);
    for (qsizetype position = 0; position < items.size(); ++position) {
        auto* row = new ChecklistRow(items.at(position), context.palette.accent, this);
        row->setObjectName(QStringLiteral("item%1").arg(position));
        // The filter sees a row's keys before the checkbox does, so a key it consumes never
        // toggles the box by itself.
        row->installEventFilter(this);
        // `clicked` comes from the user, not from `setChecked`, so the refresh in `sync` can't
        // feed back into the model.
        connect(row, &QCheckBox::clicked, this, [this, position](bool on) {
            // Moving the position can run `sync` while the set still lacks this click, which puts
            // the row back to its old state for a moment. The user's choice survives in `on`, and
            // storing the new set below restores it.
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
    // `sync` compares against this total, so it must be set before the first call below.
    m_total = static_cast<int>(items.size());

    connect(&m_model, &LockModel::checkedChanged, this, [this] { sync(); });
    // The ring is redrawn first, then the keyboard focus follows it; the focus may stay elsewhere
    // if the user is typing.
    connect(&m_model, &LockModel::checklistFocusIndexChanged, this, [this] {
        sync();
        followFocus();
    });
    sync();
    context.clock.singleShot(300ms, this, [this] { followFocus(); });
}

void ChecklistBody::sync()
{
    const std::set<qint64>& checked = m_model.checked();
    for (std::size_t position = 0; position < m_rows.size(); ++position) {
        m_rows[position]->setChecked(checked.contains(static_cast<qint64>(position)));
        m_rows[position]->setRing(m_model.checklistFocusIndex() == static_cast<int>(position));
    }
    // The whole set is counted: 2 ticks of 3 leave the step incomplete, and a list without items
    // is complete at once, as 0 >= 0.
    const auto ticked = static_cast<qint64>(checked.size());
    m_foot.show(ticked, m_total, ticked >= m_total);
}

bool ChecklistBody::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends a ShortcutOverride before the key press itself; accepting it makes the key arrive
    // as an ordinary press instead of firing a shortcut.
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
    // The actions come before the Return fallback below, so a key they take doesn't also click the
    // button.
    if (m_actions && m_actions->checklistKey(key)) {
        return true;
    }
    if ((keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) && ownKey(*keyEvent)) {
        // Nobody took Return: it is still the validate button's default action.
        if (m_foot.button->isEnabled() && !m_model.showEmergency()) {
            m_foot.button->click();
        }
        // Return is consumed even when the button is disabled or the emergency view is open, so it
        // goes no further than this row.
        return true;
    }
    // A key nobody took goes on to the checkbox, where a leftover Space still toggles the row
    // through Qt's own handling.
    return false;
}

bool ChecklistBody::ownKey(const QKeyEvent& event)
{
    // Enter on the numeric pad carries the keypad modifier and must still count as plain;
    // Shift+Return or Ctrl+Space doesn't.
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

void ChecklistBody::followFocus()
{
    const int index = m_model.checklistFocusIndex();
    // An index outside the rows, such as -1, leaves the focus where it is.
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        return;
    }
    // Never take the keyboard from a field where the user types (the emergency code, the password).
    QWidget* focused = QApplication::focusWidget();
    const bool typing = qobject_cast<QLineEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused);
    // Only a text field outside this body holds the focus back; with no focused widget both casts
    // give null and the row takes it.
    if (typing && !isAncestorOf(focused)) {
        return;
    }
    m_rows[static_cast<std::size_t>(index)]->setFocus(Qt::OtherFocusReason);
}
