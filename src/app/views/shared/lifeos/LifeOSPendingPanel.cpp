/*
 * Lists the pending LifeOS requests with a tick each, and lets the user re-attach or resend the
 * ticked ones, a resend going through a review sheet first. Clicks and ticks go to the
 * LifeOSPendingModel; its changed signal brings the panel's sync(), which redraws the state from
 * the model. The sheet follows the same path: the panel opens it when the model holds a send
 * review, refreshes it while the review lasts and closes it when the review is gone. A sync must
 * not write back into the model.
 */
#include "app/views/shared/lifeos/LifeOSPendingPanel.h"

#include <map>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/lifeos/LifeOSParts.h"
#include "core/connections/LifeOSTasks.h"

using namespace Qt::StringLiterals;

// The cards are built once, from the review as it stands now; afterwards only the stale line and
// the confirm button follow the model. The model is kept by reference, so it must outlive the
// sheet.
LifeOSSendReviewSheet::LifeOSSendReviewSheet(LifeOSPendingModel& model,
                                             const AccessibilityPrefs* prefs,
                                             QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setWindowTitle(tr("Avant de renvoyer vers LifeOS"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(440, 400);
    resize(560, 560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(PageKit::wrapped(
        tr("Avant de renvoyer vers LifeOS"), 22, FilmTone::primary, prefs, nullptr, QFont::Bold));
    // A copy of the review's items, or an empty list when the model holds no review: the sheet
    // then shows a count of 0 and no card.
    const std::vector<LifeOSItem> items =
        model.sendReview() ? model.sendReview()->items : std::vector<LifeOSItem>{};
    column->addWidget(PageKit::wrapped(tr("Demandes à renvoyer : %1").arg(items.size()),
                                       15,
                                       FilmTone::primary,
                                       prefs,
                                       nullptr,
                                       QFont::DemiBold));
    column->addWidget(PageKit::wrapped(
        tr("Destination : compte LifeOS configuré sur cet ordinateur, sur %1. Changer de clé annule cet aperçu.")
            .arg(QUrl(QString::fromLatin1(LifeOSTasks::origin)).host()),
        14,
        FilmTone::muted,
        prefs));
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 8, 0);
    cards->setSpacing(14);
    for (const LifeOSItem& item : items) {
        auto* card = new LifeOSCard(12, 4);
        card->setObjectName(u"reviewCard"_s);
        const LifeOSRow row = LifeOSRow::make(item, item.destinationID, QLocale(), QTimeZone::utc());
        card->body().addWidget(
            PageKit::wrapped(row.title, 15, FilmTone::primary, prefs, nullptr, QFont::DemiBold));
        card->body().addWidget(PageKit::wrapped(row.line, 14, FilmTone::muted, prefs));
        cards->addWidget(card);
    }
    // The stretch takes the spare height, so that a few cards stay at the top instead of spreading
    // out.
    cards->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    column->addWidget(PageKit::wrapped(
        tr("Seules ces demandes seront renvoyées. Relis leurs jours et vérifie les reçus après l’envoi."),
        14,
        FilmTone::muted,
        prefs));
    m_stale = PageKit::wrapped(
        tr("Le compte ou les demandes ont changé. Ferme cet aperçu et prépare une nouvelle sélection."),
        14,
        FilmTone::primary,
        prefs);
    column->addWidget(m_stale);
    auto* buttons = new QHBoxLayout;
    m_cancel = new QPushButton(tr("Annuler"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    m_confirm = new QPushButton(tr("Confirmer le renvoi"));
    m_confirm->setDefault(true);
    // Confirming only calls the model and does not accept the dialog. The panel closes the sheet
    // once sendReview() is empty.
    connect(m_confirm, &QPushButton::clicked, &model, &LifeOSPendingModel::confirmReview);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    // Escape rejects the dialog: the review is dropped.
    connect(this, &QDialog::rejected, &model, &LifeOSPendingModel::cancelReview);
    // Comes last because it uses m_stale and m_confirm, which must exist by then.
    sync();
}

// The stale line and the confirm button are opposites: once the review is no longer current, the
// line appears and the button is disabled, while the cancel button stays usable.
void LifeOSSendReviewSheet::sync()
{
    const bool current = m_model.reviewCurrent();
    m_stale->setVisible(!current);
    m_confirm->setEnabled(current);
}

// The title stays in view; below it sync() shows either the "rien" line or m_content, which holds
// the rest of the panel. The model is a child of the panel and goes with it.
LifeOSPendingPanel::LifeOSPendingPanel(PageContext& context,
                                       std::function<bool()> configurationSaved,
                                       const AccessibilityPrefs* prefs,
                                       QWidget* parent)
    : QWidget(parent)
    , m_model(new LifeOSPendingModel(context, std::move(configurationSaved), this))
    , m_prefs(prefs)
{
    setObjectName(u"lifeOSPending"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        PageKit::wrapped(tr("Demandes en attente"), 15, FilmTone::primary, prefs, nullptr, QFont::DemiBold));
    m_nothing = PageKit::wrapped(tr("rien"), 14, FilmTone::muted, prefs);
    column->addWidget(m_nothing);

    m_content = new QWidget;
    auto* content = new QVBoxLayout(m_content);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(12);
    content->addWidget(
        PageKit::wrapped(tr("Coche les demandes à traiter. Les autres restent en attente ; rien "
                            "n’est renvoyé automatiquement par cette sélection."),
                         14,
                         FilmTone::muted,
                         prefs));
    auto* selection = new QHBoxLayout;
    m_selectAll = new QPushButton(tr("Tout sélectionner"));
    connect(m_selectAll, &QPushButton::clicked, m_model, &LifeOSPendingModel::selectAll);
    m_deselectAll = new QPushButton(tr("Tout désélectionner"));
    connect(m_deselectAll, &QPushButton::clicked, m_model, &LifeOSPendingModel::deselectAll);
    selection->addWidget(m_selectAll);
    selection->addWidget(m_deselectAll);
    selection->addStretch(1);
    content->addLayout(selection);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(10);
    content->addLayout(m_rows);
    m_unsaved = LifeOSParts::warning(
        tr("Enregistre d’abord les réglages de cette connexion avant de traiter les demandes."), 14, prefs);
    content->addWidget(m_unsaved);
    auto* actions = new QHBoxLayout;
    m_reassign = new QPushButton(tr("Rattacher la sélection…"));
    connect(m_reassign, &QPushButton::clicked, m_model, &LifeOSPendingModel::startReassign);
    m_resend = new QPushButton(tr("Renvoyer la sélection"));
    connect(m_resend, &QPushButton::clicked, m_model, &LifeOSPendingModel::startResend);
    m_progress = new QProgressBar;
    // A range of 0 to 0 makes Qt show a moving busy indicator instead of a percentage.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(80);
    actions->addWidget(m_reassign);
    actions->addWidget(m_resend);
    actions->addWidget(m_progress);
    actions->addStretch(1);
    content->addLayout(actions);
    content->addWidget(
        PageKit::wrapped(tr("Le rattachement confirme le compte actuel sans envoyer. Le renvoi "
                            "concerne uniquement les demandes cochées déjà liées à ce compte."),
                         12,
                         FilmTone::muted,
                         prefs));
    column->addWidget(m_content);

    connect(m_model, &LifeOSPendingModel::changed, this, &LifeOSPendingPanel::sync);
    // Fills the panel from the model's present state, without waiting for a first signal.
    sync();
}

// Makes the widgets of one request with empty texts; sync() fills them in, which lets it use the
// same row again later. The struct only points at the widgets and does not own them.
LifeOSPendingPanel::PendingRow LifeOSPendingPanel::pendingRow(const QUuid& id)
{
    PendingRow shown;
    shown.request = new QWidget;
    shown.request->setObjectName(u"pendingRequest"_s);
    auto* line = new QHBoxLayout(shown.request);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    shown.tick = new QCheckBox;
    // The id is copied into the lambda, so the tick keeps acting on its own request wherever the
    // row moves in the list.
    connect(shown.tick, &QCheckBox::toggled, m_model, [this, id](bool on) { m_model->setSelected(id, on); });
    line->addWidget(shown.tick, 0, Qt::AlignTop);
    auto* label = new QVBoxLayout;
    label->setSpacing(4);
    shown.title = PageKit::wrapped(QString(), 14, FilmTone::primary, m_prefs);
    label->addWidget(shown.title);
    shown.line = PageKit::wrapped(QString(), 12, FilmTone::muted, m_prefs);
    label->addWidget(shown.line);
    shown.notes = new QVBoxLayout;
    shown.notes->setSpacing(4);
    label->addLayout(shown.notes);
    line->addLayout(label, 1);
    return shown;
}

// Works in three steps: the rows, only when their content changed; the ticks and buttons, each
// time; then the review sheet.
void LifeOSPendingPanel::sync()
{
    const bool empty = m_model->empty();
    m_nothing->setVisible(empty);
    m_content->setVisible(!empty);
    const bool busy = m_model->busy();

    std::vector<LifeOSRow> rows = m_model->rows();
    // Whole rows are compared, so a changed title, line or warning refreshes the list as much as
    // an added or removed request. A change of selection alone leaves the rows untouched.
    if (rows != m_shownRows) {
        m_shownRows = rows;
        // Each request keeps its row, shown again in place: the tick the keyboard is on stays.
        std::map<QUuid, PendingRow> listed = std::move(m_requests);
        // A moved-from map has no guaranteed content, hence the explicit clear before it is filled
        // again.
        m_requests.clear();
        m_ticks.clear();
        std::vector<QWidget*> order;
        std::vector<QWidget*> added;
        for (const LifeOSRow& row : rows) {
            PendingRow shown;
            // With A and B on show and B and C in the model, B takes its old row back, C gets a
            // new one, and A stays behind in `listed`, absent from the new order and from
            // m_requests.
            if (const auto found = listed.find(row.id); found != listed.end()) {
                shown = found->second;
                listed.erase(found);
            } else {
                shown = pendingRow(row.id);
                added.push_back(shown.request);
            }
            shown.tick->setAccessibleName(row.title);
            shown.title->setText(row.title);
            shown.line->setText(row.line);
            // The notes are made again each time, since a request may have none, one or both of
            // them.
            PageKit::clear(*shown.notes);
            if (row.toConfirm) {
                shown.notes->addWidget(
                    LifeOSParts::warning(LifeOSRowTexts::tr("Destination à confirmer"), 12, m_prefs));
            }
            if (row.error) {
                shown.notes->addWidget(LifeOSParts::warning(*row.error, 12, m_prefs));
            }
            order.push_back(shown.request);
            m_ticks.push_back(shown.tick);
            m_requests[row.id] = shown;
        }
        PageKit::placeRows(*m_rows, order);
        // A new row has no parent until it is placed; shown earlier, it would open as a window of
        // its own.
        for (QWidget* request : added) {
            request->show();
        }
    }
    // The ticks were collected in the order of the rows, so one index serves both lists. This loop
    // runs even when the rows are unchanged, because the selection and the busy state can change
    // alone.
    for (size_t index = 0; index < m_ticks.size(); ++index) {
        // setChecked() emits toggled, which would send this refresh back to the model as a user's
        // choice.
        const QSignalBlocker blocker(m_ticks[index]);
        m_ticks[index]->setChecked(m_model->isSelected(rows[index].id));
        m_ticks[index]->setEnabled(!busy);
    }
    m_selectAll->setEnabled(!busy);
    m_deselectAll->setEnabled(!busy && !m_model->selected().empty());
    m_unsaved->setVisible(!m_model->configurationSaved());
    m_reassign->setEnabled(m_model->canReassign());
    m_resend->setEnabled(m_model->canResend());
    m_progress->setVisible(busy);

    // Three cases: a review without a sheet opens one, a sheet without a review is closed, and a
    // sheet whose review is still there is refreshed.
    if (m_model->sendReview() && m_sheet == nullptr) {
        m_sheet = new LifeOSSendReviewSheet(*m_model, m_prefs, this);
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
        // The sheet deletes itself on closing, so the pointer has to be cleared with it.
        connect(m_sheet, &QObject::destroyed, this, [this] { m_sheet = nullptr; });
        m_sheet->open();
    } else if (!m_model->sendReview() && m_sheet != nullptr) {
        LifeOSSendReviewSheet* sheet = m_sheet;
        // Cleared before closing, so that a sync() arriving meanwhile does not touch the sheet
        // being closed.
        m_sheet = nullptr;
        // Closing a dialog rejects it. With its signals blocked, rejected does not reach
        // cancelReview() for a review the model has already ended.
        sheet->blockSignals(true);
        sheet->close();
    } else if (m_sheet != nullptr) {
        m_sheet->sync();
    }
}
