/*
 * Adds an Édition menu whose four entries call an editing slot by name on the focused widget.
 */
#include "app/views/window/PreviewMenus.h"

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

void PreviewMenus::addEditMenu(QMenuBar& bar, QObject* context)
{
    QMenu* edit = bar.addMenu(QStringLiteral("Édition"));

    const struct
    {
        const char* title;
        const char* slot;
        Qt::Key key;
    } editing[] = {
        {"Couper", "cut", Qt::Key_X},
        {"Copier", "copy", Qt::Key_C},
        {"Coller", "paste", Qt::Key_V},
        {"Tout sélectionner", "selectAll", Qt::Key_A},
    };

    for (const auto& item : editing) {
        // The focused widget is looked up at each trigger, not when the menu is built, so one menu
        // serves fields made later; without a focused widget the entry does nothing.
        edit->addAction(
            QString::fromUtf8(item.title), QKeySequence(Qt::CTRL | item.key), context, [slot = item.slot] {
                if (QWidget* focus = QApplication::focusWidget()) {
                    QMetaObject::invokeMethod(focus, slot);
                }
            });
    }
}
