#pragma once

class QAbstractButton;
class QDateEdit;
class QLabel;
class ScheduleModel;

/// The fields of the pause being planned as both layouts show them: its first and last day, the button
/// that plans it and the message that answers, bound to the schedule's pause editing.
namespace PauseDateFields {

/// Sends each date's edits and the plan button's click to the pause being edited.
void bind(ScheduleModel& model, QDateEdit& first, QDateEdit& last, QAbstractButton& plan);

/// Shows the pause being edited and the last answer to planning it, without sending the dates back.
void show(ScheduleModel& model, QDateEdit& first, QDateEdit& last, QLabel& message);

}  // namespace PauseDateFields
