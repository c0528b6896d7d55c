/*
 * Gives the pages their shared building blocks: coloured text and symbols, titled form sections,
 * clickable rows and a grid that fits its columns to its width. Text and symbols take their colour
 * from the first source that applies: a colour set directly, then an ink or the accent, then the
 * tone looked up for the current appearance. A label writes the result into its palette, while a
 * symbol works it out at each painting. The composite widgets build their children once, and later
 * setters change those children in place.
 */
#include "app/views/pages/PageKit.h"

#include <QChildEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/views/film/FilmStyle.h"
#include "app/views/symbols/Symbols.h"

namespace PageKit {

// A tracking of 0 leaves the font's own letter spacing alone; any other value, negative included,
// is added in pixels between letters.
QFont font(int pixels, QFont::Weight weight, qreal tracking)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    if (tracking != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    }
    return font;
}

void paintSymbol(QPainter& painter, QStringView name, const QRectF& box, const QColor& color)
{
    Symbols::paint(painter, name, box, color);
}

// Empties a layout by taking its first item until `takeAt(0)` returns null. A taken item is the
// caller's to delete, and deleting it does not delete the widget it wraps, hence the separate
// `deleteLater`.
void clear(QLayout& layout)
{
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Out of the tree at once, so that a look at the children finds only what stands now; deleted
            // later because it may be the one whose handler runs this.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

QColor ink(Ink ink, Appearance appearance)
{
    const bool dark = appearance == Appearance::dark;
    switch (ink) {
    case Ink::danger:
        return dark ? QColor(0xFF, 0x7B, 0x72) : QColor(0xB4, 0x23, 0x18);
    case Ink::warning:
        return dark ? QColor(0xFF, 0xB3, 0x40) : QColor(0xA8, 0x52, 0x00);
    case Ink::success:
        return dark ? QColor(0x4A, 0xD8, 0x6E) : QColor(0x1B, 0x7F, 0x37);
    }
    // An ink without a case above gives an invalid colour.
    return {};
}

}  // namespace PageKit

ToneLabel::ToneLabel(
    const QString& text, const QFont& font, FilmTone tone, const AccessibilityPrefs* prefs, QWidget* parent)
    : QLabel(text, parent)
    , m_tone(tone)
    , m_prefs(prefs)
{
    setFont(font);
    setWordWrap(true);
    // Left to guess the format, QLabel would render text that looks like markup instead of showing
    // it as typed.
    setTextFormat(Qt::PlainText);
    applyColor();
}

void ToneLabel::setColor(const QColor& color)
{
    // An invalid colour takes the override away again, and the label falls back to its ink or
    // tone.
    m_color = color;
    applyColor();
}

void ToneLabel::setTone(FilmTone tone)
{
    m_tone = tone;
    applyColor();
}

void ToneLabel::setInk(std::optional<PageKit::Ink> ink)
{
    m_ink = ink;
    applyColor();
}

void ToneLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A palette change from outside may have replaced the text roles or altered the look, so the
    // colour is worked out again. The flag skips the change that `applyColor` itself causes, which
    // would otherwise re-enter it.
    if (event->type() == QEvent::PaletteChange && !m_applying) {
        applyColor();
    }
}

void ToneLabel::applyColor()
{
    const FilmLook look = FilmLook::of(*this, m_prefs);
    const QColor color = m_color.isValid() ? m_color
                         : m_ink           ? PageKit::ink(*m_ink, look.appearance)
                                           : look.tone(m_tone);
    QPalette colours = palette();
    // Both roles must already match before the palette is left alone; this spares a needless
    // palette change and repaint.
    if (colours.color(QPalette::WindowText) == color && colours.color(QPalette::Text) == color) {
        return;
    }
    colours.setColor(QPalette::WindowText, color);
    colours.setColor(QPalette::Text, color);
    // Setting the palette sends a palette change of its own.
    m_applying = true;
    setPalette(colours);
    m_applying = false;
}

ToneSymbol::ToneSymbol(
    QString symbol, int side, FilmTone tone, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_tone(tone)
    , m_prefs(prefs)
{
    setFixedSize(side, side);
    // Clicks go through to whatever lies beneath, so a symbol placed on a button does not swallow
    // them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ToneSymbol::setSymbol(const QString& symbol)
{
    if (m_symbol != symbol) {
        m_symbol = symbol;
        update();
    }
}

void ToneSymbol::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ToneSymbol::useAccent()
{
    // Only the choice is stored: the highlight is read from the palette when painting, so a later
    // change of accent is followed. A colour given to `setColor` still wins.
    m_accent = true;
    update();
}

void ToneSymbol::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_color.isValid() ? m_color
                         : m_accent        ? palette().color(QPalette::Highlight)
                                           : FilmLook::of(*this, m_prefs).tone(m_tone);
    PageKit::paintSymbol(painter, m_symbol, QRectF(rect()), color);
}

SymbolLine::SymbolLine(const QString& symbol,
                       const QString& text,
                       const QFont& font,
                       FilmTone tone,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    // The symbol is a square as high as one line of text. Aligned to the top, it stays beside the
    // first line when the label wraps.
    const int side = QFontMetrics(font).height();
    m_symbol = new ToneSymbol(symbol, side, tone, prefs, this);
    m_label = new ToneLabel(text, font, tone, prefs, this);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_label, 1);
    setAccessibleName(text);
}

void SymbolLine::setText(const QString& text)
{
    m_label->setText(text);
    setAccessibleName(text);
}

void SymbolLine::setSymbol(const QString& symbol)
{
    m_symbol->setSymbol(symbol);
}

void SymbolLine::setColor(const QColor& color)
{
    m_symbol->setColor(color);
    m_label->setColor(color);
}

FormSection::FormSection(const QString& header, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const QFont headerFont = PageKit::font(13, QFont::DemiBold);
    m_headerSymbol =
        new ToneSymbol(QString(), QFontMetrics(headerFont).height(), FilmTone::muted, prefs, this);
    m_header = new ToneLabel(header, headerFont, FilmTone::muted, prefs, this);
    // A row with both hidden takes no room, so a section without a header starts with its card.
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(7);
    headerRow->addWidget(m_headerSymbol, 0, Qt::AlignTop);
    headerRow->addWidget(m_header, 1);
    column->addLayout(headerRow);
    showHeader();
    auto* card = new FilmCard(14, 16, prefs, this);
    // The cast is unchecked: it needs `FilmCard` to have a `QVBoxLayout` as its layout. Rows added
    // through `m_body` land inside the card.
    m_body = static_cast<QVBoxLayout*>(card->layout());
    m_body->setSpacing(12);
    column->addWidget(card);
    m_footer = new ToneLabel(QString(), PageKit::font(12), FilmTone::muted, prefs, this);
    m_footer->hide();
    column->addWidget(m_footer);
}

void FormSection::setHeader(const QString& header)
{
    m_header->setText(header);
    showHeader();
}

void FormSection::setHeaderSymbol(const QString& symbol)
{
    m_headerSymbol->setSymbol(symbol);
    showHeader();
}

const QString& FormSection::headerSymbol() const
{
    return m_headerSymbol->symbol();
}

// The header text decides for both widgets: a symbol set without a title stays hidden until
// `setHeader` gives one. Both setters end here, so they may be called in either order.
void FormSection::showHeader()
{
    const bool shown = !m_header->text().isEmpty();
    m_header->setVisible(shown);
    m_headerSymbol->setVisible(shown && !m_headerSymbol->symbol().isEmpty());
}

void FormSection::setFooter(const QString& footer)
{
    m_footer->setText(footer);
    m_footer->setVisible(!footer.isEmpty());
}

ClickableRow::ClickableRow(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(8, 6, 8, 6);
    m_row->setSpacing(12);
}

QSize ClickableRow::sizeHint() const
{
    return m_row->sizeHint();
}

QSize ClickableRow::minimumSizeHint() const
{
    return m_row->minimumSize();
}

void ClickableRow::paintEvent(QPaintEvent*)
{
    if (!underMouse() && !hasFocus() && !isDown()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shade = palette().color(QPalette::WindowText);
    shade.setAlphaF(isDown() ? 0.10F : 0.05F);
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 1.5) : Qt::NoPen);
    painter.setBrush(shade);
    // The outline is 1.5 wide and centred on the rectangle's edge, so 0.75 of it falls outside;
    // the inset of 1 keeps that part within the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

void ClickableRow::childEvent(QChildEvent* event)
{
    QAbstractButton::childEvent(event);
    // The children only show: the row takes every click.
    if (event->added()) {
        if (auto* child = qobject_cast<QWidget*>(event->child())) {
            // The attribute also covers the child's own descendants, so marking direct children is
            // enough.
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
}

AdaptiveGrid::AdaptiveGrid(int minimumWidth, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_minimumWidth(minimumWidth)
    , m_spacing(spacing)
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(spacing);
    m_grid->setAlignment(Qt::AlignTop);
}

void AdaptiveGrid::add(QWidget* item)
{
    item->setParent(this);
    item->installEventFilter(this);
    m_items.push_back(item);
    // `place` divides by the column count, so it must be at least 1 even before the first resize
    // has worked one out.
    place(std::max(m_columns, 1));
}

bool AdaptiveGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A card hidden by its page leaves no empty cell behind: the others close up.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        // These events report an item's own show or hide even while the grid itself is not on
        // screen, so the cells are already right when it appears.
        place(std::max(m_columns, 1));
    }
    return QWidget::eventFilter(watched, event);
}

void AdaptiveGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // n columns need n minimum widths and n - 1 gaps, so one gap is added to the width before
    // dividing. With a minimum of 200 and a spacing of 16, a width of 640 gives 656 / 216 = 3
    // columns, which take 632; a width of 631 gives 2.
    const int fit = std::max(1, (event->size().width() + m_spacing) / (m_minimumWidth + m_spacing));
    if (fit != m_columns) {
        place(fit);
    }
}

void AdaptiveGrid::place(int columns)
{
    m_columns = columns;
    for (QWidget* item : m_items) {
        m_grid->removeWidget(item);
    }
    // Counts only the items that get a cell: with 3 columns the fourth one, at 3, goes to row 1,
    // column 0.
    int at = 0;
    for (QWidget* item : m_items) {
        // A widget that was never shown also reports itself hidden. The second test keeps such a
        // new item in the grid and leaves out only those hidden by an explicit call.
        if (item->isHidden() && item->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            continue;
        }
        // No alignment: a card takes its cell, so the grid gives it the height its width needs.
        m_grid->addWidget(item, at / columns, at % columns);
        ++at;
    }
    // The grid layout never forgets a column it once had. Going from 4 columns to 2, columns 2 and
    // 3 must lose their stretch or they would keep half the width empty.
    for (int column = 0; column < std::max(columns, m_grid->columnCount()); ++column) {
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    }
}

ToneLabel* PageKit::wrapped(const QString& text,
                            int pixels,
                            FilmTone tone,
                            const AccessibilityPrefs* prefs,
                            QWidget* parent,
                            QFont::Weight weight)
{
    auto* label = new ToneLabel(text, font(pixels, weight), tone, prefs, parent);
    label->setWordWrap(true);
    return label;
}

// The page has no parent and belongs to the caller until it is placed. `column` is overwritten
// with the page's layout, which the page owns.
QWidget* PageKit::stagePage(QVBoxLayout*& column)
{
    auto* page = new QWidget;
    column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(20);
    return page;
}

QScrollArea* PageKit::scroller(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A permanent bar keeps the viewport's width independent of the content's height; one that
    // came and went would rewrap the text and change that height again.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // From here on the scroll area owns the content.
    scroll->setWidget(content);
    return scroll;
}

QPushButton* PageKit::linkButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(font(14));
    return button;
}
