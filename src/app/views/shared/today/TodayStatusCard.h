#pragma once

#include <QString>
#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class DisablePanel;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ProgressCapsule;
class SymbolLine;
class SymbolView;
class ToneLabel;
class TodayModel;

/// The status card at the head of the Today page, in the look of the window's layout: the morning ritual's
/// name with its switch, where the lock stands with the time left and a bar, the steps, the code form that
/// switches the ritual off, and the card's actions. The film look leads with the lock's start time as a large
/// clock and the commitment's line; the classic look names the ritual in the desktop's own style with the
/// commitment's end or the start time under it. It shows its `TodayModel` and forwards every press.
class TodayStatusCard final : public QWidget
{
    Q_OBJECT

public:
    TodayStatusCard(TodayModel& model, WindowStyle look, QWidget* parent = nullptr);

    /// Re-reads the model.
    void sync();

    QAbstractButton& switchButton() { return *m_switch; }

    QLabel& ritualName() { return *m_name; }

    /// The film look's clock; null in the classic look.
    QLabel* lockTime() const { return m_lockTime; }

    /// The classic look's line under the name: the commitment's end, or the stored start time when it is not
    /// midnight; null in the film look.
    QLabel* subtitle() const { return m_subtitle; }

    QLabel& headline() { return *m_headline; }

    QLabel& remaining() { return *m_remaining; }

    QLabel& detail() { return *m_detail; }

    double progress() const;

    /// The step list, or the empty state that leads to the templates when the ritual has none.
    QWidget* steps() const { return m_steps; }

    QWidget& disablePanel();

    QLineEdit& codeField();

    QLabel& disableLine() { return *m_disableLine; }

    QPushButton& disableButton();

    QPushButton& cancelButton();

    QPushButton& relockButton() { return *m_relock; }

    QPushButton& previewButton() { return *m_preview; }

    QPushButton& editButton() { return *m_edit; }

    QPushButton& templatesButton() { return *m_templates; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildFilmHeader(QVBoxLayout& column);
    void buildClassicHeader(QVBoxLayout& column);
    void buildState(QVBoxLayout& column);
    void buildActions(QVBoxLayout& column);
    void syncSteps();
    /// The classic look's colours of the form's line and field, from the palette and the error.
    void tint();

    TodayModel& m_model;
    WindowStyle m_look;
    QAbstractButton* m_switch = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_lockTime = nullptr;
    SymbolLine* m_commitment = nullptr;
    QLabel* m_subtitle = nullptr;
    SymbolLine* m_filmHeadline = nullptr;
    SymbolView* m_headlineSymbol = nullptr;
    QLabel* m_headline = nullptr;
    QLabel* m_remaining = nullptr;
    QLabel* m_detail = nullptr;
    ProgressCapsule* m_bar = nullptr;
    QVBoxLayout* m_stepsBox = nullptr;
    QWidget* m_steps = nullptr;
    QString m_stepsShown;
    DisablePanel* m_disablePanel = nullptr;
    ToneLabel* m_filmDisableLine = nullptr;
    QLabel* m_disableLine = nullptr;
    bool m_disableError = false;
    QPushButton* m_relock = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_templates = nullptr;
};
