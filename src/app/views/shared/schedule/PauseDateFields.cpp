/*
 * Ties two date fields, a button and a message label to the schedule's pause editing, which holds
 * the dates: bind carries the user's edits to it, and show writes its values back into the
 * widgets.
 */
#include "app/views/shared/schedule/PauseDateFields.h"

#include <optional>

#include <QAbstractButton>
#include <QDateEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QString>

#include "app/viewmodels/pages/schedule/PauseEditing.h"
#include "app/viewmodels/pages/schedule/ScheduleModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"

namespace PauseDateFields {

void bind(ScheduleModel& model, QDateEdit& first, QDateEdit& last, QAbstractButton& plan)
{
    PauseEditing& pauses = model.pauseEditing();
    QObject::connect(&first, &QDateEdit::dateChanged, &pauses, &PauseEditing::setFirstDay);
    QObject::connect(&last, &QDateEdit::dateChanged, &pauses, &PauseEditing::setLastDay);
    QObject::connect(&plan, &QAbstractButton::clicked, &pauses, &PauseEditing::plan);
}

void show(ScheduleModel& model, QDateEdit& first, QDateEdit& last, QLabel& message)
{
    const PauseEditing& pauses = model.pauseEditing();
    {
        // The blockers last until the end of this block. Without them setDate would emit
        // dateChanged, and the connections made in bind would send the model's own dates back to
        // it as edits.
        const QSignalBlocker firstBlocker(&first);
        const QSignalBlocker lastBlocker(&last);
        first.setDate(pauses.firstDay());
        last.setDate(pauses.lastDay());
    }
    const std::optional<QString>& answer = model.context().model.vacationPause().pauseMessage();
    message.setText(answer.value_or(QString()));
    message.setVisible(answer.has_value());
}

}  // namespace PauseDateFields
