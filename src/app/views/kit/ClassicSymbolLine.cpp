/*
 * Sets a symbol before a wrapped text and keeps both in the same palette role. The label follows
 * the palette by itself, while the symbol is a pixmap with its colour baked in, so a new symbol,
 * role or palette each has to go through `paintSymbol`.
 */
#include "app/views/kit/ClassicSymbolLine.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "app/views/kit/symbols/Symbols.h"

namespace {

constexpr int classicSymbolSize = 16;

}  // namespace

ClassicSymbolLine::ClassicSymbolLine(const QString& symbol, const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
{
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(classicSymbolSize, classicSymbolSize);
    m_text = new QLabel(text, this);
    m_text->setWordWrap(true);
    line->addWidget(m_icon, 0, Qt::AlignTop);
    line->addWidget(m_text, 1);
    paintSymbol();
}

// The same symbol again costs nothing, so callers may set it at every refresh.
void ClassicSymbolLine::setSymbol(const QString& symbol)
{
    if (symbol != m_symbol) {
        m_symbol = symbol;
        paintSymbol();
    }
}

void ClassicSymbolLine::setRole(QPalette::ColorRole role)
{
    m_role = role;
    // The label resolves the role on its own; the pixmap must be drawn again to match it.
    m_text->setForegroundRole(role);
    paintSymbol();
}

void ClassicSymbolLine::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        paintSymbol();
    }
}

void ClassicSymbolLine::paintSymbol()
{
    m_icon->setPixmap(
        Symbols::pixmap(m_symbol, classicSymbolSize, palette().color(m_role), devicePixelRatioF()));
}
