/*
 * Gives film-look pages their buttons, chips, switches and cards, most of them painted by hand
 * rather than by the widget style. On each paint these widgets build a new FilmLook from their
 * palette and the preferences pointer they hold, choose tones from their own state, and draw in a
 * fixed order: card or track, symbols, then the focus ring on top. In the cards, child labels show
 * the text while symbols and marks are painted into layout margins reserved for them, so margins
 * and paint offsets must change together. The last class paints nothing special: it holds a focus
 * request until the button is visible and can take it.
 */
#include "app/views/kit/FlowControls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/viewmodels/shared/DiagnosticsSection.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"
#include "platform/AccessibilityPrefs.h"

namespace {

// Shared by card fills and focus rings, so the two stay concentric; paintCard reduces it for the
// outline.
constexpr qreal radius = 12;

bool increasedContrast(const AccessibilityPrefs* prefs)
{
    // A null pointer counts as the setting being off, so the widgets work without preferences.
    return prefs != nullptr && prefs->increasedContrast();
}

bool reducedMotion(const AccessibilityPrefs* prefs)
{
    return prefs != nullptr && prefs->reduceMotion();
}

/// The brand accent: pages carry it as their palette's highlight colour.
QColor accent(const QWidget& widget)
{
    return widget.palette().color(QPalette::Highlight);
}

/// A rounded rectangle filled with `fill` and stroked inside its edge.
void paintCard(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& stroke, qreal width)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, radius, radius);
    // A pen is centred on its path, so the path moves in by half the pen width to keep the stroke
    // within the fill. A width of 2 moves each edge in by 1 and lowers the corner radius from 12
    // to 11, which keeps both curves parallel.
    const QRectF inner = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(stroke, width));
    // The painter is returned with the stroke's pen and no brush, so callers set their own pen
    // before drawing text.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, radius - width / 2, radius - width / 2);
}

/// The outline of an unselected card: 2 wide with increased contrast.
qreal borderWidth(const AccessibilityPrefs* prefs)
{
    return increasedContrast(prefs) ? 2 : 1;
}

}  // namespace

RitualBoldButton::RitualBoldButton(const QString& text,
                                   bool primary,
                                   const AccessibilityPrefs* prefs,
                                   QWidget* parent)
    : QPushButton(text, parent)
    , m_primary(primary)
    , m_prefs(prefs)
{
    setFont(PageKit::font(15, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
}

void RitualBoldButton::setPrimary(bool primary)
{
    // The size hint does not depend on this flag, so a repaint is enough and no new layout is
    // requested.
    if (m_primary != primary) {
        m_primary = primary;
        update();
    }
}

void RitualBoldButton::setSymbol(const QString& symbol)
{
    m_symbol = symbol;
    // A symbol adds 16 + 8 = 24 to the hint's width, so the layout must ask for it again. The
    // repaint is requested separately because the size may end up the same.
    updateGeometry();
    update();
}

QSize RitualBoldButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Text 60 wide with a symbol gives 60 + 24 + 44 = 128. The height follows large fonts but
    // never drops below 44: a font 18 high gives 44, one 30 high gives 50.
    return {metrics.horizontalAdvance(text()) + symbolWidth() + 2 * 22, std::max(44, metrics.height() + 20)};
}

void RitualBoldButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    const bool pressed = isDown() && isEnabled();
    // Being disabled is tested first, so it takes precedence over the pressed look.
    painter.setOpacity(!isEnabled() ? 0.45 : pressed ? 0.8 : 1.0);
    QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The press shrinks the drawing only when motion is allowed; with reduced motion the lower
    // opacity alone shows it.
    if (pressed && !reducedMotion(m_prefs)) {
        const QPointF centre = area.center();
        // Scaling works from the origin, so the centre is moved there and back; otherwise the
        // button would slide towards its top left corner. The transform stays in force for the
        // text, symbol and focus ring, which shrink along with the card.
        painter.translate(centre);
        painter.scale(0.985, 0.985);
        painter.translate(-centre);
    }
    paintCard(painter,
              area,
              look.tone(m_primary ? FilmTone::primary : FilmTone::elevated),
              look.tone(FilmTone::border),
              borderWidth(m_prefs));
    // Ink and fill swap roles: canvas on a primary fill, primary on an elevated one.
    const QColor ink = look.tone(m_primary ? FilmTone::canvas : FilmTone::primary);
    QRectF textArea = area.adjusted(22, 0, -22, 0);
    if (!m_symbol.isEmpty()) {
        // Symbol and text are centred together.
        const qreal width = std::min<qreal>(textArea.width(),
                                            QFontMetricsF(font()).horizontalAdvance(text()) + symbolWidth());
        // With 200 available and text 76 wide, the group is 76 + 24 = 100 wide and starts 50 left
        // of the centre. The cap on the width above keeps the symbol inside the padding when the
        // text is too long.
        const qreal left = textArea.center().x() - width / 2;
        PageKit::paintSymbol(painter,
                             m_symbol,
                             QRectF(left, textArea.center().y() - symbolSide / 2.0, symbolSide, symbolSide),
                             ink);
        textArea.setLeft(left + symbolWidth());
        // Setting the left edge keeps the right edge and so changes the width; this has to come
        // after it to leave the text exactly its share, 76 in the example.
        textArea.setWidth(width - symbolWidth());
    }
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(textArea, Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setPen(QPen(accent(*this), 2));
        painter.setBrush(Qt::NoBrush);
        // The ring's path runs half a pixel outside the card, in the margin left around it, so the
        // ring straddles the card's edge.
        painter.drawRoundedRect(area.adjusted(-0.5, -0.5, 0.5, 0.5), radius, radius);
    }
}

ToggleChip::ToggleChip(const QString& text, const AccessibilityPrefs* prefs, QWidget* parent)
    : QPushButton(text, parent)
    , m_prefs(prefs)
{
    setCheckable(true);
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
    // a chip.
    setAutoDefault(false);
    setFont(PageKit::font(14, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
}

QSize ToggleChip::sizeHint() const
{
    // The mark's room is kept while unselected, so a row of chips does not move as they are chosen.
    const QFontMetrics metrics(font());
    // Text 50 wide gives 50 + 14 + 6 + 24 = 94.
    return {metrics.horizontalAdvance(text()) + markSide + markGap + 2 * padding,
            std::max(34, metrics.height() + 14)};
}

QSize ToggleChip::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout does not squeeze a chip until its text is cut.
    return sizeHint();
}

void ToggleChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool on = isChecked();
    // When checked, the outline takes the fill's tone and disappears into it.
    paintCard(painter,
              area,
              look.tone(on ? FilmTone::primary : FilmTone::elevated),
              look.tone(on ? FilmTone::primary : FilmTone::border),
              borderWidth(m_prefs));
    const QColor ink = look.tone(on ? FilmTone::canvas : FilmTone::primary);
    // The area is already inset by 1, so 11 more puts the content 12 from the widget's edge, as
    // sizeHint counts it.
    const QRectF inner = area.adjusted(padding - 1, 0, -(padding - 1), 0);
    if (on) {
        PageKit::paintSymbol(painter,
                             QStringLiteral("checkmark"),
                             QRectF(inner.left(), inner.center().y() - markSide / 2.0, markSide, markSide),
                             ink);
    }
    painter.setPen(ink);
    painter.setFont(font());
    // The text is shifted by 14 + 6 = 20 whether or not the mark is drawn, so checking a chip does
    // not move its text.
    painter.drawText(inner.adjusted(markSide + markGap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    if (hasFocus()) {
        painter.setPen(QPen(accent(*this), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area.adjusted(-0.5, -0.5, 0.5, 0.5), radius, radius);
    }
}

SwitchButton::SwitchButton(const QString& name, const AccessibilityPrefs* prefs, QWidget* parent)
    : QCheckBox(parent)
    , m_prefs(prefs)
{
    // The name is not drawn: it is what assistive technologies and the tooltip say.
    setToolTip(name);
    setAccessibleName(name);
    setCursor(Qt::PointingHandCursor);
}

QSize SwitchButton::sizeHint() const
{
    return {42, 24};
}

QSize SwitchButton::minimumSizeHint() const
{
    return sizeHint();
}

void SwitchButton::paintSwitch(QPainter& painter,
                               const QRectF& rect,
                               bool on,
                               bool enabled,
                               const QColor& accent,
                               const QColor& offTrack)
{
    // Opacity, pen and brush are restored at the end, so a caller such as RitualCardToggle can go
    // on painting with its own settings.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(enabled ? 1.0 : 0.5);
    const qreal height = rect.height();
    // The track is 1.75 times as wide as it is high and sits against the right edge: a height of
    // 24 gives 42. Spare width stays empty on the left, and a narrower `rect` would let the track
    // run past its left edge.
    const QRectF track(rect.right() - height * 1.75, rect.top(), height * 1.75, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? accent : offTrack);
    painter.drawRoundedRect(track, height / 2, height / 2);
    const qreal knob = height - 4;
    // The knob keeps a gap of 2 on every side. In a 42 by 24 track it is 20 wide and starts at 2
    // when off, at 42 - 2 - 20 = 20 when on.
    const qreal x = on ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    painter.restore();
}

void SwitchButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    QColor offTrack = look.tone(FilmTone::muted);
    offTrack.setAlphaF(0.45F);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintSwitch(painter, area, isChecked(), isEnabled(), accent(*this), offTrack);
    if (hasFocus()) {
        // paintSwitch restored the painter, which dropped the antialiasing it had set, so the ring
        // has to ask for it again.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(accent(*this), 1.5));
        painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    }
}

bool SwitchButton::hitButton(const QPoint& pos) const
{
    // A check box normally accepts clicks only where the style places its indicator and label. The
    // switch is drawn elsewhere, so the whole widget counts.
    return rect().contains(pos);
}

RitualChoiceCard::RitualChoiceCard(const QString& title,
                                   const QString& detail,
                                   const QString& symbol,
                                   const AccessibilityPrefs* prefs,
                                   QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_prefs(prefs)
{
    // A button keeps the height of its hint; a card whose detail wraps must take the height its width needs.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(detail);
    auto* row = new QHBoxLayout(this);
    // The side margins hold what paintEvent draws: 60 on the left for the symbol, 48 on the right
    // for the selection mark. The labels are laid out between them.
    row->setContentsMargins(14 + 32 + 14, 14, 14 + 20 + 14, 14);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(5);
    m_title = new ToneLabel(title, PageKit::font(16, QFont::DemiBold), FilmTone::primary, prefs, this);
    texts->addWidget(m_title);
    m_detail = new ToneLabel(detail, PageKit::font(14), FilmTone::muted, prefs, this);
    // A hidden label takes no room in the layout, so a card without detail keeps its title
    // vertically centred.
    m_detail->setVisible(!detail.isEmpty());
    texts->addWidget(m_detail);
    row->addLayout(texts, 1);
    for (QLabel* label : {static_cast<QLabel*>(m_title), static_cast<QLabel*>(m_detail)}) {
        if (label != nullptr) {
            // Without this the labels would be the target of clicks on the text; now these reach
            // the card beneath.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    setMinimumHeight(64);
}

void RitualChoiceCard::setDetail(const QString& detail)
{
    // An unchanged detail returns early, which spares the page a new layout when it refreshes its
    // texts often.
    if (m_detail->text() != detail) {
        m_detail->setText(detail);
        m_detail->setVisible(!detail.isEmpty());
        setAccessibleDescription(detail);
        updateGeometry();
    }
}

void RitualChoiceCard::setSelected(bool selected)
{
    // This state is separate from the button's checked state, and a click does not alter it. The
    // caller has to answer the click by calling this on the cards concerned.
    if (m_selected != selected) {
        m_selected = selected;
        update();
    }
}

QSize RitualChoiceCard::sizeHint() const
{
    // Only the height has a floor: a 200 by 50 layout gives 200 by 64, and the 0 leaves the width
    // alone.
    return layout()->sizeHint().expandedTo({0, 64});
}

QSize RitualChoiceCard::minimumSizeHint() const
{
    return layout()->minimumSize().expandedTo({0, 64});
}

void RitualChoiceCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A selected card has an outline of 2 at any contrast. With increased contrast unselected
    // cards have 2 as well, so tone and mark tell them apart.
    paintCard(painter,
              area,
              look.tone(m_selected ? FilmTone::selected : FilmTone::surface),
              look.tone(m_selected ? FilmTone::primary : FilmTone::border),
              m_selected ? 2 : borderWidth(m_prefs));
    const QColor ink = look.tone(FilmTone::primary);
    // The symbol is 20 wide, centred in a slot of 32 that begins 14 from the card's edge, hence
    // the extra 6.
    PageKit::paintSymbol(
        painter, m_symbol, QRectF(area.left() + 14 + 6, area.center().y() - 10, 20, 20), ink);
    PageKit::paintSymbol(painter,
                         m_selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                         QRectF(area.right() - 14 - 20, area.center().y() - 10, 20, 20),
                         ink);
    if (hasFocus()) {
        painter.setPen(QPen(accent(*this), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area.adjusted(-0.5, -0.5, 0.5, 0.5), radius, radius);
    }
}

void RitualChoiceCard::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    // The look is derived from the palette, so a palette change must repaint the symbols and fill
    // that the card draws itself.
    if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

RitualInformationCard::RitualInformationCard(const QString& title,
                                             const QString& detail,
                                             const QString& symbol,
                                             const AccessibilityPrefs* prefs,
                                             QWidget* parent)
    : QWidget(parent)
    , m_prefs(prefs)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(14);
    auto* mark = new ToneSymbol(symbol, 21, FilmTone::primary, prefs, this);
    mark->useAccent();
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    m_title = new ToneLabel(title, PageKit::font(16, QFont::DemiBold), FilmTone::primary, prefs, this);
    m_detail = new ToneLabel(detail, PageKit::font(14), FilmTone::muted, prefs, this);
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    row->addLayout(texts, 1);
    // Running the same path as later changes hides an empty detail and sets the accessible name
    // from the start.
    setTexts(title, detail);
}

void RitualInformationCard::setTexts(const QString& title, const QString& detail)
{
    m_title->setText(title);
    m_detail->setText(detail);
    m_detail->setVisible(!detail.isEmpty());
    // Both texts are joined into one name, "Title. Detail", so assistive technologies get the
    // whole card at once; an empty detail leaves no trailing full stop.
    setAccessibleName(detail.isEmpty() ? title : title + QStringLiteral(". ") + detail);
}

void RitualInformationCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    // This card draws no focus ring, so it fills its whole rectangle without the margin of 1 the
    // clickable cards keep.
    paintCard(painter, QRectF(rect()), look.tone(FilmTone::surface), look.tone(FilmTone::border), 1);
}

RitualCardToggle::RitualCardToggle(const QString& title,
                                   const QString& symbol,
                                   const AccessibilityPrefs* prefs,
                                   QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_prefs(prefs)
{
    setCheckable(true);
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    // The margins leave 60 on the left for the painted symbol and 72 on the right for the 42 wide
    // switch and its spacing.
    row->setContentsMargins(16 + 30 + 14, 16, 16 + 42 + 14, 16);
    row->setSpacing(14);
    m_title = new ToneLabel(title, PageKit::font(16, QFont::DemiBold), FilmTone::primary, prefs, this);
    m_state = new ToneLabel(QString(), PageKit::font(13, QFont::Medium), FilmTone::muted, prefs, this);
    m_state->setWordWrap(false);
    row->addWidget(m_title, 1);
    row->addWidget(m_state);
    for (QLabel* label : {static_cast<QLabel*>(m_title), static_cast<QLabel*>(m_state)}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // User clicks arrive here through the signal, and checkStateSet covers changes made while
    // signals are blocked. One change may reach sync by both routes, which is harmless because it
    // only rewrites the word from the current state.
    connect(this, &QAbstractButton::toggled, this, &RitualCardToggle::sync);
    // No signal has been sent yet, so the state word needs this first call to be filled in.
    sync();
}

QSize RitualCardToggle::sizeHint() const
{
    return layout()->sizeHint().expandedTo({0, 64});
}

QSize RitualCardToggle::minimumSizeHint() const
{
    return layout()->minimumSize().expandedTo({0, 64});
}

void RitualCardToggle::checkStateSet()
{
    QAbstractButton::checkStateSet();
    sync();
}

void RitualCardToggle::sync()
{
    m_state->setText(isChecked() ? tr("Activé") : tr("Désactivé"));
    update();
}

void RitualCardToggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const FilmLook look = FilmLook::of(*this, m_prefs);
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool on = isChecked();
    paintCard(painter,
              area,
              look.tone(on ? FilmTone::selected : FilmTone::surface),
              look.tone(on ? FilmTone::primary : FilmTone::border),
              on ? 2 : borderWidth(m_prefs));
    PageKit::paintSymbol(painter,
                         m_symbol,
                         QRectF(area.left() + 16 + 5, area.center().y() - 10, 20, 20),
                         look.tone(FilmTone::primary));
    QColor offTrack = look.tone(FilmTone::muted);
    offTrack.setAlphaF(0.45F);
    // The rectangle of 42 by 24 is exactly the track's 1.75 ratio, so the switch fills it and
    // stays within the right margin.
    SwitchButton::paintSwitch(painter,
                              QRectF(area.right() - 16 - 42, area.center().y() - 12, 42, 24),
                              on,
                              isEnabled(),
                              accent(*this),
                              offTrack);
}

RestoringFocusButton::RestoringFocusButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RestoringFocusButton::setFocusRequested(bool requested)
{
    // Passing false also cancels an attempt already queued, since the timer checks this flag again
    // when it fires.
    m_requested = requested;
    attempt();
}

void RestoringFocusButton::serve(DiagnosticsSection& diagnostics)
{
    // Each call adds these connections anew, so it should run once for a given section.
    connect(this, &QPushButton::clicked, &diagnostics, &DiagnosticsSection::prepareReport);
    const auto followFocus = [this, &diagnostics] {
        // Only a raised request is passed on. Its lowering needs no action, because the button
        // clears its own flag when it takes the focus.
        if (diagnostics.focusRequested()) {
            setFocusRequested(true);
        }
    };
    connect(&diagnostics, &DiagnosticsSection::focusRequestedChanged, this, followFocus);
    connect(this, &RestoringFocusButton::focusTaken, &diagnostics, &DiagnosticsSection::focusTaken);
    // Picks up a request raised before the connection existed, for which no change signal would
    // come.
    followFocus();
}

void RestoringFocusButton::showEvent(QShowEvent* event)
{
    QPushButton::showEvent(event);
    // A request made while the button was hidden gets its chance here.
    attempt();
}

void RestoringFocusButton::attempt()
{
    // The pending flag merges several calls within one turn of the event loop into a single timer.
    if (!m_requested || m_pending) {
        return;
    }
    m_pending = true;
    // On a later turn of the event loop the button is laid out in its window.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the checks, so that an attempt that gives up does not block the next one.
        m_pending = false;
        // Things may have changed while the timer waited. If the button is hidden, the request is
        // kept and showEvent tries again.
        if (!m_requested || !isVisible() || window() == nullptr) {
            return;
        }
        setFocus(Qt::OtherFocusReason);
        // In a window that is not active yet the button becomes its focus child, and has the keyboard as
        // soon as the window is active again.
        if (hasFocus() || window()->focusWidget() == this) {
            // Cleared before the signal, so a slot that asks for the focus again sets a new
            // request that is not wiped afterwards.
            m_requested = false;
            emit focusTaken();
        }
    });
}
