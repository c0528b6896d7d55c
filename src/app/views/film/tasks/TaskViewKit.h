#pragma once

#include <functional>

#include <QString>

#include "app/views/kit/PageKit.h"

class AccessibilityPrefs;
class QBoxLayout;
class QObject;
class QCheckBox;
class QComboBox;
class QWidget;

/// The few pieces the task connector views are laid out with.
namespace TaskViewKit {

/// A caption in the warning colour.
ToneLabel* warning(const QString& text, const AccessibilityPrefs* prefs, int pixels = 12);

/// A switch with its label before it; the switch is named `name`.
QWidget*
switchRow(const QString& label, const QString& name, QCheckBox** created, const AccessibilityPrefs* prefs);

/// A row of `label` and a menu named `name` (its accessible name is `label`), added to `column`;
/// `chosen` hears the value of the entry the user picks.
QComboBox* pickerRow(QBoxLayout& column,
                     const QString& label,
                     const QString& name,
                     const AccessibilityPrefs* prefs,
                     QObject* context,
                     std::function<void(const QString&)> chosen);

/// Fills `box` with labels and values, selecting `current`, without telling anyone.
template <typename Choices>
void fill(QComboBox& box, const Choices& choices, const QString& current);

}  // namespace TaskViewKit

#include <QComboBox>
#include <QSignalBlocker>

template <typename Choices>
void TaskViewKit::fill(QComboBox& box, const Choices& choices, const QString& current)
{
    const QSignalBlocker blocker(box);
    box.clear();
    for (const auto& choice : choices) {
        box.addItem(choice.label, choice.value);
    }
    box.setCurrentIndex(std::max(0, box.findData(current)));
}
