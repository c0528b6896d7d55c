/*
 * Draws the small widgets that show steps and ritual folders: badges, progress rows, swatches, day
 * strips, tiles and state labels. The functions in StepViews hold the shared look, so a change to
 * the gradient there reaches badges, swatches, tiles and filled bars together. The painted widgets
 * keep their own copy of what they show; a setter replaces that copy and asks for a repaint.
 * RitualStepsList builds its rows from the configuration and today's state, and PaletteRow reports
 * a new choice through its signal. Several sizes stand both in a size hint and in the paint code,
 * and have to change together.
 */
#include "app/views/shared/StepBadges.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "app/theme/FilmContrast.h"
#include "app/theme/FilmTheme.h"
#include "app/theme/StepShare.h"
#include "app/theme/SystemColors.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "core/policy/Unlock.h"

namespace {

class StepBadgesTexts
{
    // Gives the class a static tr() whose translation context is "StepViews". The free functions
    // and the widgets below all take their texts through it, so changing the context name would
    // detach the existing translations.
    Q_DECLARE_TR_FUNCTIONS(StepViews)
};

// Multiplies the alpha the colour already has instead of replacing it: a colour at 0.5 faded by
// 0.45 ends at 0.225. A translucent palette colour therefore stays fainter than an opaque one.
QColor fadedBy(QColor color, qreal alpha)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

QColor badgeSecondary(const QPalette& colors)
{
    return StepWidgets::secondary(colors);
}

// Kinds that are measured in planned minutes. The answer decides both what trailing() returns and
// whether a finished row writes that text in the step's colour.
bool timedKind(StepKind kind)
{
    return kind == StepKind::openApp || kind == StepKind::openURL || kind == StepKind::timer;
}

/// A round swatch of the palette row.
class Swatch final : public QAbstractButton
{
public:
    // The fixed 26-pixel box leaves 3 pixels around the 20-pixel disc for the focus ring. The
    // swatch only toggles itself on a click; PaletteRow puts the checked states of the whole row
    // right afterwards.
    Swatch(StepPalette::Entry entry, QWidget* parent)
        : QAbstractButton(parent)
        , m_entry(std::move(entry))
    {
        setCheckable(true);
        setToolTip(m_entry.name);
        setAccessibleName(m_entry.name);
        setFocusPolicy(Qt::StrongFocus);
        setFixedSize(26, 26);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(3, 3, 20, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(StepViews::gradient(m_entry.color, circle));
        painter.drawEllipse(circle);
        // The entry with the id "auto" carries a letter, so it can be told from a plain swatch of
        // the same colour.
        if (m_entry.id == QLatin1StringView("auto")) {
            QFont font = painter.font();
            font.setPixelSize(10);
            font.setBold(true);
            painter.setFont(font);
            // White on the darker accents, else a dark ink that stays readable on the light ones.
            const double fill = FilmContrast::luminance(m_entry.color);
            // White has luminance 1.0, so this is the contrast of white text on the fill; 4.5 is
            // the WCAG AA minimum for normal text. The measure uses the plain colour, which is the
            // lower end of the gradient.
            painter.setPen(FilmContrast::ratio(1.0, fill) >= 4.5
                               ? QColor(Qt::white)
                               : FilmContrast::readableOn(Qt::black, m_entry.color));
            painter.drawText(circle, Qt::AlignCenter, QStringLiteral("A"));
        }
        // The path lies 1 pixel inside the disc and the pen is 2 wide, so the ring covers the
        // disc's outer 2 pixels and does not grow past it.
        if (isChecked()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(fadedBy(palette().color(QPalette::WindowText), 0.7), 2));
            painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
        }
        // Inset by half the pen width, the ring runs along the widget's edge from 0 to 1.5 pixels.
        // The disc starts at 3, which keeps a gap, so focus and selection can show at the same
        // time.
        if (hasFocus()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
        }
    }

private:
    StepPalette::Entry m_entry;
};

}  // namespace

namespace StepViews {

QString title(const Step& step)
{
    return step.title.isEmpty() ? StepKinds::label(step.kind) : step.title;
}

// The colour stops are tied to the coordinates of `rect`, not to the shape painted later. Pass the
// same rectangle that is then filled, or the shading is shifted. The top is the colour made 18 %
// brighter, the bottom the colour itself.
QLinearGradient gradient(const QColor& color, const QRectF& rect)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, color.lighter(118));
    fill.setColorAt(1, color);
    return fill;
}

// A timed kind ignores `detail`. Once done, the planned minutes stand on both sides of the slash:
// 10 planned minutes give "10 min" before and "10 / 10 min" after, whatever time was really spent.
// For the other kinds an empty `detail` stays empty and the row then draws no text.
std::optional<QString> trailing(const Step& step, bool done, const std::optional<QString>& detail)
{
    if (timedKind(step.kind)) {
        if (done) {
            return StepBadgesTexts::tr("%1 / %2 min").arg(step.minutes).arg(step.minutes);
        }
        return StepBadgesTexts::tr("%1 min").arg(step.minutes);
    }
    return detail;
}

// Corner and glyph scale with the side: a badge of 32 has a radius of 8.32 and a glyph of 16,
// placed 8 pixels in from each edge. The painter is saved and restored because callers such as
// paintContent() go on drawing with it.
void paintBadge(
    QPainter& painter, const QPointF& topLeft, qreal size, const QString& symbol, const QColor& color)
{
    const QRectF box(topLeft, QSizeF(size, size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient(color, box));
    painter.drawRoundedRect(box, size * 0.26, size * 0.26);
    const qreal glyph = size * 0.5;
    Symbols::paint(painter,
                   symbol,
                   QRectF(box.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                   Qt::white);
    painter.restore();
}

}  // namespace StepViews

StepBadge::StepBadge(QString symbol, QColor color, int size, QWidget* parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_color(std::move(color))
    , m_size(size)
{
    setFixedSize(size, size);
}

void StepBadge::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    update();
}

void StepBadge::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QSize StepBadge::sizeHint() const
{
    return {m_size, m_size};
}

void StepBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    StepViews::paintBadge(painter, QPointF(0, 0), m_size, m_symbol, m_color);
}

StepProgressRow::StepProgressRow(
    Step step, bool done, std::optional<QString> detail, bool compact, StepPalette palette, QWidget* parent)
    : QWidget(parent)
    , m_step(std::move(step))
    , m_done(done)
    , m_detail(std::move(detail))
    , m_compact(compact)
    , m_palette(std::move(palette))
{
    // The row may stretch in width, but its height is fixed, since the content is laid out for
    // exactly the height of the size hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateAccessibility();
}

// Replaces the step and its mark only; `m_detail` keeps the value given to the constructor. The
// size hint depends on `m_compact` alone, so a repaint is enough and no new layout is needed.
void StepProgressRow::setStep(const Step& step, bool done)
{
    m_step = step;
    m_done = done;
    updateAccessibility();
    update();
}

// The title and the mark are painted rather than held by child labels, so a screen reader learns
// of them only from here. It has to run after every change of `m_step` or `m_done`.
void StepProgressRow::updateAccessibility()
{
    setAccessibleName(StepViews::title(m_step));
    setAccessibleDescription(m_done ? StepBadgesTexts::tr("Fait") : StepBadgesTexts::tr("À faire"));
}

// The sums give 31 for a compact row and 44 for a full one. They repeat the badge, gap and bar
// heights of paintContent(), so both places must change together.
int StepProgressRow::contentHeight(bool compact)
{
    // Badge, spacing, bar; the bar sits under the badge row.
    return compact ? 22 + 6 + 3 : 32 + 8 + 4;
}

// The margins mirror the insets in paintEvent(): a compact row takes 31 + 2 = 33 pixels, a full
// one 44 + 24 = 68. If they differed, the bar would be cut off or float above the lower edge.
QSize StepProgressRow::sizeHint() const
{
    const int margin = m_compact ? 0 : 12;
    const int extra = m_compact ? 1 : 0;
    return {m_compact ? 240 : 360, contentHeight(m_compact) + 2 * (margin + extra)};
}

// The width may shrink well below the hint because the title is elided; the height may not shrink.
QSize StepProgressRow::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

// Being static, it can paint a row into any painter without a widget. `rect` should be
// contentHeight() high; the height is not checked or used here. The right-hand parts are placed
// first because the title gets only the width they leave.
void StepProgressRow::paintContent(QPainter& painter,
                                   const QRectF& rect,
                                   const Step& step,
                                   bool done,
                                   const std::optional<QString>& detail,
                                   bool compact,
                                   const StepPalette& palette,
                                   const QPalette& colors)
{
    const QColor color = palette.color(step.color);
    const qreal badge = compact ? 22 : 32;
    const qreal spacing = compact ? 10 : 12;
    const qreal barHeight = compact ? 3 : 4;
    const qreal gap = compact ? 6 : 8;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    StepViews::paintBadge(painter, rect.topLeft(), badge, step.symbolName(), color);

    // The mark at the right end, then the trailing text before it, then the title in what is left.
    QFont markFont = painter.font();
    markFont.setPixelSize(compact ? 15 : 17);
    // The font serves only to size the mark: its line height becomes the side of the square, which
    // is then centred on the badge's height.
    const qreal mark = QFontMetricsF(markFont).height();
    const QRectF markBox(rect.right() - mark, rect.top() + (badge - mark) / 2, mark, mark);
    if (done) {
        Symbols::paint(painter, u"checkmark.circle.fill", markBox, color);
    } else {
        Symbols::paint(painter, u"circle", markBox, fadedBy(badgeSecondary(colors), 0.45));
    }
    qreal right = markBox.left() - spacing;

    if (const std::optional<QString> text = StepViews::trailing(step, done, detail)) {
        QFont font = painter.font();
        font.setPixelSize(compact ? 11 : 15);
        painter.setFont(font);
        const qreal width = QFontMetricsF(font).horizontalAdvance(*text);
        const QRectF box(right - width, rect.top(), width, badge);
        // A step's own colour (a blue on the dark card) may fall short of the text contrast.
        const QColor behind =
            compact ? colors.color(QPalette::Window)
                    : FilmTheme::resolvedColor(FilmTone::elevated, FilmTheme::appearanceOf(colors), false);
        // Only the minutes of a finished timed step take the step's colour. It is adjusted against
        // the background really behind the text: the window for a compact row, the elevated card
        // for a full one.
        painter.setPen(done && timedKind(step.kind) ? FilmContrast::readableOn(color, behind)
                                                    : badgeSecondary(colors));
        painter.drawText(box, Qt::AlignVCenter | Qt::AlignRight, *text);
        // Moves the title's right limit in front of the text. Without a trailing text, the limit
        // stays one spacing left of the mark.
        right = box.left() - std::max<qreal>(8, spacing);
    }

    QFont titleFont = painter.font();
    titleFont.setPixelSize(compact ? 15 : 17);
    titleFont.setWeight(QFont::Medium);
    painter.setFont(titleFont);
    painter.setPen(colors.color(QPalette::WindowText));
    const qreal left = rect.left() + badge + spacing;
    // A long trailing text is never shortened, so it can push `right` past `left`. The width is
    // held at zero then, and the title gives way instead of getting a negative box.
    const QRectF titleBox(left, rect.top(), std::max<qreal>(0, right - left), badge);
    const QString elided =
        QFontMetricsF(titleFont).elidedText(StepViews::title(step), Qt::ElideRight, titleBox.width());
    painter.drawText(titleBox, Qt::AlignVCenter | Qt::AlignLeft, elided);

    // The bar is full or empty: it never shows a fraction of a step.
    const QRectF bar(rect.left(), rect.top() + badge + gap, rect.width(), barHeight);
    painter.setPen(Qt::NoPen);
    // The faint track is drawn for every step, so an open step still shows where its bar will be;
    // a finished one paints the full gradient over it.
    painter.setBrush(fadedBy(color, 0.16));
    painter.drawRoundedRect(bar, barHeight / 2, barHeight / 2);
    if (done) {
        painter.setBrush(StepViews::gradient(color, bar));
        painter.drawRoundedRect(bar, barHeight / 2, barHeight / 2);
    }
    painter.restore();
}

void StepProgressRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF area = rect();
    if (!m_compact) {
        const Appearance appearance = FilmTheme::appearanceOf(palette());
        // Half a pixel of inset centres the 1-pixel border on whole pixels, which keeps it sharp
        // and inside the widget.
        const QRectF card = area.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setBrush(FilmTheme::resolvedColor(FilmTone::elevated, appearance, false));
        painter.setPen(QPen(FilmTheme::resolvedColor(FilmTone::border, appearance, false), 1));
        painter.drawRoundedRect(card, 14, 14);
        area = area.adjusted(12, 12, -12, -12);
    } else {
        area = area.adjusted(0, 1, 0, -1);
    }
    paintContent(painter, area, m_step, m_done, m_detail, m_compact, m_palette, palette());
}

// The starting selection is set on the swatches directly, so no signal is sent. If no entry has
// that id, the row starts with nothing checked.
PaletteRow::PaletteRow(StepPalette palette, QString selection, QWidget* parent)
    : QWidget(parent)
    , m_palette(std::move(palette))
    , m_selection(std::move(selection))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    for (const StepPalette::Entry& entry : m_palette.all()) {
        auto* swatch = new Swatch(entry, this);
        swatch->setObjectName(entry.id);
        swatch->setChecked(entry.id == m_selection);
        // clicked() comes from a click and not from setChecked(), so the loop in setSelection()
        // cannot call back into itself. The id is captured by value because `entry` ends with the
        // loop.
        connect(swatch, &QAbstractButton::clicked, this, [this, id = entry.id] { setSelection(id); });
        layout->addWidget(swatch);
        m_swatches.push_back(swatch);
    }
    layout->addStretch();
}

void PaletteRow::setSelection(const QString& selection)
{
    // Runs even when the selection is unchanged. A click on the chosen swatch has just unchecked
    // it, and this loop checks it again; returning first would leave the row without a ring. It
    // also clears the previous swatch, as the buttons are in no exclusive group.
    for (QAbstractButton* swatch : m_swatches) {
        swatch->setChecked(swatch->objectName() == selection);
    }
    if (m_selection == selection) {
        return;
    }
    m_selection = selection;
    emit selectionChanged();
}

QAbstractButton* PaletteRow::swatch(const QString& id) const
{
    // Relies on the object names that the constructor set to the entry ids; renaming a swatch
    // elsewhere would break both this search and setSelection().
    const auto found = std::find_if(m_swatches.begin(), m_swatches.end(), [&id](QAbstractButton* swatch) {
        return swatch->objectName() == id;
    });
    return found == m_swatches.end() ? nullptr : *found;
}

StepDayStrip::StepDayStrip(QStringList days,
                           std::set<QString> done,
                           std::set<QString> missed,
                           QColor color,
                           int size,
                           bool hideMissed,
                           QWidget* parent)
    : QWidget(parent)
    , m_days(std::move(days))
    , m_done(std::move(done))
    , m_missed(std::move(missed))
    , m_color(std::move(color))
    , m_size(size)
    , m_hideMissed(hideMissed)
{
    // Counts only the days on the strip, so done days outside it do not matter: 7 days with 5 of
    // them done read "5 sur 7". It reads the members because the parameters have been moved from.
    const auto count = std::count_if(
        m_days.begin(), m_days.end(), [this](const QString& day) { return m_done.contains(day); });
    setAccessibleName(StepBadgesTexts::tr("%1 sur %2").arg(count).arg(m_days.size()));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize StepDayStrip::sizeHint() const
{
    const auto count = static_cast<int>(m_days.size());
    // There is one gap fewer than there are days: 7 days of size 12 need 84 + 18 = 102 pixels. An
    // empty strip is handled apart, since the formula would give -3.
    return {count == 0 ? 0 : count * m_size + (count - 1) * 3, m_size};
}

void StepDayStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    qreal x = 0;
    for (const QString& day : m_days) {
        const QRectF cell(x, 0, m_size, m_size);
        // A missed day shows its cross even if it is also in `m_done`. With missed days hidden,
        // `m_done` alone decides between the full colour and the faint square.
        if (!m_missed.contains(day) || m_hideMissed) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_done.contains(day) ? m_color : fadedBy(badgeSecondary(palette()), 0.1));
            painter.drawRoundedRect(cell, 3, 3);
        } else {
            const qreal glyph = m_size * 0.55;
            Symbols::paint(painter,
                           u"xmark",
                           QRectF(cell.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                           fadedBy(badgeSecondary(palette()), 0.6));
        }
        x += m_size + 3;
    }
}

FolderTile::FolderTile(QString symbol, const QString& colorName, int size, QWidget* parent)
    : QWidget(parent)
    , m_symbol(std::move(symbol))
    , m_color(folderTint(colorName))
    , m_size(size)
{
    setFixedSize(size, size);
    setAccessibleName(QString());
}

void FolderTile::setLook(const QString& symbol, const QString& colorName)
{
    const QColor color = folderTint(colorName);
    // Compares the resolved tint, not the colour name, so two names with the same tint cause no
    // repaint.
    if (symbol != m_symbol || color != m_color) {
        m_symbol = symbol;
        m_color = color;
        update();
    }
}

QSize FolderTile::sizeHint() const
{
    return {m_size, m_size};
}

void FolderTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, m_size, m_size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(StepViews::gradient(m_color, box));
    // A folder tile is a touch rounder than a step badge, so the two read apart.
    painter.drawRoundedRect(box, m_size * 0.27, m_size * 0.27);
    const qreal glyph = m_size * 0.5;
    Symbols::paint(painter,
                   m_symbol,
                   QRectF(box.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
                   Qt::white);
}

FolderColorSwatch::FolderColorSwatch(const QString& colorName, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(folderTint(colorName))
{
    setCheckable(true);
    // The box is much larger than the 24-pixel disc, which gives a wide click area and leaves room
    // for the ring at the edge.
    setFixedSize(44, 44);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(folderColorName(colorName));
    // Reads back the accessible name, so it must come after the line that sets it.
    setToolTip(accessibleName());
}

void FolderColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(10, 10, 24, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(StepViews::gradient(m_color, circle));
    painter.drawEllipse(circle);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Both rings use the same frame, so the selection hides the focus ring when a swatch has both.
    if (isChecked()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(FilmTheme::resolvedColor(FilmTone::primary, FilmTheme::appearanceOf(palette()), false), 2));
        painter.drawEllipse(frame);
    } else if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.drawEllipse(frame);
    }
}

FolderDayStrip::FolderDayStrip(std::vector<std::optional<bool>> history, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_history(std::move(history))
    , m_color(std::move(color))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FolderDayStrip::setHistory(std::vector<std::optional<bool>> history, QColor color)
{
    if (history == m_history && color == m_color) {
        return;
    }
    // Must be read before the move below replaces the old history. Only a new number of days
    // changes the size hint; new values or a new colour need just a repaint.
    const bool resized = history.size() != m_history.size();
    m_history = std::move(history);
    m_color = std::move(color);
    if (resized) {
        updateGeometry();
    }
    update();
}

QSize FolderDayStrip::sizeHint() const
{
    const auto count = static_cast<int>(m_history.size());
    // Dots of 9 with gaps of 3: 7 days take 63 + 18 = 81 pixels. The paint code advances by 12,
    // the sum of the two. An empty history takes no room at all.
    return {count == 0 ? 0 : count * 9 + (count - 1) * 3, count == 0 ? 0 : 9};
}

void FolderDayStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    qreal x = 0;
    for (const std::optional<bool>& day : m_history) {
        const QRectF dot(x, 0, 9, 9);
        // Tests whether the day is known at all, before `*day` reads its value; an empty optional
        // must not be dereferenced.
        if (!day) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(fadedBy(palette().color(QPalette::WindowText), 0.06));
            painter.drawEllipse(dot);
        } else if (*day) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_color);
            painter.drawEllipse(dot);
        } else {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(fadedBy(badgeSecondary(palette()), 0.45), 1.5));
            // The inset is half the pen width, so a ring has the same outer size as a filled dot.
            painter.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
        }
        x += 12;
    }
}

// Takes a snapshot: the rows copy their steps and the list has no way to refresh itself, so a
// change in the configuration or state needs a new list.
RitualStepsList::RitualStepsList(const Config& config,
                                 const AppState& state,
                                 const QString& today,
                                 bool compact,
                                 StepPalette palette,
                                 Detail detail,
                                 QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(compact ? 10 : 14);
    for (const Step& step : config.steps) {
        layout->addWidget(new StepProgressRow(step,
                                              StepShare::stepDoneToday(state, step, today),
                                              detail ? detail(step) : std::nullopt,
                                              compact,
                                              palette,
                                              this));
    }
    if (const std::optional<QString> line = unlockLine(config)) {
        QLabel* label = new QLabel(*line, this);
        label->setObjectName(QStringLiteral("unlockLine"));
        QFont font = label->font();
        font.setPixelSize(compact ? 12 : 15);
        label->setFont(font);
        QPalette colors = label->palette();
        colors.setColor(QPalette::WindowText, badgeSecondary(colors));
        label->setPalette(colors);
        layout->addWidget(label);
    }
}

std::optional<QString> RitualStepsList::unlockLine(const Config& config)
{
    const int count = static_cast<int>(config.steps.size());
    const int required = Unlock::required(config.requiredSteps, count);
    // With 3 steps of which 2 are required the line reads "2 sur 3"; with 3 of 3 there is nothing
    // to explain and no label is made.
    if (required >= count) {
        return std::nullopt;
    }
    return StepBadgesTexts::tr("Pour débloquer : %1 sur %2").arg(required).arg(count);
}

FolderStateLabel::FolderStateLabel(const FolderState& state,
                                   bool enabled,
                                   const QFont& font,
                                   const QLocale& locale,
                                   const QTimeZone& zone,
                                   const StepPalette& palette,
                                   QWidget* parent)
    : QWidget(parent)
{
    setFont(font);
    setState(state, enabled, locale, zone, palette);
}

void FolderStateLabel::setState(const FolderState& state,
                                bool enabled,
                                const QLocale& locale,
                                const QTimeZone& zone,
                                const StepPalette& palette)
{
    const QString text = state.label(enabled, locale, zone);
    QColor color;
    switch (state.kind) {
    case FolderState::Kind::done:
        color = *SystemColors::named(u"green");
        break;
    case FolderState::Kind::passed:
        color = *SystemColors::named(u"orange");
        break;
    case FolderState::Kind::due:
        color = palette.accent;
        break;
    default:
        // `this->` is needed because the parameter `palette` hides the widget's own palette().
        color = badgeSecondary(this->palette());
        break;
    }
    // A row updated in place with nothing new is not drawn again.
    if (text != m_text) {
        m_text = text;
        setAccessibleName(m_text);
        // The text is part of the size hint, so the layout is told of it. Symbol and colour,
        // compared separately below, leave the size alone.
        updateGeometry();
        update();
    }
    if (state.symbol() != m_symbol || color != m_color) {
        m_symbol = state.symbol();
        m_color = color;
        update();
    }
}

QSize FolderStateLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The symbol is a square as high as a text line, followed by a gap of 6: a line height of 16
    // and a text 80 wide give 102 by 16. paintEvent() uses the same side and gap.
    return {metrics.height() + 6 + metrics.horizontalAdvance(m_text), metrics.height()};
}

void FolderStateLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int side = metrics.height();
    // The state colours are bright: on the card behind they are taken as far as reading needs, with room
    // for a card washed in its folder's tint.
    const QColor surface =
        FilmTheme::resolvedColor(FilmTone::surface, FilmTheme::appearanceOf(palette()), false);
    // Worked out at each paint from the current palette, so the ink follows light and dark.
    // color() still returns the unadjusted state colour.
    const QColor ink = FilmContrast::readableOn(m_color, surface, 5);
    Symbols::paint(painter, m_symbol, QRectF(0, 0, side, side), ink);
    painter.setPen(ink);
    painter.drawText(
        QRect(side + 6, 0, width() - side - 6, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}
