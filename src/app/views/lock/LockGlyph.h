#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

/// The few symbols the lock screen's frame shows beside its texts, drawn as simple vector glyphs.
class LockGlyph final : public QWidget
{
    Q_OBJECT

public:
    /// `symbol`: "flame", "flame.fill", "checkmark.circle", "checkmark.circle.fill", "info.circle", "pencil",
    /// "arrow.clockwise", "exclamationmark.triangle", "exclamationmark.circle", "pause.circle"; anything else
    /// is a dot. An invalid colour follows the text colour.
    LockGlyph(QString symbol, int size, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    void setScale(double scale);

    static void paint(QPainter& painter, const QRectF& box, const QString& symbol, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    double m_scale = 1;
};
