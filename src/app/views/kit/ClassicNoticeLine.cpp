/*
 * Gives the classic pages their notes, warnings and link buttons, with inks derived from the
 * palette instead of fixed colours. The three widgets share one pattern: `paintTone` works out the
 * ink and applies it, once in the constructor and again when `changeEvent` reports a new palette.
 * The note's `secondaryColor` is the common source of the secondary ink, also for the notice line.
 */
#include "app/views/kit/ClassicNoticeLine.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include "app/theme/FilmContrast.h"
#include "app/theme/FilmTheme.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"

ClassicNoticeLine::ClassicNoticeLine(const QString& symbol, const QString& text, Tone tone, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_tone(tone)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_icon = new QLabel(this);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    m_text = new QLabel(text, this);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_text, 1);
    paintTone();
}

QColor ClassicNoticeLine::warningColor(const QPalette& palette)
{
    return PageKit::ink(PageKit::Ink::warning, FilmTheme::appearanceOf(palette));
}

void ClassicNoticeLine::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        paintTone();
    }
}

// The ink is set on the text label's palette and not on this widget's, so the change does not come
// back to this widget's `changeEvent`. Its own palette therefore stays the unaltered source of the
// colour.
void ClassicNoticeLine::paintTone()
{
    const QColor ink =
        m_tone == Tone::warning ? warningColor(palette()) : ClassicNoteLabel::secondaryColor(palette());
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::WindowText, ink);
    m_text->setPalette(colours);
    // The symbol's square is as high as one line of text, so with its top alignment it sits beside
    // the first line when the text wraps.
    const int size = m_text->fontMetrics().height();
    m_icon->setPixmap(Symbols::pixmap(m_symbol, size, ink, devicePixelRatioF()));
    m_icon->setFixedSize(size, size);
}

ClassicNoteLabel::ClassicNoteLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
    paintTone();
}

QColor ClassicNoteLabel::secondaryColor(const QPalette& palette, QPalette::ColorRole background)
{
    // The placeholder colour is often the text colour at half strength: blended over the background first.
    const QColor window = palette.color(background);
    // With black at alpha 0.5 over a white background, each channel becomes 0 * 0.5 + 1 * 0.5 =
    // 0.5, a mid grey. That opaque grey is what the contrast step then works on.
    const QColor placeholder = palette.color(QPalette::PlaceholderText);
    const qreal alpha = placeholder.alphaF();
    const QColor opaque = QColor::fromRgbF(placeholder.redF() * alpha + window.redF() * (1 - alpha),
                                           placeholder.greenF() * alpha + window.greenF() * (1 - alpha),
                                           placeholder.blueF() * alpha + window.blueF() * (1 - alpha));
    return FilmContrast::readableOn(opaque, window, 5.5);
}

// The section must already have its layout: the note is appended to it without a check. The
// section owns the note as its Qt parent.
ClassicNoteLabel* ClassicNoteLabel::addTo(QGroupBox* section, const QString& text)
{
    auto* note = new ClassicNoteLabel(text, section);
    section->layout()->addWidget(note);
    return note;
}

QLabel* ClassicNoteLabel::wrapped(const QString& text, QWidget* parent, bool secondary)
{
    if (secondary) {
        return new ClassicNoteLabel(text, parent);
    }
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

void ClassicNoteLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        paintTone();
    }
}

void ClassicNoteLabel::paintTone()
{
    // The colours come from the parent's palette, since this label's own one carries the ink set
    // below; a label without a parent falls back on its own.
    const QColor ink = secondaryColor(parentWidget() != nullptr ? parentWidget()->palette() : palette());
    // `setPalette` raises another palette change, which calls `paintTone` again. The comparison
    // ends that loop: on the second pass the ink is already in place and nothing is set.
    if (palette().color(QPalette::WindowText) != ink) {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, ink);
        setPalette(colours);
    }
}

ClassicLinkButton::ClassicLinkButton(const QString& text, const QString& symbol, QWidget* parent)
    : QPushButton(text, parent)
    , m_symbol(symbol)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    paintTone();
}

void ClassicLinkButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        paintTone();
    }
}

void ClassicLinkButton::paintTone()
{
    // The link and window colours are read from the parent, on whose background the flat button
    // appears.
    const QPalette& outer = parentWidget() != nullptr ? parentWidget()->palette() : palette();
    const QColor ink =
        FilmContrast::readableOn(outer.color(QPalette::Link), outer.color(QPalette::Window), 5.5);
    // As in the note label, setting the palette leads back here through `changeEvent`, and this
    // test stops the repetition.
    if (palette().color(QPalette::ButtonText) != ink) {
        QPalette colours = palette();
        colours.setColor(QPalette::ButtonText, ink);
        setPalette(colours);
    }
    // The icon is made in a fixed ink, so it is renewed along with the text colour. An empty
    // symbol leaves the button without an icon.
    if (!m_symbol.isEmpty()) {
        setIcon(Symbols::icon(m_symbol, ink));
    }
}
