/*
 * Supplies the pieces pages are built from: labels and symbols that take their colour from the
 * film look, rows and sections composed of them, a card grid that does its own layout, and helpers
 * that rebuild or wrap layouts. Colours are resolved late, by applyColor for labels and at each
 * paint for symbols; a fixed colour goes first and the tone comes last. In AdaptiveGrid, changes
 * to the cards lead to a posted layout request, and a single routine both measures and places
 * them.
 */
#include "app/views/kit/PageKit.h"

#include <algorithm>

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/symbols/Symbols.h"

namespace PageKit {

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

void clear(QLayout& layout)
{
    // Taking item 0 moves the others down, so the loop runs until takeAt gives null. Spacers match
    // neither branch and are just deleted.
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Out of the tree at once, so that a look at the children finds only what stands now; deleted
            // later because it may be the one whose handler runs this.
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // A row's widgets belong to the parent widget, not to the row: deleting the row alone would
            // leave them on screen where the row was.
            clear(*inner);
        }
        // takeAt hands the item over to the caller. For an inner row the item is the layout
        // itself, emptied by the recursive call before it goes.
        delete item;
    }
}

void placeRows(QBoxLayout& box, const std::vector<QWidget*>& rows)
{
    // Runs backwards so that a removal does not shift the items still to be visited. Spacers and
    // inner layouts have no widget and stay in the box.
    for (int i = box.count() - 1; i >= 0; --i) {
        QWidget* shown = box.itemAt(i)->widget();
        if (shown != nullptr && std::find(rows.begin(), rows.end(), shown) == rows.end()) {
            box.removeWidget(shown);
            shown->hide();
            shown->setParent(nullptr);
            shown->deleteLater();
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto index = static_cast<int>(i);
        // With A, B, C in the box and C, A as rows, the first pass drops B. C is then found at 1,
        // taken out and put at 0, which leaves A at 1 where it belongs. A new widget has the index
        // -1 and is therefore inserted. Widgets already in the right place are not touched.
        if (box.indexOf(rows[i]) != index) {
            box.removeWidget(rows[i]);
            box.insertWidget(index, rows[i]);
        }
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
    setTextFormat(Qt::PlainText);
    // Without a role of its own a label takes its parent's, so one inside a button would paint in the
    // button text colour and lose its tone.
    setForegroundRole(QPalette::WindowText);
    applyColor();
}

void ToneLabel::setColor(const QColor& color)
{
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

// A palette change from outside may mean another appearance, so the colour is resolved again. The
// flag keeps the change caused by applyColor itself from starting another round.
void ToneLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !m_applying) {
        applyColor();
    }
}

void ToneLabel::applyColor()
{
    const FilmLook look = FilmLook::of(*this, m_prefs);
    // A valid fixed colour goes before the ink, and the ink before the tone. The three are stored
    // apart, so clearing one brings back the next without the caller having to set it again.
    const QColor color = m_color.isValid() ? m_color
                         : m_ink           ? PageKit::ink(*m_ink, look.appearance)
                                           : look.tone(m_tone);
    QPalette colours = palette();
    // Nothing is set when both roles already have the colour, which spares a palette change and
    // the work that follows it.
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
    // Clicks on the symbol reach the widget under it, so it can sit inside something clickable.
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

// Nothing clears this flag again, but a valid colour given to setColor still goes before the
// accent.
void ToneSymbol::useAccent()
{
    m_accent = true;
    update();
}

void ToneSymbol::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Read from the palette and the look at each paint, with no copy kept, so a repaint is enough
    // to follow a change of theme.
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
    // The symbol is as tall as one line of the text and aligned to the top, so it stays beside the
    // first line when the text wraps.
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
    // The accessible name is a copy of the text and must change with it, or a screen reader would
    // go on announcing the old one.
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
    // The section's body is the card's own layout. The cast is unchecked and relies on FilmCard
    // having installed a QVBoxLayout.
    m_body = static_cast<QVBoxLayout*>(card->layout());
    m_body->setSpacing(12);
    column->addWidget(card);
    m_footer = new ToneLabel(QString(), PageKit::font(12), FilmTone::muted, prefs, this);
    // Hidden until setFooter gives it a text, so that an empty footer takes neither height nor
    // spacing under the card.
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

// The symbol depends on the header text: one set on a section without a header stays hidden, and
// appears once setHeader gives a text. Both setters end here, so their order does not matter.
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
    // A button keeps the height of its hint; a row of wrapped texts must take the height its width needs.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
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
    // At rest the row paints nothing of its own; its children are separate widgets and draw
    // themselves.
    if (!underMouse() && !hasFocus() && !isDown()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shade = palette().color(QPalette::WindowText);
    // The shade is the text colour at 5 percent, or 10 while pressed, so it darkens a light
    // surface and lightens a dark one.
    shade.setAlphaF(isDown() ? 0.10F : 0.05F);
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 1.5) : Qt::NoPen);
    painter.setBrush(shade);
    // The inset of one pixel leaves room for the outer half of the 1.5 pixel focus outline, which
    // would be cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

// Also reached when a widget is put in the row's layout, since that makes it a child of this
// button. Only direct children are marked, as the attribute covers what they contain too.
void ClickableRow::childEvent(QChildEvent* event)
{
    QAbstractButton::childEvent(event);
    // The children only show: the row takes every click.
    if (event->added()) {
        if (auto* child = qobject_cast<QWidget*>(event->child())) {
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
}

AdaptiveGrid::AdaptiveGrid(int minimumWidth, int spacing, QWidget* parent)
    : QWidget(parent)
    , m_minimumWidth(minimumWidth)
    , m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells the layout around the grid to ask heightForWidth, as the number of rows depends on the
    // width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {

/// Hidden by its page, not merely not shown yet: such a card takes no cell.
bool hiddenByPage(const QWidget* item)
{
    // A card just created is hidden as well, but without the explicit mark, so it counts as shown.
    // After a call to hide both conditions hold and it loses its cell.
    return item->isHidden() && item->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace

void AdaptiveGrid::add(QWidget* item)
{
    // Read before setParent, because a change of parent makes the widget invisible; show then
    // brings back the cards the page had not hidden.
    const bool hidden = hiddenByPage(item);
    item->setParent(this);
    item->installEventFilter(this);
    if (!hidden) {
        item->show();
    }
    m_items.push_back(item);
    arrangeLater();
}

void AdaptiveGrid::place(const std::vector<QWidget*>& items)
{
    // The cards left out are still dereferenced here, so their owner may delete them only after
    // this call. They remain children of the grid until then.
    for (QWidget* item : m_items) {
        if (std::find(items.begin(), items.end(), item) == items.end()) {
            item->removeEventFilter(this);
        }
    }
    for (QWidget* item : items) {
        if (item->parentWidget() != this) {
            const bool hidden = hiddenByPage(item);
            item->setParent(this);
            item->installEventFilter(this);
            if (!hidden) {
                item->show();
            }
        }
    }
    m_items = items;
    arrangeLater();
}

void AdaptiveGrid::arrangeLater()
{
    // One layout pass for a whole batch of changes: Qt folds the requests posted before it runs, so a page
    // adding a long list of cards does not lay every card out again for each of them.
    updateGeometry();
    // This request comes back to event, which does the arranging; updateGeometry alone just tells
    // the surrounding layout that the size hints are stale.
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

std::vector<QWidget*> AdaptiveGrid::shown() const
{
    std::vector<QWidget*> items;
    for (QWidget* item : m_items) {
        if (!hiddenByPage(item)) {
            items.push_back(item);
        }
    }
    return items;
}

// Hidden cards do not count, so hiding the widest one can make room for another column.
int AdaptiveGrid::columnWidth() const
{
    int widest = m_minimumWidth;
    for (const QWidget* item : shown()) {
        widest = std::max({widest, item->minimumSizeHint().width(), item->minimumWidth()});
    }
    return widest;
}

int AdaptiveGrid::fit(int width) const
{
    // A number n of columns needs n widths and n - 1 gaps, hence one gap added to the width before
    // dividing. With columns of 200 and gaps of 20, a width of 640 gives 660 / 220 = 3, and 639
    // gives 2. A grid too narrow for one column still gets one. Column width and spacing together
    // must be above zero.
    return std::max(1, (width + m_spacing) / (columnWidth() + m_spacing));
}

int AdaptiveGrid::arrange(int width, bool apply)
{
    const std::vector<QWidget*> items = shown();
    const int columns = fit(width);
    // A mere measurement leaves the count alone, so a layout may ask about other widths without
    // changing what columns reports.
    if (apply) {
        m_columns = columns;
    }
    // With no rows, the return at the end would give a negative height of one gap.
    if (items.empty()) {
        return 0;
    }
    // Columns of one width, whatever their cards would ask: the rows line up as a grid.
    const int share = std::max(0, (width - (columns - 1) * m_spacing) / columns);
    int top = 0;
    for (std::size_t first = 0; first < items.size(); first += static_cast<std::size_t>(columns)) {
        // The last row may be short: seven cards in three columns end with a row holding only
        // index 6, whose card keeps the common width.
        const std::size_t last = std::min(items.size(), first + static_cast<std::size_t>(columns));
        int height = 0;
        for (std::size_t at = first; at < last; ++at) {
            const QWidget* item = items[at];
            // A card with wrapped text is measured at the width it will really get, since its
            // plain size hint may assume another. The whole row then takes the tallest result,
            // with the cards' minimum heights included.
            const int wanted =
                item->hasHeightForWidth() ? item->heightForWidth(share) : item->sizeHint().height();
            height = std::max({height, wanted, item->minimumSizeHint().height(), item->minimumHeight()});
        }
        if (apply) {
            for (std::size_t at = first; at < last; ++at) {
                const int column = static_cast<int>(at - first);
                items[at]->setGeometry(column * (share + m_spacing), top, share, height);
            }
        }
        top += height + m_spacing;
    }
    // Every row added a gap below itself, and the last one is taken off. Rows of 100 and 80 with
    // gaps of 20 bring top to 220, so the height is 200.
    return top - m_spacing;
}

QSize AdaptiveGrid::sizeHint() const
{
    // The hint keeps the present width when one column fits in it, so the height it gives matches
    // the rows now on screen.
    const int width = std::max(this->width(), columnWidth());
    return {width, heightForWidth(width)};
}

QSize AdaptiveGrid::minimumSizeHint() const
{
    // One column is all the grid needs; more come with the width. Its height follows the width it gets.
    return {columnWidth(), 0};
}

int AdaptiveGrid::heightForWidth(int width) const
{
    // Casting const away is sound because arrange writes to the grid and moves cards only when
    // apply is true.
    return const_cast<AdaptiveGrid*>(this)->arrange(width, false);
}

bool AdaptiveGrid::event(QEvent* event)
{
    // A card asked for another size (its text changed): the rows are measured again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // Arranged here directly, because the surrounding layout may leave the grid at the same
        // size, and then no resize event would come.
        arrange(width(), true);
    }
    return QWidget::event(event);
}

bool AdaptiveGrid::eventFilter(QObject* watched, QEvent* event)
{
    // A card hidden by its page leaves no empty cell behind: the others close up.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        arrangeLater();
    }
    return QWidget::eventFilter(watched, event);
}

void AdaptiveGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int before = m_columns;
    const int height = arrange(event->size().width(), true);
    // The height needed depends on the width just received. If it differs from the height given,
    // the surrounding layout is asked again; with columns of 200 and gaps of 20, going from 640 to
    // 630 drops a column and may add a row.
    if (m_columns != before || height != event->size().height()) {
        updateGeometry();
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

QWidget* PageKit::stagePage(QVBoxLayout*& column)
{
    // Created without a parent, so it belongs to the caller until it is placed in a layout or a
    // scroll area.
    auto* page = new QWidget;
    column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(20);
    return page;
}

QScrollArea* PageKit::scroller(QWidget* content)
{
    auto* scroll = new QScrollArea;
    // The content follows the width of the viewport, which is what makes texts wrap and grids
    // change their columns.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width steady; one that came and went would
    // rewrap the content each time.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // The scroll area takes ownership of the content here, while the area itself has no parent yet
    // and is the caller's to place.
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
