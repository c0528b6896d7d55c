#pragma once

#include <QString>
#include <QWidget>

class DisablePanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ProgressCapsule;
class SymbolView;
class TodayModel;

/// The status card of the classic Today page, in the desktop's own look: the morning ritual's name and
/// schedule with its switch, where the day stands with its bar, the steps, the code form that switches the
/// ritual off, and the card's actions. It shows its `TodayModel` and forwards every press.
class ClassicTodayCard final : public QWidget
{
    Q_OBJECT

public:
    explicit ClassicTodayCard(TodayModel& model, QWidget* parent = nullptr);

    /// Re-reads the model.
    void sync();

    QLabel& title() { return *m_title; }

    /// The commitment's end, or the stored start time when it is not midnight.
    QLabel& subtitle() { return *m_subtitle; }

    QCheckBox& switchButton() { return *m_switch; }

    QLabel& headline() { return *m_headline; }

    QLabel& remaining() { return *m_remaining; }

    QLabel& detail() { return *m_detail; }

    double progress() const;

    /// The step list or its empty state.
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
    /// The colours of the form's line and field, from the palette and the error.
    void tint();

    TodayModel& m_model;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    QCheckBox* m_switch = nullptr;
    SymbolView* m_headlineSymbol = nullptr;
    QLabel* m_headline = nullptr;
    QLabel* m_remaining = nullptr;
    QLabel* m_detail = nullptr;
    ProgressCapsule* m_bar = nullptr;
    QVBoxLayout* m_stepsBox = nullptr;
    QWidget* m_steps = nullptr;
    QString m_stepsShown;
    DisablePanel* m_disablePanel = nullptr;
    QLabel* m_disableLine = nullptr;
    bool m_disableError = false;
    QPushButton* m_relock = nullptr;
    QPushButton* m_preview = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_templates = nullptr;
};
