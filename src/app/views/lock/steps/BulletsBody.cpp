/*
 * Builds one text field per item of a list step and keeps the fields matched with the model's
 * lines. An edit goes to the model as a whole new list, and the model's change signal comes back
 * through `sync`, which refreshes the fields and recounts the written lines for the foot. Return
 * moves down the fields, while the foot's button submits.
 */
#include "app/views/lock/steps/BulletsBody.h"

#include <algorithm>
#include <chrono>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/viewmodels/lock/LockActions.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "core/policy/StepRules.h"
#include "platform/Clock.h"

using namespace std::chrono_literals;

BulletsBody::BulletsBody(
    LockModel& model, LockActions* actions, const Step& step, const StepAreaContext& context, QWidget* parent)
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
        // Object names count from 0 and the visible numbers from 1: the first field is `line0`
        // beside a 1.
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
        // `textEdited` fires for the user's typing but not for `setText`, so the refresh in `sync`
        // doesn't write back to the model in a loop.
        connect(field, &QLineEdit::textEdited, this, [this, position](const QString& text) {
            QStringList lines = m_model.lines();
            // A line past the end first brings the lines before it into being, empty.
            while (lines.size() <= position) {
                lines.append(QString());
            }
            // With no lines yet, typing "a" in the third field stores three lines: two empty ones
            // and "a".
            lines[position] = text;
            m_model.setLines(lines);
        });
        connect(field, &QLineEdit::returnPressed, this, [this, position] {
            // The list of fields is read when Return is pressed, by which time it is complete; in
            // the last field Return moves nowhere.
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
    // A step without items has no first field, and `front()` on an empty vector is undefined.
    if (!m_fields.empty()) {
        context.clock.singleShot(
            300ms, m_fields.front(), [field = m_fields.front()] { StepWidgets::focusUnlessHidden(field); });
    }
}

void BulletsBody::sync()
{
    const QStringList& lines = m_model.lines();
    for (std::size_t position = 0; position < m_fields.size(); ++position) {
        const auto index = static_cast<qsizetype>(position);
        const QString line = index < lines.size() ? lines.at(index) : QString();
        // Setting the same text again would throw the cursor to the end of the line while the user
        // types in its middle.
        if (m_fields[position]->text() != line) {
            m_fields[position]->setText(line);
        }
    }
    const auto total = static_cast<qsizetype>(m_items.size());
    // A line counts from two characters on, surrounding spaces aside: " a " doesn't count, "ok"
    // does.
    const auto written = std::count_if(
        lines.begin(), lines.end(), [](const QString& line) { return line.trimmed().size() > 1; });
    // The model may hold more lines than the step has items, so the count shown is capped: 4
    // written lines for 3 items show as 3.
    m_foot.show(std::min<qsizetype>(total, written), total, written >= total);
}
