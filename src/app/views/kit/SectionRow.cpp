/*
 * Lays out a symbol, a text and an optional caption once, then changes them in place through the
 * setters. What ends the row is built on demand: `setAction` and `setEndNote` each drop the
 * other's widget first, so the row has at most one of them. Symbol name and ink are stored because
 * a palette change has to paint the symbol again without help from the caller.
 */
#include "app/views/kit/SectionRow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/views/kit/SectionKit.h"
#include "app/views/kit/symbols/Symbols.h"

namespace {

/// Takes `widget` out of the row at once, deletes it once the event that led here has returned, and forgets
/// it.
template <typename T>
void sectionRowDrop(QPointer<T>& widget)
{
    if (widget) {
        widget->hide();
        widget->setParent(nullptr);
        // A click on the link can lead, through `actionClicked`, back to `setEndNote` while the
        // button is still emitting; deleting it on the spot would pull it from under its own
        // signal.
        widget->deleteLater();
    }
    // Deletion is deferred, so the pointer would not clear itself yet, and the next setter would
    // reuse a widget about to go.
    widget = nullptr;
}

}  // namespace

SectionRow::SectionRow(WindowStyle look, Shape shape, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_prefs(prefs)
{
    m_line = new QHBoxLayout(this);
    m_line->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment symbolAlignment = shape == Shape::withCaption ? Qt::AlignTop : Qt::Alignment();
    if (look == WindowStyle::classic) {
        m_classicSymbol = new QLabel(this);
        m_classicSymbol->setFixedSize(16, 16);
        m_line->addWidget(m_classicSymbol, 0, symbolAlignment);
        m_label = new QLabel(this);
        m_label->setWordWrap(true);
    } else {
        m_filmSymbol = new ToneSymbol(QString(), 18, FilmTone::primary, prefs, this);
        m_line->addWidget(m_filmSymbol, 0, symbolAlignment);
        m_label = shape == Shape::withCaption
                      ? PageKit::wrapped(QString(), 14, FilmTone::primary, prefs, this)
                      : new ToneLabel(QString(), PageKit::font(14), FilmTone::primary, prefs, this);
    }
    if (shape == Shape::withCaption) {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(m_label);
        m_caption = SectionKit::caption(look, QString(), prefs, this);
        texts->addWidget(m_caption);
        m_line->addLayout(texts, 1);
    } else {
        m_line->addWidget(m_label, 1);
    }
}

void SectionRow::setSymbol(const QString& symbol, std::optional<PageKit::Ink> ink)
{
    // A list that is read again sets the same symbol many times; only a real difference is
    // painted.
    if (symbol != m_symbolName || ink != m_ink) {
        m_symbolName = symbol;
        m_ink = ink;
        paintSymbol();
    }
}

void SectionRow::setText(const QString& text)
{
    m_label->setText(text);
}

void SectionRow::setCaption(const QString& caption)
{
    // The `line` shape has no caption label, so the call does nothing there.
    if (m_caption != nullptr) {
        m_caption->setText(caption);
    }
}

void SectionRow::setAction(const QString& text)
{
    sectionRowDrop(m_endNote);
    if (!m_action) {
        m_action = SectionKit::link(m_look, text, this);
        // Connected only when the link is made: connecting on every call would emit
        // `actionClicked` several times for one click.
        connect(m_action, &QPushButton::clicked, this, &SectionRow::actionClicked);
        m_line->addWidget(m_action);
    }
    m_action->setText(text);
}

void SectionRow::setEndNote(const QString& text)
{
    sectionRowDrop(m_action);
    if (text.isEmpty()) {
        sectionRowDrop(m_endNote);
        return;
    }
    if (!m_endNote) {
        m_endNote = SectionKit::caption(m_look, text, m_prefs, this);
        m_endNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Has the same stretch as the text, so the two divide the row's spare width evenly.
        m_line->addWidget(m_endNote, 1);
    }
    m_endNote->setText(text);
}

void SectionRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        paintSymbol();
    }
}

void SectionRow::paintSymbol()
{
    SectionKit::paintSymbol(m_filmSymbol, m_classicSymbol, m_symbolName, m_ink, QPalette::WindowText, *this);
}
