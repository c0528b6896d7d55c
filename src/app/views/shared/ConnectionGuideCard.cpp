/*
 * Builds a card once from its constructor arguments: a clickable header and, when `open` is true,
 * the steps and explanations under it. The card keeps no open state and has no method to change
 * it, so a click only emits `toggleRequested`, and the other state takes a card constructed with
 * the other `open`. The configure button also just emits a signal and leaves the action to whoever
 * is connected.
 */
#include "app/views/shared/ConnectionGuideCard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"

using namespace Qt::StringLiterals;

ConnectionGuideCard::ConnectionGuideCard(ConnectionKind kind,
                                         const QString& symbol,
                                         const ConnectionGuide::Texts& texts,
                                         bool open,
                                         const AccessibilityPrefs* prefs,
                                         QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(8);
    auto* header = new ClickableRow;
    // The purpose wraps: the row takes the height its width gives it, not a button's fixed one.
    QSizePolicy wrapping(QSizePolicy::Preferred, QSizePolicy::Preferred);
    wrapping.setHeightForWidth(true);
    header->setSizePolicy(wrapping);
    header->setObjectName(u"guide-"_s + ConnectionKinds::id(kind));
    header->setAccessibleName(ConnectionKinds::displayName(kind));
    // The chevron shows the state only as a drawing, so the description puts it in words for
    // assistive tools.
    header->setAccessibleDescription(open ? tr("Ouvert") : tr("Fermé"));
    auto* badge = new ToneSymbol(symbol, 28, FilmTone::primary, prefs);
    badge->useAccent();
    header->row().addWidget(badge);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(PageKit::wrapped(
        ConnectionKinds::displayName(kind), 17, FilmTone::primary, prefs, nullptr, QFont::DemiBold));
    names->addWidget(PageKit::wrapped(texts.purpose, 14, FilmTone::muted, prefs));
    // The stretch gives the names all the width left between the badge and the chevron, which
    // keeps the chevron at the far edge.
    header->row().addLayout(names, 1);
    header->row().addWidget(
        new ToneSymbol(open ? u"chevron.down"_s : u"chevron.right"_s, 14, FilmTone::muted, prefs));
    connect(header, &QAbstractButton::clicked, this, &ConnectionGuideCard::toggleRequested);
    column->addWidget(header);
    // Set before the early return below, so `header()` is valid on a closed card too.
    m_header = header;
    // A closed card ends here: it has no configure button, so it does not emit
    // `configureRequested`.
    if (!open) {
        return;
    }
    // Steps are numbered by their position in `texts.steps`, from 1: three steps read 1, 2, 3.
    int number = 1;
    for (const QString& step : texts.steps) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        ToneLabel* count =
            PageKit::wrapped(QString::number(number++), 14, FilmTone::primary, prefs, nullptr, QFont::Bold);
        // The number stays on one line at its own width; the step beside it has the stretch and
        // wraps.
        count->setWordWrap(false);
        row->addWidget(count, 0, Qt::AlignTop);
        row->addWidget(PageKit::wrapped(step, 14, FilmTone::primary, prefs), 1);
        column->addLayout(row);
    }
    column->addWidget(PageKit::wrapped(
        tr("Données et arrêt de la connexion"), 14, FilmTone::primary, prefs, nullptr, QFont::Bold));
    ToneLabel* privacy = PageKit::wrapped(texts.privacy, 14, FilmTone::primary, prefs);
    privacy->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(privacy);
    column->addWidget(PageKit::wrapped(texts.test, 12, FilmTone::muted, prefs));
    auto* configure = new QPushButton(tr("Configurer"));
    configure->setObjectName(u"guideConfigure"_s);
    connect(configure, &QPushButton::clicked, this, &ConnectionGuideCard::configureRequested);
    column->addWidget(configure, 0, Qt::AlignLeft);
}
