#pragma once

class JournalModel;
class QComboBox;
class QDateEdit;
class QLineEdit;

/// The journal's filter fields as both layouts show them: the search, the period picker and the two dates
/// of a chosen period, bound to the journal's model.
namespace JournalFilterFields {

/// Fills the period picker and sends each field's edits to `model`.
void bind(JournalModel& model, QLineEdit& search, QComboBox& period, QDateEdit& from, QDateEdit& until);

/// Shows the filters `model` holds, without sending them back.
void show(const JournalModel& model, QLineEdit& search, QComboBox& period, QDateEdit& from, QDateEdit& until);

}  // namespace JournalFilterFields
