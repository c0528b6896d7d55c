/*
 * Shows the recorded exchanges in a collapsible group with filter buttons, a scrolling list of
 * cards and a line for an empty list. A click only sets the model's filter; the model's `changed`
 * signal then leads to `sync`, which brings buttons, visibility and cards in line with the model.
 * The constructor builds the fixed frame and calls `sync` once at its end, when the widgets it
 * touches exist. The last revision shown is kept, so a signal that brings no new revision costs no
 * rebuilding.
 */
#include "app/views/shared/lifeos/LifeOSHistoryBlock.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/lifeos/LifeOSParts.h"

using namespace Qt::StringLiterals;

LifeOSHistoryBlock::LifeOSHistoryBlock(PageContext& context, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_model(new LifeOSHistoryModel(context, this))
    , m_prefs(prefs)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_group = new Disclosure(tr("Historique des échanges LifeOS"), prefs);
    m_group->setObjectName(u"lifeOSExchangeHistory"_s);
    column->addWidget(m_group);
    QVBoxLayout& body = m_group->body();
    body.setSpacing(10);

    auto* pickerRow = new QHBoxLayout;
    pickerRow->setSpacing(6);
    pickerRow->addWidget(PageKit::wrapped(tr("Afficher"), 14, FilmTone::primary, prefs));
    // A button group is exclusive by default: checking one segment unchecks the others, and a
    // click on the checked one leaves it checked.
    auto* group = new QButtonGroup(this);
    for (const auto& [filter, label] : LifeOSHistoryModel::filters()) {
        auto* segment = new QPushButton(label);
        segment->setCheckable(true);
        segment->setAccessibleName(tr("Afficher : %1").arg(label));
        group->addButton(segment);
        connect(
            segment, &QPushButton::clicked, m_model, [this, filter = filter] { m_model->setFilter(filter); });
        pickerRow->addWidget(segment);
        // The buttons are kept in the order of `filters()`, because `sync` pairs the two lists by
        // index.
        m_filters.push_back(segment);
    }
    pickerRow->addStretch(1);
    body.addLayout(pickerRow);

    m_empty = PageKit::wrapped(tr("Aucun échange dans cette catégorie."), 14, FilmTone::muted, prefs);
    body.addWidget(m_empty);

    m_scroll = new QScrollArea;
    // The list follows the width of the view. The vertical bar is always there, so that width does
    // not jump when the history grows, and the right margin given to the rows keeps the cards off
    // the bar.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setMaximumHeight(280);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 8, 0);
    m_rows->setSpacing(12);
    m_scroll->setWidget(list);
    body.addWidget(m_scroll);

    body.addWidget(
        PageKit::wrapped(tr("L’historique contient les échanges enregistrés sur cet ordinateur. Les "
                            "éléments reçus ne sont pas renvoyés par le bouton Renvoyer."),
                         12,
                         FilmTone::muted,
                         prefs));

    connect(m_model, &LifeOSHistoryModel::changed, this, &LifeOSHistoryBlock::sync);
    sync();
}

// Checks and visibility are refreshed at each call, before the revision test, so they follow the
// model even when the cards are kept.
void LifeOSHistoryBlock::sync()
{
    const auto filters = LifeOSHistoryModel::filters();
    for (size_t index = 0; index < filters.size(); ++index) {
        // `setChecked` does not send `clicked`, so marking the filter here does not set it on the
        // model again.
        m_filters[index]->setChecked(filters[index].first == m_model->filter());
    }
    const std::vector<LifeOSRow>& rows = m_model->rows();
    m_empty->setVisible(rows.empty());
    m_scroll->setVisible(!rows.empty());
    // The cards are made again only when the model read the outbox again.
    if (m_model->revision() == m_shownRevision) {
        return;
    }
    m_shownRevision = m_model->revision();
    PageKit::clear(*m_rows);
    // These pointers name the cards just taken out of the layout, so both are emptied together
    // before the new ones are made.
    m_cards.clear();
    for (const LifeOSRow& row : rows) {
        QWidget* made = card(row);
        m_rows->addWidget(made);
        m_cards.push_back(made);
    }
    // The stretch takes any spare height, so the cards stay packed at the top.
    m_rows->addStretch(1);
    // As tall as the cards, up to the block's limit, so that a short history needs no scrolling.
    m_scroll->widget()->adjustSize();
    // Cards needing 180 pixels give a minimum of 180; cards needing 900 give 280, the same as the
    // maximum set in the constructor, and the rest scrolls.
    m_scroll->setMinimumHeight(std::min(280, m_scroll->widget()->sizeHint().height()));
}

// Builds one card from top to bottom: title, line, optional detail, destination, sending state and
// its explanation. Optional parts are left out rather than added empty, so they take no space.
QWidget* LifeOSHistoryBlock::card(const LifeOSRow& row) const
{
    auto* card = new LifeOSCard(10, 4);
    card->setObjectName(u"lifeOSHistoryRow"_s);
    QVBoxLayout& body = card->body();
    body.addWidget(PageKit::wrapped(row.title, 15, FilmTone::primary, m_prefs, nullptr, QFont::DemiBold));
    body.addWidget(PageKit::wrapped(row.line, 12, FilmTone::muted, m_prefs));
    if (row.detail) {
        body.addWidget(PageKit::wrapped(*row.detail, 14, FilmTone::primary, m_prefs));
    }
    // A destination still to confirm wins over the planner link: a row that has both shows the
    // warning alone.
    if (row.toConfirm) {
        body.addWidget(LifeOSParts::warning(LifeOSRowTexts::tr("Destination à confirmer"), 12, m_prefs));
    } else if (row.planner) {
        body.addWidget(LifeOSParts::plannerLink(*row.planner), 0, Qt::AlignLeft);
    }
    auto* state = new SymbolLine(
        LifeOSRow::symbol(row.sending), row.sendingLabel, PageKit::font(14), FilmTone::primary, m_prefs);
    state->setObjectName(u"sendingState"_s);
    body.addWidget(state);
    // The explanation is set smaller, at 12, once the item is received, and at 14 for the other
    // states.
    if (!row.sendingDetail.isEmpty()) {
        body.addWidget(PageKit::wrapped(row.sendingDetail,
                                        row.sending == LifeOSRow::Sending::received ? 12 : 14,
                                        FilmTone::muted,
                                        m_prefs));
    }
    return card;
}
