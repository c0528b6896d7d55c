#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

/// What a person sees of `root`: each widget shown under it, in the order they were made, with its text and
/// whether it is checked and enabled. Two views of the same state read the same, whatever their size: the
/// scroll bars, which come and go with it, are left out.
inline QStringList viewState(const QWidget& root)
{
    QStringList state;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&root) || qobject_cast<const QScrollBar*>(widget) != nullptr
            || widget->objectName() == QLatin1String("qt_scrollarea_vcontainer")
            || widget->objectName() == QLatin1String("qt_scrollarea_hcontainer")) {
            continue;
        }
        QString line = QString::fromLatin1(widget->metaObject()->className());
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            line += QLatin1Char(' ') + label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            line += QLatin1Char(' ') + button->text()
                    + (button->isChecked() ? QStringLiteral(" [x]") : QString());
        }
        if (!widget->isEnabled()) {
            line += QStringLiteral(" (off)");
        }
        state << line;
    }
    return state;
}

/// Hides the first text shown under `content`, as a view's own state would (a card put away, a note closed)
/// with nothing kept in any model.
inline void putAwayAText(QWidget& content)
{
    for (QLabel* label : content.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&content) && !label->text().isEmpty()) {
            label->hide();
            return;
        }
    }
}
