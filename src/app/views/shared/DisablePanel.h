#pragma once

#include <QWidget>

class ActivationController;
class QLabel;
class QLineEdit;
class QPushButton;

/// The emergency-code form that switches the morning ritual off, under the switch of either layout: the code
/// field, a line with the error or the reminder that no pass is spent, and "Annuler" and "Désactiver". It
/// shows the activation controller and forwards to it; each layout gives the line in its own look.
class DisablePanel final : public QWidget
{
    Q_OBJECT

public:
    DisablePanel(ActivationController& activation, QLabel* line, QWidget* parent = nullptr);

    /// Shown while the controller asks for the code, with its code and its line.
    void sync();

    QLineEdit& codeField() { return *m_code; }

    QLabel& line() { return *m_line; }

    QPushButton& disableButton() { return *m_disable; }

    QPushButton& cancelButton() { return *m_cancel; }

private:
    ActivationController& m_activation;
    QLineEdit* m_code = nullptr;
    QLabel* m_line = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_disable = nullptr;
};
