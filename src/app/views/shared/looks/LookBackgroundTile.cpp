/*
 * Draws a checkable tile with a small still of one lock-screen backdrop, a symbol and a name.
 * setLook() stores the look and its pictures in the shared state and empties the cached still;
 * painting then asks still() for the image, which renders it again only when needed. A picture
 * that settles later empties the cache in the same way, so each change takes one path: drop the
 * still, request a repaint, render on demand.
 */
#include "app/views/shared/looks/LookBackgroundTile.h"

#include <algorithm>

#include <QEvent>
#include <QPainter>

#include "app/viewmodels/lock/LockLookNames.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"
#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockPictures.h"
#include "platform/AccessibilityPrefs.h"

namespace {

/// Inner margin of a tile, and the room between its miniature and its name.
constexpr int backgroundTileMargin = 14;
constexpr int backgroundTileSpacing = 10;
constexpr int backgroundTileHeight = 72;

}  // namespace

LookBackgroundTile::LookBackgroundTile(const LockLookModel::Choice& background,
                                       LockPictures& pictures,
                                       const AccessibilityPrefs* prefs,
                                       QWidget* parent)
    : QAbstractButton(parent)
    , m_id(background.value)
    , m_pictures(pictures)
    , m_prefs(prefs)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setText(background.label);
    setAccessibleName(background.label);
    // Set explicitly because both size hints measure the name with this font and painting draws
    // with it.
    setFont(PageKit::font(17, QFont::Medium));
    setMinimumHeight(backgroundTileHeight);
    // One still frame of the backdrop: a miniature never moves and never shows the desktop through.
    m_state.live = false;
    m_state.animating = false;
    // Lets a tile painted before its first setLook() already ask for its own backdrop.
    m_state.look.background = m_id;
}

void LookBackgroundTile::setLook(const LockLook& look, const LockScreenView::Pictures& pictures)
{
    LockLook shown = look;
    // The tile keeps its own background whatever the look has chosen. A look that differs from the
    // last one only in its background therefore compares equal below, and the still is kept if the
    // pictures are the same too.
    shown.background = m_id;
    auto [wallpaper, photo] = m_pictures.forLook(
        shown, pictures.wallpaperFile, pictures.dataFolder, pictures.demo, pictures.maxPixel);
    // Pictures are compared by pointer, so this asks whether they are the same objects, not
    // whether they look alike.
    if (shown == m_state.look && wallpaper == m_state.wallpaper && photo == m_state.photo) {
        return;
    }
    // Must run before the members are replaced, while the old pictures are still at hand.
    // Otherwise a picture kept alive elsewhere would go on emptying this tile's still, and one
    // that stays in use would be connected twice.
    for (const std::shared_ptr<LockImage>& picture : {m_state.wallpaper, m_state.photo}) {
        if (picture) {
            disconnect(picture.get(), nullptr, this, nullptr);
        }
    }
    m_state.look = std::move(shown);
    m_state.wallpaper = std::move(wallpaper);
    m_state.photo = std::move(photo);
    follow(m_state.wallpaper);
    follow(m_state.photo);
    m_still = QImage();
    update();
}

void LookBackgroundTile::follow(const std::shared_ptr<LockImage>& picture)
{
    // A missing or settled picture needs no connection. Passing this as the context ends the
    // connection when the tile is destroyed.
    if (picture && !picture->settled()) {
        connect(picture.get(), &LockImage::changed, this, [this] {
            m_still = QImage();
            update();
        });
    }
}

QRectF LookBackgroundTile::miniatureRect() const
{
    return {QPointF(backgroundTileMargin, (height() - miniatureSize.height()) / 2.0), QSizeF(miniatureSize)};
}

QSize LookBackgroundTile::sizeHint() const
{
    const int label = fontMetrics().horizontalAdvance(text());
    // Besides the miniature and the text, this adds 14 + 14 for the margins and 10 for the gap, 38
    // in all.
    return {backgroundTileMargin * 2 + miniatureSize.width() + backgroundTileSpacing + label,
            backgroundTileHeight};
}

QSize LookBackgroundTile::minimumSizeHint() const
{
    // A narrow column wraps the name between its words.
    int word = 0;
    // The widest single word sets the limit: words 60 and 45 wide give 60, and an empty name gives
    // 0.
    for (const QString& part : text().split(u' ', Qt::SkipEmptyParts)) {
        word = std::max(word, fontMetrics().horizontalAdvance(part));
    }
    return {backgroundTileMargin * 2 + miniatureSize.width() + backgroundTileSpacing + word,
            backgroundTileHeight};
}

// Returns the cached miniature, rendering it first if its size is wrong. An emptied image measures
// 0 by 0, so clearing m_still is enough to force a new one.
const QImage& LookBackgroundTile::still()
{
    // Without preferences both settings count as off. They are read at each paint, so a change
    // shows at the next repaint.
    const bool reduceMotion = m_prefs != nullptr && m_prefs->reduceMotion();
    const bool reduceTransparency = m_prefs != nullptr && m_prefs->reduceTransparency();
    // A changed setting leaves the pixel size as it was, so the size check below would miss it;
    // the still has to be emptied here.
    if (m_state.reduceMotion != reduceMotion || m_state.reduceTransparency != reduceTransparency) {
        m_state.reduceMotion = reduceMotion;
        m_state.reduceTransparency = reduceTransparency;
        m_still = QImage();
    }
    const qreal ratio = devicePixelRatioF();
    // Counted in device pixels: at a ratio of 1.5, 100 logical units become 150 pixels. Moving to
    // a screen with another ratio changes the size and so renders anew.
    const QSize pixels = (QSizeF(miniatureSize) * ratio).toSize();
    if (m_still.size() != pixels) {
        m_still = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_still.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels until it is filled.
        m_still.fill(Qt::transparent);
        QPainter painter(&m_still);
        const QRectF area(QPointF(0, 0), QSizeF(miniatureSize));
        LockBackdropPaint::paint(painter, area, m_state, 0);
        // Cut to the rounded corners with smooth edges, which a clip path would not give: a mask over the
        // whole image, since a composition mode only acts where something is drawn.
        QImage corners(pixels, QImage::Format_ARGB32_Premultiplied);
        corners.setDevicePixelRatio(ratio);
        corners.fill(Qt::transparent);
        {
            // The inner block ends this painter before the mask is drawn from. Only the alpha of
            // the black shape counts, not its colour.
            QPainter mask(&corners);
            mask.setRenderHint(QPainter::Antialiasing);
            mask.setPen(Qt::NoPen);
            mask.setBrush(Qt::black);
            mask.drawRoundedRect(area, 7, 7);
        }
        // Scales what is already painted by the mask's alpha: full inside, partial along the
        // curved edge, zero outside the corners.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(QPointF(0, 0), corners);
    }
    return m_still;
}

void LookBackgroundTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    const QColor ink = look.tone(FilmTone::primary);
    const QColor accent = palette().color(QPalette::Highlight);
    const bool chosen = isChecked();
    // The inset is half of the 1.5 wide border, so the stroke stays within the widget.
    const QRectF area = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    QColor fill = chosen ? accent : ink;
    fill.setAlphaF(chosen ? 0.16F : 0.04F);
    painter.setPen(chosen ? QPen(accent, 1.5) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 14, 14);

    const QRectF box = miniatureRect();
    painter.drawImage(box.topLeft(), still());
    // The symbol stands out from the light backdrop in black, from every other one in white.
    const QColor mark = m_id == u"light" ? QColor(0, 0, 0, 179) : QColor(Qt::white);
    PageKit::paintSymbol(painter,
                         LockLookNames::backgroundSymbol(m_id),
                         QRectF(box.center() - QPointF(10, 10), QSizeF(20, 20)),
                         mark);
    QColor outline = ink;
    outline.setAlphaF(0.15F);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    // The inset is half the pen's width, and the radius of 6.5 is the mask's 7 less that half, so
    // the outline follows the cut corners.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 6.5, 6.5);

    painter.setPen(ink);
    painter.setFont(font());
    const qreal left = box.right() + backgroundTileSpacing;
    // The name gets what is left between the miniature and the right margin; in a tile 72 high it
    // has 72 - 28 = 44 for its wrapped lines.
    const QRectF label(left,
                       backgroundTileMargin,
                       width() - backgroundTileMargin - left,
                       height() - 2 * backgroundTileMargin);
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
    // Drawn last, on top of everything else. The brush is still empty from the outline above, so
    // this adds a dotted line without covering the tile.
    if (hasFocus()) {
        painter.setPen(QPen(accent, 2, Qt::DotLine));
        painter.drawRoundedRect(area, 14, 14);
    }
}

void LookBackgroundTile::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // Painting reads its colours from the palette each time, so a repaint is enough and the still
    // is kept.
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
}
