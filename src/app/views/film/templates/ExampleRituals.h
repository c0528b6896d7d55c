#pragma once

#include <QWidget>

class AccessibilityPrefs;
class MainModel;
class QPushButton;

/// Three worked examples of a fuller set-up, each a card with a fixed illustration and a button that hands
/// a new proposal of its recipe to the window, which then opens the import sheet. Opening one changes no
/// setting.
class ExampleRituals final : public QWidget
{
    Q_OBJECT

public:
    ExampleRituals(MainModel& model, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    /// "Prévisualiser ce modèle" of card `index` (0 morning, 1 evening, 2 LifeOS).
    QPushButton& previewButton(int index) { return *m_buttons[index]; }

private:
    QPushButton* m_buttons[3] = {nullptr, nullptr, nullptr};
};
