/*
 * Puts a masked code field and two buttons in front of the activation controller, which holds the
 * code and decides whether the panel shows. Typing, Return and clicks are forwarded to it, and
 * `sync` copies its state back into the widgets. Nothing here listens to the controller, so the
 * host calls `sync` after a change.
 */
#include "app/views/shared/DisablePanel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/shared/ActivationController.h"

DisablePanel::DisablePanel(ActivationController& activation, QLabel* line, QWidget* parent)
    : QWidget(parent)
    , m_activation(activation)
    , m_line(line)
{
    // The texts keep the film card's translations, one for both layouts.
    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->setSpacing(8);
    m_code = new QLineEdit(this);
    m_code->setEchoMode(QLineEdit::Password);
    m_code->setPlaceholderText(QCoreApplication::translate("TodayStatusCard", "Requis pour désactiver"));
    m_code->setAccessibleName(QCoreApplication::translate("TodayStatusCard", "Code de secours"));
    panel->addWidget(m_code);
    auto* row = new QHBoxLayout;
    // The caller makes the line, which must not be null; from here the panel is its parent and
    // deletes it.
    m_line->setParent(this);
    m_line->setWordWrap(true);
    row->addWidget(m_line, 1);
    m_cancel = new QPushButton(QCoreApplication::translate("TodayStatusCard", "Annuler"), this);
    m_disable = new QPushButton(QCoreApplication::translate("TodayStatusCard", "Désactiver"), this);
    row->addWidget(m_cancel);
    row->addWidget(m_disable);
    panel->addLayout(row);

    // `textEdited` fires for the user's typing and not for `setText`, so the code written by
    // `sync` is not sent back.
    connect(m_code, &QLineEdit::textEdited, &activation, &ActivationController::setDisableCode);
    connect(m_code, &QLineEdit::returnPressed, &activation, &ActivationController::confirmDisable);
    connect(m_disable, &QPushButton::clicked, &activation, &ActivationController::confirmDisable);
    connect(m_cancel, &QPushButton::clicked, &activation, &ActivationController::cancelDisable);
}

void DisablePanel::sync()
{
    setVisible(m_activation.disablePanelShown());
    // `setText` moves the cursor to the end, so rewriting an equal code would disturb someone
    // correcting its middle.
    if (m_code->text() != m_activation.disableCode()) {
        m_code->setText(m_activation.disableCode());
    }
    m_line->setText(m_activation.disableLine());
}
