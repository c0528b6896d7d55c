/*
 * Connects filter fields owned by the caller to the model in `bind` and copies the model's values
 * back in `show`. `bind` comes first and runs once: `show` finds the period by the data `bind`
 * stores with each item, and a second `bind` would list the periods twice.
 */
#include "app/views/shared/journal/JournalFilterFields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/viewmodels/pages/journal/JournalModel.h"

namespace JournalFilterFields {

void bind(JournalModel& model, QLineEdit& search, QComboBox& period, QDateEdit& from, QDateEdit& until)
{
    QObject::connect(&search, &QLineEdit::textEdited, &model, &JournalModel::setQuery);
    for (const auto& [choice, label] : JournalModel::periods()) {
        period.addItem(label, static_cast<int>(choice));
    }
    QComboBox* picker = &period;
    QObject::connect(&period, &QComboBox::activated, &model, [&model, picker](int index) {
        model.setPeriod(static_cast<JournalModel::Period>(picker->itemData(index).toInt()));
    });
    QObject::connect(&from, &QDateEdit::dateChanged, &model, &JournalModel::setFrom);
    QObject::connect(&until, &QDateEdit::dateChanged, &model, &JournalModel::setUntil);
}

void show(const JournalModel& model, QLineEdit& search, QComboBox& period, QDateEdit& from, QDateEdit& until)
{
    // Setting the text moves the cursor to the end, so an equal text is left alone and typing in
    // the middle of a word is not disturbed.
    if (search.text() != model.query()) {
        search.setText(model.query());
    }
    // Unlike `textEdited`, `dateChanged` is also sent for changes made by code, so the fields stay
    // silent until this function returns.
    const QSignalBlocker periodBlocker(&period);
    const QSignalBlocker fromBlocker(&from);
    const QSignalBlocker untilBlocker(&until);
    period.setCurrentIndex(period.findData(static_cast<int>(model.period())));
    from.setDate(model.from());
    until.setDate(model.until());
}

}  // namespace JournalFilterFields
