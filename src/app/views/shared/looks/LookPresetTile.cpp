/*
 * Lays out a card as a column of miniature, name and caption, and paints the surface, frame and
 * focus ring behind them. The children let mouse events through, so presses land on the button
 * itself. Selection is the tile's own flag: setSelected changes the name's text and asks for a
 * repaint, which redraws the frame. The card's height for a given width comes from the column.
 */
#include "app/views/shared/looks/LookPresetTile.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"
#include "app/views/lock/LockMiniatures.h"

LookPresetTile::LookPresetTile(PageContext& context,
                               LockMiniatures& miniatures,
                               const LockLookModel::Choice& preset,
                               QWidget* parent)
    : QAbstractButton(parent)
    , m_id(preset.value)
    , m_prefs(context.accessibility)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(preset.label);
    setAccessibleDescription(LockLookModel::tr("Applique ce modèle"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    m_miniature = new LockMiniature(miniatures, this);
    m_miniature->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_miniature);
    m_name =
        new ToneLabel(preset.label, PageKit::font(18, QFont::DemiBold), FilmTone::primary, m_prefs, this);
    m_name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_name);
    auto* caption =
        PageKit::wrapped(LockLookModel::presetCaption(preset.value), 12, FilmTone::muted, m_prefs);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The caption is made without a parent; adding it to the column hands it to the tile.
    column->addWidget(caption);
}

void LookPresetTile::setSelected(bool selected)
{
    if (m_selected != selected) {
        m_selected = selected;
        // The text is rebuilt from the accessible name, which never carries the mark, so marks
        // cannot pile up.
        m_name->setText(accessibleName() + (selected ? QStringLiteral("  ✓") : QString()));
        update();
    }
}

QSize LookPresetTile::sizeHint() const
{
    return {200, heightForWidth(200)};
}

QSize LookPresetTile::minimumSizeHint() const
{
    return {200, heightForWidth(200)};
}

int LookPresetTile::heightForWidth(int width) const
{
    // Works only once the constructor has installed the column.
    return layout()->totalHeightForWidth(width);
}

void LookPresetTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.tone(FilmTone::surface));
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
    const QRectF frame = QRectF(m_miniature->geometry());
    const qreal width = m_selected ? 3 : 1;
    painter.setPen(
        QPen(m_selected ? palette().color(QPalette::Highlight) : look.tone(FilmTone::border), width));
    painter.setBrush(Qt::NoBrush);
    // Moving the frame out by half the pen's width keeps the stroke clear of the miniature, which
    // is painted later, over this. Selected, the pen is 3 wide and the frame moves out 1.5.
    painter.drawRoundedRect(frame.adjusted(-width / 2, -width / 2, width / 2, width / 2), 12, 12);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DotLine));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
    }
}
