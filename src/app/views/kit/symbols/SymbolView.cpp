#include "app/views/kit/symbols/SymbolView.h"

#include <QPainter>

#include "app/views/kit/symbols/Symbols.h"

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
    const double side = width() * m_scale;
    Symbols::paint(painter,
                   m_symbol,
                   QRectF(QPointF(width() / 2.0 - side / 2, height() / 2.0 - side / 2), QSizeF(side, side)),
                   color);
}
