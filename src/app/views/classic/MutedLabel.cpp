#include "app/views/classic/MutedLabel.h"

#include <QEvent>

#include "app/theme/FilmContrast.h"

namespace {

// A little above the 4.5:1 the text needs: a group box draws a shade darker than the window colour.
constexpr double mutedLabelContrast = 4.8;

/// The desktop's placeholder grey as it shows over `background`: many desktops give it as a see-through
/// black.
QColor mutedLabelTone(const QPalette& palette, QPalette::ColorRole background)
{
    const QColor grey = palette.color(QPalette::PlaceholderText);
    const QColor behind = palette.color(background);
    const float alpha = grey.alphaF();
    const QColor flat = QColor::fromRgbF(grey.redF() * alpha + behind.redF() * (1 - alpha),
                                         grey.greenF() * alpha + behind.greenF() * (1 - alpha),
                                         grey.blueF() * alpha + behind.blueF() * (1 - alpha));
    return FilmContrast::readableOn(flat, behind, mutedLabelContrast);
}

}  // namespace

MutedLabel::MutedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setWordWrap(true);
    tint();
}

QColor MutedLabel::muted(const QPalette& palette)
{
    return mutedLabelTone(palette, QPalette::Window);
}

QColor MutedLabel::placeholder(const QPalette& palette)
{
    return mutedLabelTone(palette, QPalette::Base);
}

void MutedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        tint();
    }
}

void MutedLabel::tint()
{
    const QColor wanted = muted(palette());
    // Setting the colour is itself a change of palette: only a different colour is set.
    if (palette().color(QPalette::WindowText) != wanted) {
        QPalette colours;
        colours.setColor(QPalette::WindowText, wanted);
        setPalette(colours);
    }
}
