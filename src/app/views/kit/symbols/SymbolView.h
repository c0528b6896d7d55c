#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

/// One symbol of the icon set as a square widget beside a text: a ritual's symbol, a warning, a mark.
class SymbolView final : public QWidget
{
    Q_OBJECT

public:
    /// `symbol`: a name of the symbols table (an unknown one draws the neutral glyph), `size` pixels square,
    /// in `color`; an invalid colour follows the widget's text colour.
    SymbolView(QString symbol, int size, QWidget* parent = nullptr, QColor color = QColor());

    /// A line of `label` after `symbol`, the symbol as tall as the label's text and in its colour.
    static QWidget* beside(const QString& symbol, QLabel* label, QWidget* parent);

    const QString& symbol() const { return m_symbol; }

    void setSymbol(const QString& symbol);
    void setColor(const QColor& color);

    /// The colour set; invalid while the symbol follows the text colour.
    const QColor& color() const { return m_color; }

    /// Draws the symbol at `scale` times the widget's side, centred (a pulse, an entrance).
    void setScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    double m_scale = 1;
};
