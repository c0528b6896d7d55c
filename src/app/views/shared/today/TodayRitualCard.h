#pragma once

#include <QString>
#include <QWidget>

class DisablePanel;
class QAbstractButton;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SwitchButton;
class SymbolLine;
class ToneLabel;
class TodayModel;

/// The large card at the head of the Today page: the morning ritual's start time and name, the switch, where
/// the lock stands with the time left and a bar, the steps, the disable panel and the card's actions. It
/// shows the page's model and forwards every press to it.
class TodayRitualCard final : public QWidget
{
    Q_OBJECT

public:
    /// Forwards the card's switch and buttons to `model`, in either layout.
    static void forwardActions(TodayModel& model,
                               QAbstractButton& toggle,
                               QAbstractButton& relock,
                               QAbstractButton& preview,
                               QAbstractButton& edit,
                               QAbstractButton& templates);
    /// Puts in `box` the stored steps of `model` with today's state, or the empty state that leads to the
    /// templates, in place of `steps`; only when what they show changed since `shown`.
    static void
    syncSteps(TodayModel& model, QVBoxLayout& box, QWidget*& steps, QString& shown, QWidget* parent);

    TodayRitualCard(TodayModel& model, QWidget* parent = nullptr);

    void sync();

    SwitchButton& switchButton() { return *m_switch; }

    ToneLabel& lockTime() { return *m_lockTime; }

    ToneLabel& ritualName() { return *m_name; }

    ToneLabel& remaining() { return *m_remaining; }

    double progress() const;

    QWidget& disablePanel();

    QLineEdit& codeField();

    ToneLabel& disableLine() { return *m_disableLine; }

    QPushButton& disableButton();

    QPushButton& relockButton() { return *m_relock; }

    QPushButton& previewButton() { return *m_preview; }

    QPushButton& editButton() { return *m_edit; }

    QPushButton& templatesButton() { return *m_templates; }

    /// The list of steps, or the empty state when the ritual has none.
    QWidget* steps() const { return m_steps; }

private:
    void syncSteps();

    TodayModel& m_model;
    SwitchButton* m_switch = nullptr;
    ToneLabel* m_lockTime = nullptr;
    ToneLabel* m_name = nullptr;
    SymbolLine* m_commitment = nullptr;
    SymbolLine* m_headline = nullptr;
    ToneLabel* m_remaining = nullptr;
    ToneLabel* m_detail = nullptr;
    QWidget* m_bar = nullptr;
    QVBoxLayout* m_stepsBox = nullptr;
    QWidget* m_steps = nullptr;
    QString m_stepsShown;
    DisablePanel* m_disablePanel = nullptr;
    ToneLabel* m_disableLine = nullptr;
    QPushButton* m_relock = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_templates = nullptr;
};
