#pragma once

#include <vector>

#include <QComboBox>

/// A list of choices shown from a model's values.
namespace ChoiceList {

/// Shows `choices` (each with a `label` and a `value`) in `box` with `selected` chosen; the list is filled
/// again only when it changed, so an open list or the keyboard on it stays.
template <typename Choice>
void show(QComboBox& box, const std::vector<Choice>& choices, qint64 selected)
{
    bool same = box.count() == static_cast<int>(choices.size());
    for (int i = 0; same && i < box.count(); ++i) {
        const Choice& choice = choices[static_cast<std::size_t>(i)];
        same = box.itemText(i) == choice.label && box.itemData(i).toLongLong() == choice.value;
    }
    if (!same) {
        box.clear();
        for (const Choice& choice : choices) {
            box.addItem(choice.label, choice.value);
        }
    }
    box.setCurrentIndex(box.findData(selected));
}

}  // namespace ChoiceList
