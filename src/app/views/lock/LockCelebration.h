#pragma once

#include <QCoreApplication>
#include <QWidget>

#include "app/views/lock/LockViewKit.h"

class LockCard;
class MilestoneBadge;
class SymbolView;
class LockModel;
class QLabel;
class QVariantAnimation;

/// The colour of a streak milestone, for its gem (`MilestoneBadge`) wherever it shows.
class LockMilestoneBadge final
{
public:
    /// Orange up to 6 days, yellow up to 13, teal up to 29, blue up to 59, purple up to 99, pink up to 364,
    /// then a pale blue.
    static QColor color(int days);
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
    MilestoneBadge* m_badge = nullptr;
    int m_badgeDays = 0;
    QLabel* m_badgeLabel = nullptr;
    QLabel* m_streak = nullptr;
    QLabel* m_closing = nullptr;
    QVariantAnimation* m_bounce = nullptr;
};
