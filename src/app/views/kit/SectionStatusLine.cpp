/*
 * Shows a symbol beside one text, with the tone fixed at construction and the text, symbol and ink
 * changeable later. The setters for symbol and ink store the value and repaint only when it
 * differs; `paintSymbol` then works from the stored values alone. That lets the constructor and a
 * palette change use the same path.
 */
#include "app/views/kit/SectionStatusLine.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include "app/theme/FilmTheme.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/SectionKit.h"
#include "app/views/kit/symbols/Symbols.h"

SectionStatusLine::SectionStatusLine(WindowStyle look,
                                     const QString& symbol,
                                     const QString& text,
                                     Tone tone,
                                     const AccessibilityPrefs* prefs,
                                     QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_tone(tone)
    , m_symbolName(symbol)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (look == WindowStyle::classic) {
        m_classicSymbol = new QLabel(this);
        m_classicSymbol->setFixedSize(16, 16);
        row->addWidget(m_classicSymbol);
        if (tone == Tone::secondary) {
            m_label = new ClassicNoteLabel(text, this);
        } else {
            m_label = new QLabel(text, this);
            m_label->setWordWrap(true);
        }
    } else {
        row->setSpacing(7);
        const QFont font = PageKit::font(14);
        const FilmTone filmTone = tone == Tone::secondary ? FilmTone::muted : FilmTone::primary;
        // The symbol is as tall as one line of the text's font and sits at the top, so it stays
        // beside the first line when the text takes several.
        m_filmSymbol = new ToneSymbol(symbol, QFontMetrics(font).height(), filmTone, prefs, this);
        row->addWidget(m_filmSymbol, 0, Qt::AlignTop);
        m_label = new ToneLabel(text, font, filmTone, prefs, this);
    }
    row->addWidget(m_label, 1);
    // The widget itself carries the text for screen readers, so `setText` has to update both.
    setAccessibleName(text);
    // The classic label has no pixmap until this call, and an empty symbol name is hidden here
    // from the start.
    paintSymbol();
}

void SectionStatusLine::setText(const QString& text)
{
    m_label->setText(text);
    setAccessibleName(text);
}

void SectionStatusLine::setSymbol(const QString& symbol)
{
    if (symbol != m_symbolName) {
        m_symbolName = symbol;
        paintSymbol();
    }
}

void SectionStatusLine::setInk(std::optional<PageKit::Ink> ink)
{
    if (ink != m_ink) {
        m_ink = ink;
        paintSymbol();
    }
}

void SectionStatusLine::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The symbol's colour is worked out from the palette, so it would keep the old one after a
    // switch of theme.
    if (event->type() == QEvent::PaletteChange) {
        paintSymbol();
    }
}

void SectionStatusLine::paintSymbol()
{
    SectionKit::paintSymbol(m_filmSymbol,
                            m_classicSymbol,
                            m_symbolName,
                            m_ink,
                            m_tone == Tone::secondary ? QPalette::PlaceholderText : QPalette::WindowText,
                            *this);
    // Exactly one of the two symbol widgets exists. Hiding it for an empty name also frees its
    // place in the layout, so the text moves to the start of the row.
    QWidget* shown = m_filmSymbol != nullptr ? static_cast<QWidget*>(m_filmSymbol) : m_classicSymbol;
    shown->setVisible(!m_symbolName.isEmpty());
}
