#pragma once

#include <QWidget>

/// A streak milestone as a cut gem in its colour once earned; a faint outline with a padlock before.
class MilestoneBadge final : public QWidget
{
    Q_OBJECT

public:
    MilestoneBadge(int days, bool earned, qreal size, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    /// The gem's frame inside a badge of side `size`: as wide as the badge, 0.9 of it high, centred.
    static QRectF gemRect(qreal size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_days;
    bool m_earned;
    qreal m_size;
};
