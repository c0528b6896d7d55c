/*
 * Builds the small rows and captions shared by the task connector views. Each function creates its
 * widgets and returns the one the caller needs, leaving state and refreshing to that caller.
 */
#include "app/views/film/tasks/TaskViewKit.h"

#include <QBoxLayout>
#include <QHBoxLayout>

#include "app/views/kit/FlowControls.h"

namespace TaskViewKit {

ToneLabel* warning(const QString& text, const AccessibilityPrefs* prefs, int pixels)
{
    ToneLabel* label = PageKit::wrapped(text, pixels, FilmTone::primary, prefs);
    label->setInk(PageKit::Ink::warning);
    return label;
}

// Returns the row, which has no parent until the caller places it, and hands the switch back
// through `created`, which must not be null. The label is also given to the switch itself.
QWidget*
switchRow(const QString& label, const QString& name, QCheckBox** created, const AccessibilityPrefs* prefs)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    line->addWidget(PageKit::wrapped(label, 14, FilmTone::primary, prefs), 1);
    auto* toggle = new SwitchButton(label, prefs);
    toggle->setObjectName(name);
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    *created = toggle;
    return row;
}

}  // namespace TaskViewKit

QComboBox* TaskViewKit::pickerRow(QBoxLayout& column,
                                  const QString& label,
                                  const QString& name,
                                  const AccessibilityPrefs* prefs,
                                  QObject* context,
                                  std::function<void(const QString&)> chosen)
{
    auto* row = new QHBoxLayout;
    row->addWidget(PageKit::wrapped(label, 14, FilmTone::primary, prefs));
    auto* picker = new QComboBox;
    picker->setObjectName(name);
    picker->setAccessibleName(label);
    // The callback is moved into the connection, so it lives as long as that does. It ends with
    // either the picker or `context`, whichever is destroyed first.
    QObject::connect(picker, &QComboBox::activated, context, [picker, chosen = std::move(chosen)](int index) {
        chosen(picker->itemData(index).toString());
    });
    row->addWidget(picker, 1);
    column.addLayout(row);
    return picker;
}
