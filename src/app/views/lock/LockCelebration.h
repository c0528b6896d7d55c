#pragma once

#include <QWidget>

#include "app/views/lock/LockViewKit.h"

class LockCard;
class SymbolView;
class LockModel;
class QLabel;
class QVariantAnimation;

/// The badge of a streak milestone: a disc of the milestone's colour with its number of days.
class LockMilestoneBadge final : public QWidget
{
    Q_OBJECT

public:
    explicit LockMilestoneBadge(QWidget* parent = nullptr);

    void setDays(int days);

    /// Orange up to 6 days, yellow up to 13, teal up to 29, blue up to 59, purple up to 99, pink up to 364,
    /// then a pale blue.
    static QColor color(int days);
    /// "7 jours !".
    static QString label(int days);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_days = 0;
};

/// The card shown for a moment when the last required step is done, before the lock lifts.
class LockCelebration final : public QWidget
{
    Q_OBJECT

public:
    LockCelebration(LockModel& model, const LockViewEnvironment& environment, QWidget* parent = nullptr);

    void sync();

    /// The check mark bounces once as the card comes in.
    void bounce();

    QWidget* badge() const { return m_badgeRow; }

    QLabel* badgeLabel() const { return m_badgeLabel; }

    QLabel* streakLine() const { return m_streak; }

    QLabel* closingLine() const { return m_closing; }

private:
    LockModel& m_model;
    const LockViewEnvironment& m_environment;
    LockCard* m_card = nullptr;
    SymbolView* m_check = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_badgeRow = nullptr;
    LockMilestoneBadge* m_badge = nullptr;
    QLabel* m_badgeLabel = nullptr;
    QLabel* m_streak = nullptr;
    QLabel* m_closing = nullptr;
    QVariantAnimation* m_bounce = nullptr;
};
