/*
 * Paints one symbol in a square of fixed size. The setters only store a value and schedule a
 * repaint; colour and scale are worked out while painting, so an unset colour follows the palette
 * and a scale never disturbs the layout around the widget.
 */
#include "app/views/kit/symbols/SymbolView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "app/views/kit/symbols/Symbols.h"

// The returned line takes over `label` as its child. The symbol's side is read from the label's
// font once, here, so a later font change does not resize it.
QWidget* SymbolView::beside(const QString& symbol, QLabel* label, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    label->setParent(line);
    row->addWidget(new SymbolView(symbol, label->fontMetrics().height(), line));
    row->addWidget(label, 1);
    return line;
}

SymbolView::SymbolView(QString symbol, int size, QWidget* parent, QColor color)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_color(std::move(color))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    // Decoration: the text beside it says what it means.
    setAccessibleName(QString());
}

void SymbolView::setSymbol(const QString& symbol)
{
    if (symbol != m_symbol) {
        m_symbol = symbol;
        update();
    }
}

void SymbolView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void SymbolView::setScale(double scale)
{
    m_scale = scale;
    update();
}

void SymbolView::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    const QColor color = m_color.isValid() ? m_color : palette().color(foregroundRole());
    // At width 20 and scale 0.5 the side is 10 and the corner 5, which keeps the symbol centred.
    const double side = width() * m_scale;
    Symbols::paint(painter,
                   m_symbol,
                   QRectF(QPointF(width() / 2.0 - side / 2, height() / 2.0 - side / 2), QSizeF(side, side)),
                   color);
}
