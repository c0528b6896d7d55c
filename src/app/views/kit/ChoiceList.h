#pragma once

#include <vector>

#include <QComboBox>
#include <QVariant>

/// A list of choices shown from a model's values.
namespace ChoiceList {

/// Shows `choices` (each with a `label` and a `value`) in `box`, filled again only when they changed, so an
/// open list or the keyboard on it stays.
template <typename Choice>
void fill(QComboBox& box, const std::vector<Choice>& choices)
{
    bool same = box.count() == static_cast<int>(choices.size());
    for (int i = 0; same && i < box.count(); ++i) {
        const Choice& choice = choices[static_cast<std::size_t>(i)];
        same = box.itemText(i) == choice.label && box.itemData(i) == QVariant::fromValue(choice.value);
    }
    if (!same) {
        box.clear();
        for (const Choice& choice : choices) {
            box.addItem(choice.label, choice.value);
        }
    }
}

/// `fill`, with `selected` chosen.
template <typename Choice>
void show(QComboBox& box, const std::vector<Choice>& choices, qint64 selected)
{
    fill(box, choices);
    box.setCurrentIndex(box.findData(selected));
}

}  // namespace ChoiceList
