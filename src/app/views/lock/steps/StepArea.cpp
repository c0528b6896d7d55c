/*
 * Builds the widgets of the step area and hands them back as plain QWidget pointers, so callers
 * need not know the concrete classes. makeStepArea stacks what the other three functions return;
 * each piece gets an object name by which it can be found. Ownership goes to the Qt parent passed
 * in.
 */
#include "app/views/lock/steps/StepArea.h"

#include <QVBoxLayout>

#include "app/views/lock/steps/StepCard.h"
#include "app/views/lock/steps/StepFooter.h"
#include "app/views/lock/steps/StepsList.h"

QWidget* makeStepCard(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent)
{
    auto* card = new StepCard(model, actions, context, parent);
    card->setObjectName(QStringLiteral("stepCard"));
    return card;
}

QWidget* makeStepsList(LockModel& model, const StepAreaContext& context, QWidget* parent)
{
    auto* list = new StepsList(model, context, parent);
    list->setObjectName(QStringLiteral("stepsList"));
    return list;
}

QWidget*
makeStepFooter(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent)
{
    auto* footer = new StepFooter(model, actions, context, parent);
    footer->setObjectName(QStringLiteral("stepFooter"));
    return footer;
}

QWidget* makeStepArea(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("stepArea"));
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(makeStepCard(model, actions, context, area));
    layout->addWidget(makeStepsList(model, context, area));
    layout->addWidget(makeStepFooter(model, actions, context, area));
    // The stretch takes the spare height, so the card, the list and the footer stay together at
    // the top.
    layout->addStretch();
    return area;
}
