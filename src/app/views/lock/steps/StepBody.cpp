/*
 * Holds what the step bodies share: a column without margins, a foot with a count and a validating
 * button, and a helper for label colours. A body makes the count with countLabel, passes it to
 * addValidateFoot, keeps the returned pair and calls show on it when its content changes.
 */
#include "app/views/lock/steps/StepBody.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/lock/LockActions.h"
#include "app/views/lock/steps/StepWidgets.h"

StepBody::StepBody(QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(20);
}

void StepBody::ValidateFoot::show(qint64 done, qint64 total, bool enough) const
{
    count->setText(QStringLiteral("%1 / %2").arg(done).arg(total));
    // Assistive tools get words instead of a slash: 3 of 5 is shown as "3 / 5" and named "3 sur
    // 5".
    count->setAccessibleName(QWidget::tr("%1 sur %2").arg(done).arg(total));
    // The caller decides what is enough; it is not derived here from `done` and `total`.
    button->setEnabled(enough);
}

QLabel* StepBody::countLabel(QWidget* parent)
{
    auto* label = StepWidgets::secondaryLabel(QString(), 15, parent);
    label->setWordWrap(false);
    label->setObjectName(QStringLiteral("count"));
    return label;
}

StepBody::ValidateFoot StepBody::addValidateFoot(QBoxLayout* layout,
                                                 QLabel* count,
                                                 const QString& text,
                                                 LockActions* actions,
                                                 void (LockActions::*submit)(),
                                                 QWidget* body)
{
    auto* button = new StepActionButton(text, body);
    button->setObjectName(QStringLiteral("primaryAction"));
    // With `body` as context, the connection ends when the body is destroyed.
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

void StepBody::setTextColor(QLabel* label, const QColor& color)
{
    // Works on a copy of the label's palette, so its other colour roles stay as they were.
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
}
