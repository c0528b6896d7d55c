#pragma once

#include <QWidget>

class AccessibilityPrefs;
class LanguageChoice;
class QComboBox;
class QPushButton;

/// The language menu and, once a new language was chosen, the offer to restart Zelmar in it. The full form
/// names the menu "Langue" and takes the width offered; the compact form shows a globe before a menu of its
/// natural width and a smaller restart row, for places where space is short.
class LanguagePicker final : public QWidget
{
    Q_OBJECT

public:
    LanguagePicker(LanguageChoice& choice,
                   bool compact,
                   const AccessibilityPrefs* prefs,
                   QWidget* parent = nullptr);

    QComboBox& menu() { return *m_menu; }

    QWidget& restartRow() { return *m_restartRow; }

    QPushButton& restartButton() { return *m_restart; }

private:
    void refresh();

    LanguageChoice& m_choice;
    QComboBox* m_menu = nullptr;
    QWidget* m_restartRow = nullptr;
    QPushButton* m_restart = nullptr;
};
