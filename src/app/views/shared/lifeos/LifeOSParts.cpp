/*
 * Builds the small widgets the LifeOS blocks share: a padded card that paints its own background,
 * a wrapped warning label and a button that leads to a day of the planner. Callers fill the card
 * through body() and place the returned widgets in their own layouts.
 */
#include "app/views/shared/lifeos/LifeOSParts.h"

#include <QDesktopServices>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/views/kit/PageKit.h"

using namespace Qt::StringLiterals;

LifeOSCard::LifeOSCard(int padding, int spacing, QWidget* parent)
    : QFrame(parent)
{
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(padding, padding, padding, padding);
    m_body->setSpacing(spacing);
}

void LifeOSCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor shade = palette().color(QPalette::WindowText);
    // Six percent of the text colour darkens a light page and lightens a dark one.
    shade.setAlphaF(0.06F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

namespace LifeOSParts {

ToneLabel* warning(const QString& text, int pixels, const AccessibilityPrefs* prefs)
{
    ToneLabel* label = PageKit::wrapped(text, pixels, FilmTone::primary, prefs);
    label->setInk(PageKit::Ink::warning);
    return label;
}

QPushButton* plannerLink(const QUrl& address)
{
    auto* link = new QPushButton(LifeOSRowTexts::tr("Ouvrir ce jour dans LifeOS"));
    link->setObjectName(u"plannerLink"_s);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setProperty("address", address);
    link->setToolTip(address.toString());
    // The lambda keeps its own copy of the address, since a click comes after this call has
    // returned.
    QObject::connect(link, &QPushButton::clicked, link, [address] { QDesktopServices::openUrl(address); });
    return link;
}

}  // namespace LifeOSParts
