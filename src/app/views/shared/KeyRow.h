#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class KeySection;
class QLabel;
class QPushButton;

/// The line of the program's own key in the look of its window layout: the key, masked until shown, with
/// the button that shows or masks it and "Copier". The film look carries its "Clé" label; the classic form
/// puts it in its label column.
class KeyRow final : public QWidget
{
    Q_OBJECT

public:
    KeyRow(KeySection& keys, WindowStyle look, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    QLabel& masked() const { return *m_masked; }

    QPushButton& showButton() const { return *m_show; }

    /// Shows the key as it is now, masked or not.
    void sync();

private:
    KeySection& m_keys;
    WindowStyle m_look;
    QLabel* m_masked = nullptr;
    QPushButton* m_show = nullptr;
};
