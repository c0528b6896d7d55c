#pragma once

#include <QWidget>

#include "app/views/lock/LockViewKit.h"

class LockCard;
class LockModel;
class QLabel;
class QMessageBox;
class QPushButton;
class QToolButton;
class QVBoxLayout;

/// The offer to resume a ritual that was interrupted: how far it got, the answers kept, and the two ways
/// on. It only presents; the session carries out the choice.
class LockRecoveryChoice final : public QWidget
{
    Q_OBJECT

public:
    LockRecoveryChoice(LockModel& model, const LockViewEnvironment& environment, QWidget* parent = nullptr);

    void sync();

    QLabel* progressLine() const { return m_progress; }

    QPushButton* continueButton() const { return m_continue; }

    QPushButton* restartButton() const { return m_restart; }

    QToolButton* disclosure() const { return m_disclosure; }

    QWidget* answers() const { return m_answers; }

    /// The restart confirmation while it is shown; null otherwise.
    QMessageBox* confirmation() const { return m_confirmation; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillAnswers();
    void askRestart();

    LockModel& m_model;
    const LockViewEnvironment& m_environment;
    LockCard* m_card = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_explanation = nullptr;
    QLabel* m_progress = nullptr;
    QLabel* m_note = nullptr;
    QToolButton* m_disclosure = nullptr;
    QWidget* m_answers = nullptr;
    QVBoxLayout* m_answersLayout = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_restart = nullptr;
    QMessageBox* m_confirmation = nullptr;
};
