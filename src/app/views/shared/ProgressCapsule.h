#pragma once

#include <QColor>
#include <QWidget>

/// A capsule filled from the left to a share, in a colour, over a faint track.
class ProgressCapsule final : public QWidget
{
    Q_OBJECT

public:
    ProgressCapsule(double share, QColor color, int height, QWidget* parent = nullptr);

    /// `share` is limited to 0 … 1.
    void set(double share, const QColor& color);

    double share() const { return m_share; }

    const QColor& color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_share = 0;
    QColor m_color;
};
