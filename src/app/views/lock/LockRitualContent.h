#pragma once

#include <optional>

#include <QUuid>
#include <QWidget>

class QScrollArea;

#include "app/views/lock/LockViewKit.h"

class LockCard;
class LockModel;
class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

/// The thin progress bar of a one-step ritual: one capsule per step, the current one wide.
class LockProgressBar final : public QWidget
{
    Q_OBJECT

public:
    LockProgressBar(LockModel& model, const LockViewEnvironment& environment, QWidget* parent = nullptr);

    void sync();

    QSize sizeHint() const override;

    /// Width of the capsule at `position` as drawn now.
    double capsuleWidth(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LockModel& m_model;
    const LockViewEnvironment& m_environment;
    QVariantAnimation* m_motion = nullptr;
    double m_shown = 0;
    int m_index = 0;
};

/// The ritual column of the card area: title block and status lines, the progress bar or the list of
/// steps, the current step's card and the last message.
class LockRitualContent final : public QWidget
{
    Q_OBJECT

public:
    LockRitualContent(LockModel& model, const LockViewEnvironment& environment, QWidget* parent = nullptr);

    void sync();

    QLabel* title() const { return m_title; }

    QLabel* stepLine() const { return m_stepLine; }

    QLabel* unlockLine() const { return m_unlockLine; }

    QLabel* riskLine() const { return m_risk; }

    QLabel* testLine() const { return m_test; }

    QLabel* whyLine() const { return m_why; }

    QLabel* resumeLine() const { return m_resume; }

    QLabel* messageLine() const { return m_message; }

    LockProgressBar* progress() const { return m_progress; }

    /// The current step's card; hidden when there is no current step.
    LockCard* stepCard() const { return m_stepCard; }

    /// What the step-card builder put in the card.
    QWidget* stepCardContent() const { return m_stepContent; }

    LockCard* stepsList() const { return m_stepsList; }

    /// Tightens the content for a short screen: 0 as designed, 1 closer together, 2 also a shorter writing
    /// field.
    void setTightness(int tightness);

    /// The most height the rows of the steps list take; past it they scroll, the current one in view.
    /// 0: no limit.
    void setListLimit(int height);

    /// The height the rows of the steps list take without a limit.
    int listNaturalHeight() const;

    /// The height that shows the first `rows` rows of the steps list whole, with the list's margins.
    int listHeightForRows(int rows) const;

    QPushButton* retryButton() const { return m_retry; }

private:
    QWidget* row(const QString& symbol, QLabel*& text, const QColor& color, QFont::Weight weight);
    void revealCurrentRow();
    void rebuildStepCard();

    LockModel& m_model;
    const LockViewEnvironment& m_environment;
    QLabel* m_title = nullptr;
    QWidget* m_riskRow = nullptr;
    QLabel* m_risk = nullptr;
    QLabel* m_why = nullptr;
    QLabel* m_stepLine = nullptr;
    QLabel* m_unlockLine = nullptr;
    QLabel* m_test = nullptr;
    QWidget* m_resumeRow = nullptr;
    QLabel* m_resume = nullptr;
    QWidget* m_checkpoint = nullptr;
    QLabel* m_checkpointText = nullptr;
    QPushButton* m_retry = nullptr;
    LockProgressBar* m_progress = nullptr;
    LockCard* m_stepCard = nullptr;
    QVBoxLayout* m_stepCardLayout = nullptr;
    QWidget* m_stepContent = nullptr;
    QLabel* m_fallbackStep = nullptr;
    std::optional<QUuid> m_cardStep;
    LockCard* m_stepsList = nullptr;
    QScrollArea* m_listScroll = nullptr;
    QWidget* m_rows = nullptr;
    QWidget* m_titleBlock = nullptr;
    int m_tightness = 0;
    int m_listLimit = 0;
    QWidget* m_messageRow = nullptr;
    QLabel* m_message = nullptr;
};
