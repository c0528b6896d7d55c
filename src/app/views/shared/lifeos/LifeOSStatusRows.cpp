/*
 * Shows the state of the LifeOS connection in one column: the last check of the key, the
 * priorities received, the pending requests and the history. LifeOSStatusRows builds the blocks
 * and hands them functions that read the settings draft, so they work on the key being typed and
 * can tell it from the stored one. The summary block redraws itself from its own model, while the
 * received priorities are computed from the store whenever its state or configuration changes. The
 * received rows are rebuilt only when the list differs from the one on show.
 */
#include "app/views/shared/lifeos/LifeOSStatusRows.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/lifeos/LifeOSHistoryBlock.h"
#include "app/views/shared/lifeos/LifeOSParts.h"
#include "app/views/shared/lifeos/LifeOSPendingPanel.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

// The labels are created empty, and the verify button without a title; sync() gives them their
// texts and decides which are visible. `key` and `verify` are moved into the model, so the block
// itself never calls them.
LifeOSSummaryBlock::LifeOSSummaryBlock(PageContext& context,
                                       std::function<QString()> key,
                                       std::function<void()> verify,
                                       const AccessibilityPrefs* prefs,
                                       QWidget* parent)
    : QWidget(parent)
    , m_model(new LifeOSSummaryModel(context, std::move(key), std::move(verify), this))
{
    setObjectName(u"lifeOSSummary"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->addWidget(
        PageKit::wrapped(
            tr("Dernière vérification de connexion"), 15, FilmTone::primary, prefs, nullptr, QFont::DemiBold),
        1);
    m_verify = new QPushButton;
    m_verify->setObjectName(u"lifeOSVerify"_s);
    // The click goes through the model, which was given the `verify` function at construction.
    connect(m_verify, &QPushButton::clicked, m_model, &LifeOSSummaryModel::verify);
    header->addWidget(m_verify);
    column->addLayout(header);
    m_success = new SymbolLine(u"checkmark.circle"_s, QString(), PageKit::font(14), FilmTone::primary, prefs);
    column->addWidget(m_success);
    m_attempt = PageKit::wrapped(QString(), 12, FilmTone::muted, prefs);
    column->addWidget(m_attempt);
    m_failure =
        new SymbolLine(u"exclamationmark.circle"_s, QString(), PageKit::font(14), FilmTone::primary, prefs);
    m_failure->label().setInk(PageKit::Ink::warning);
    column->addWidget(m_failure);
    m_hint = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs);
    column->addWidget(m_hint);
    m_note = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs);
    column->addWidget(m_note);
    // Connected to the model alone: this block does not listen to the store or to the draft
    // itself.
    connect(m_model, &LifeOSSummaryModel::changed, this, &LifeOSSummaryBlock::sync);
    sync();
}

// Each optional line is hidden when the model has no value for it, and its text emptied at the
// same time so that no old message remains in a hidden label.
void LifeOSSummaryBlock::sync()
{
    m_verify->setText(m_model->buttonTitle());
    m_verify->setEnabled(m_model->canVerify());
    const std::optional<QString> success = m_model->successLine();
    m_success->setVisible(success.has_value());
    m_success->setText(success.value_or(QString()));
    const std::optional<QString> attempt = m_model->attemptLine();
    m_attempt->setVisible(attempt.has_value());
    m_attempt->setText(attempt.value_or(QString()));
    const std::optional<QString> failure = m_model->failure();
    m_failure->setVisible(failure.has_value());
    m_failure->setText(failure.value_or(QString()));
    // The symbol's colour is worked out from the current palette, light or dark, and so is set
    // again at each sync.
    m_failure->symbol().setColor(PageKit::ink(PageKit::Ink::warning, FilmTheme::appearanceOf(palette())));
    // The hint says what to do about a failure, so it depends on the failure being there and not
    // on its own text.
    m_hint->setVisible(failure.has_value());
    m_hint->setText(m_model->actionHint());
    const std::optional<QString> note = m_model->note();
    m_note->setVisible(note.has_value());
    m_note->setText(note.value_or(QString()));
}

// A fixed picture of one row: nothing here updates it, and a changed request gets a new item from
// LifeOSStatusRows::sync().
LifeOSReceivedItem::LifeOSReceivedItem(const LifeOSRow& row, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"lifeOSReceived"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new SymbolLine(u"checkmark"_s, row.title, PageKit::font(14), FilmTone::primary, prefs));
    column->addWidget(PageKit::wrapped(row.line, 12, FilmTone::muted, prefs));
    // The detail and the planner link are optional; a row without them takes no extra space for
    // them.
    if (row.detail) {
        column->addWidget(PageKit::wrapped(*row.detail, 14, FilmTone::muted, prefs));
    }
    if (row.planner) {
        column->addWidget(LifeOSParts::plannerLink(*row.planner), 0, Qt::AlignLeft);
    }
}

// Keeps a reference to the context, which must outlive this widget because sync() and the lambdas
// below read it later.
LifeOSStatusRows::LifeOSStatusRows(PageContext& context, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_prefs(prefs)
{
    setObjectName(u"lifeOSStatusRows"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The lambdas capture this pointer by value. They read the draft when they are called, so they
    // see the key as it is then and not as it was at construction.
    PageContext* shared = &context;
    m_summary = new LifeOSSummaryBlock(
        context,
        [shared] { return shared->model.settingsDraft().draft().lifeOSKey; },
        [shared] { LifeOSSummaryModel::saveAndCheck(*shared); },
        prefs);
    column->addWidget(m_summary);

    auto* receivedRow = new QHBoxLayout;
    receivedRow->addWidget(PageKit::wrapped(tr("Dernières priorités reçues"), 14, FilmTone::primary, prefs),
                           1);
    m_receivedValue = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs);
    m_receivedValue->setObjectName(u"receivedValue"_s);
    m_receivedValue->setWordWrap(false);
    receivedRow->addWidget(m_receivedValue);
    column->addLayout(receivedRow);
    m_receivedRows = new QVBoxLayout;
    m_receivedRows->setSpacing(10);
    column->addLayout(m_receivedRows);

    m_pending = new LifeOSPendingPanel(
        context,
        [shared] {
            // Compares the draft with the stored configuration at each call, so the answer changes
            // as soon as either one does.
            return LifeOSStatus::configurationSaved(shared->model.settingsDraft().draft(),
                                                    shared->store.config());
        },
        prefs);
    column->addWidget(m_pending);
    m_history = new LifeOSHistoryBlock(context, prefs);
    column->addWidget(m_history);

    // Both signals matter: the state holds the requests, and the configuration holds the
    // destination by which the received ones are picked.
    connect(&context.store, &Store::stateChanged, this, &LifeOSStatusRows::sync);
    connect(&context.store, &Store::configChanged, this, &LifeOSStatusRows::sync);
    // The pending panel's unsaved notice follows the draft.
    connect(
        &context.model.settingsDraft(), &SettingsDraft::draftChanged, m_pending, &LifeOSPendingPanel::sync);
    sync();
}

// Refreshes the received priorities only; the other blocks look after their own content.
void LifeOSStatusRows::sync()
{
    const std::vector<LifeOSItem> received = LifeOSStatus::receivedPriorities(
        m_context.store.state(), m_context.store.config().lifeOSDestinationID);
    // Set before the early return, because this text also depends on the locale and the time zone,
    // which the comparison of the items does not cover.
    m_receivedValue->setText(LifeOSStatus::receivedValue(received, m_context.locale(), m_context.homeZone));
    // Avoids rebuilding the rows for each unrelated change of the store. At the first call both
    // lists may be empty, and then there is indeed no row to make.
    if (received == m_shownReceived) {
        return;
    }
    m_shownReceived = received;
    PageKit::clear(*m_receivedRows);
    // Emptied together with the layout, since it holds plain pointers to the rows just cleared.
    m_received.clear();
    for (const LifeOSItem& item : received) {
        auto* row = new LifeOSReceivedItem(
            LifeOSRow::make(
                item, m_context.store.config().lifeOSDestinationID, m_context.locale(), m_context.homeZone),
            m_prefs);
        m_receivedRows->addWidget(row);
        m_received.push_back(row);
    }
}
