/*
 * Builds the panel that lists saved copies and the modal sheet that previews restoring one, both
 * as views of a single CloudRecoveryModel. Button presses go to the model, and its changed signal
 * runs the panel's sync(), which copies the new state into the widgets. Picking a copy calls
 * choose(); when the model then holds a proposal, sync() opens the sheet, refreshes it on later
 * changes and closes it once the proposal is gone. The sheet does not listen to the model itself,
 * so after construction it relies on the panel for each refresh.
 */
#include "app/views/shared/CloudRecoverySection.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/PageKit.h"

using namespace Qt::StringLiterals;

// Fills the details once from the proposal the model holds now. Later calls to sync() touch only
// the three notice lines and the restore button, so the date, comparison and steps stay as they
// were when the sheet was built.
CloudRestoreSheet::CloudRestoreSheet(CloudRecoveryModel& model,
                                     const AccessibilityPrefs* prefs,
                                     QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setWindowTitle(tr("Avant de retrouver cette copie"));
    setWindowModality(Qt::WindowModal);
    // A fixed size with the details scrolling inside: however many steps the copy holds, the buttons stay
    // on screen.
    setFixedSize(650, 520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new ToneLabel(
        tr("Avant de retrouver cette copie"), PageKit::font(22, QFont::Bold), FilmTone::primary, prefs));

    auto* details = new QWidget;
    auto* rows = new QVBoxLayout(details);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    // The proposal is optional: without one the date line is left blank instead of dereferencing
    // an empty value.
    const std::optional<CloudRestore>& proposal = model.proposal();
    rows->addWidget(
        new ToneLabel(proposal ? QLocale().toString(proposal->date, QLocale::ShortFormat) : QString(),
                      PageKit::font(17, QFont::DemiBold),
                      FilmTone::primary,
                      prefs));
    // The label takes the stretch, so the value is pushed to the right end of the row and long
    // labels wrap in the space that is left.
    const auto labelled = [&](const QString& label, const QString& value) {
        auto* row = new QHBoxLayout;
        row->addWidget(PageKit::wrapped(label, 14, FilmTone::primary, prefs), 1);
        row->addWidget(PageKit::wrapped(value, 14, FilmTone::muted, prefs));
        rows->addLayout(row);
    };
    for (const auto& [label, value] : model.comparison()) {
        labelled(label, value);
    }
    for (const auto& [symbol, title] : model.copySteps()) {
        rows->addWidget(new SymbolLine(symbol, title, PageKit::font(14), FilmTone::primary, prefs));
    }
    labelled(tr("Entrées du journal dans la copie"), QString::number(model.copyJournalEntries()));
    rows->addWidget(
        PageKit::wrapped(tr("Les étapes, horaires et apparence seront restaurés. Les écrits datés et "
                            "historiques manquants seront ajoutés sans remplacer ceux de cet "
                            "ordinateur. Les durées par app gardent la valeur la plus élevée, sans "
                            "additionner deux fois la même journée."),
                         14,
                         FilmTone::primary,
                         prefs));
    rows->addWidget(
        PageKit::wrapped(tr("Tes clés, ton code, tes connexions et les envois LifeOS restent ceux de cet "
                            "ordinateur. Les programmes importés restent en pause. Une copie privée "
                            "précède toute modification."),
                         14,
                         FilmTone::muted,
                         prefs));
    // This notice and the two after it are created with their final texts and all added to the
    // layout; sync() at the end of the constructor decides which of them show.
    m_ritual = PageKit::wrapped(
        tr("Mets d’abord Zelmar en pause pour restaurer une copie."), 14, FilmTone::primary, prefs);
    m_ritual->setInk(PageKit::Ink::warning);
    rows->addWidget(m_ritual);
    m_failed =
        PageKit::wrapped(tr("Restauration refusée. Vérifie qu’aucun zelmar ou engagement n’est actif, puis "
                            "rouvre l’aperçu si les données ont changé."),
                         14,
                         FilmTone::primary,
                         prefs);
    m_failed->setInk(PageKit::Ink::warning);
    rows->addWidget(m_failed);
    m_progress = PageKit::wrapped(tr("Restauration en cours…"), 14, FilmTone::muted, prefs);
    rows->addWidget(m_progress);
    // The stretch takes the spare height when the copy has few steps, which keeps the rows
    // together at the top.
    rows->addStretch(1);
    m_details = PageKit::scroller(details);
    column->addWidget(m_details, 1);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Annuler"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    m_restore = new QPushButton(tr("Sauvegarder puis restaurer"));
    m_restore->setDefault(true);
    // A press starts the restore without closing the sheet. It stays open to show progress or a
    // refusal, and the panel closes it when the model no longer holds a proposal.
    connect(m_restore, &QPushButton::clicked, &model, &CloudRecoveryModel::restore);
    buttons->addWidget(m_restore);
    column->addLayout(buttons);
    // Listening to rejected rather than to the cancel button covers each way of dismissing the
    // dialog: the button, Escape and the window's close box all end in reject(), so the model
    // drops the preview in each case.
    connect(this, &QDialog::rejected, &model, &CloudRecoveryModel::cancelPreview);
    sync();
}

// Reads the model's flags afresh and keeps no state of its own, so calling it repeatedly is
// harmless. CloudRecoverySection::sync() calls it while the sheet stays open.
void CloudRestoreSheet::sync()
{
    m_ritual->setVisible(m_model.ritualOn());
    m_failed->setVisible(m_model.failed());
    m_progress->setVisible(m_model.restoring());
    m_restore->setEnabled(m_model.canRestore());
}

CloudRecoverySection::CloudRecoverySection(CloudRecoveryModel& model,
                                           const AccessibilityPrefs* prefs,
                                           QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_prefs(prefs)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* folderRow = new QHBoxLayout;
    m_folder = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs);
    folderRow->addWidget(m_folder, 1);
    m_chooseFolder = new QPushButton(tr("Choisir le dossier synchronisé…"));
    // The directory dialog blocks until it is answered. Cancelling it returns an empty string,
    // which is passed to the model like any other choice.
    connect(m_chooseFolder, &QPushButton::clicked, this, [this] {
        m_model.chooseSyncedFolder(
            QFileDialog::getExistingDirectory(this, tr("Choisis ton dossier synchronisé.")));
    });
    folderRow->addWidget(m_chooseFolder);
    column->addLayout(folderRow);

    auto* state = new QWidget;
    state->setAccessibleName(tr("État de récupération"));
    auto* stateColumn = new QVBoxLayout(state);
    stateColumn->setContentsMargins(0, 0, 0, 0);
    stateColumn->setSpacing(8);
    stateColumn->addWidget(new ToneLabel(
        tr("Où en sont tes écrits ?"), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs));
    m_local = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs);
    stateColumn->addWidget(m_local);
    m_checkpoint = PageKit::wrapped(
        tr("Une saisie interrompue est disponible sur cet ordinateur."), 14, FilmTone::primary, prefs);
    stateColumn->addWidget(m_checkpoint);
    m_cloud = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs);
    stateColumn->addWidget(m_cloud);
    m_inspected = PageKit::wrapped(QString(), 12, FilmTone::muted, prefs);
    stateColumn->addWidget(m_inspected);
    auto* stateButtons = new QHBoxLayout;
    auto* journal = new QPushButton(tr("Voir mes écrits conservés"));
    connect(journal, &QPushButton::clicked, &model, &CloudRecoveryModel::openJournal);
    auto* refresh = new QPushButton(tr("Actualiser l’état"));
    connect(refresh, &QPushButton::clicked, &model, &CloudRecoveryModel::inspectLocal);
    stateButtons->addWidget(journal);
    stateButtons->addWidget(refresh);
    stateButtons->addStretch(1);
    stateColumn->addLayout(stateButtons);
    m_retryRecovery = new QPushButton(tr("Réessayer la récupération"));
    connect(m_retryRecovery, &QPushButton::clicked, &model, &CloudRecoveryModel::retryRecovery);
    stateColumn->addWidget(m_retryRecovery, 0, Qt::AlignLeft);
    m_retryLocal = new QPushButton(tr("Réessayer l’enregistrement local"));
    connect(m_retryLocal, &QPushButton::clicked, &model, &CloudRecoveryModel::retryLocalWrites);
    stateColumn->addWidget(m_retryLocal, 0, Qt::AlignLeft);
    column->addWidget(state);

    column->addWidget(
        PageKit::wrapped(tr("Les 14 copies vérifiées les plus récentes sont conservées. Les plus anciennes "
                            "vont dans la corbeille ; la copie sélectionnée et les copies non vérifiables "
                            "sont conservées."),
                         12,
                         FilmTone::muted,
                         prefs));
    m_list = new QPushButton(tr("Voir les copies disponibles"));
    connect(m_list, &QPushButton::clicked, &model, &CloudRecoveryModel::load);
    column->addWidget(m_list, 0, Qt::AlignLeft);
    m_loading = PageKit::wrapped(tr("Lecture des copies…"), 12, FilmTone::muted, prefs);
    column->addWidget(m_loading);
    // This inner layout holds nothing but the copy buttons, so sync() can empty and refill it
    // without disturbing the widgets around it.
    m_copies = new QVBoxLayout;
    m_copies->setSpacing(6);
    column->addLayout(m_copies);
    m_undo = new QPushButton(tr("Annuler la dernière restauration"));
    connect(m_undo, &QPushButton::clicked, &model, &CloudRecoveryModel::undo);
    column->addWidget(m_undo, 0, Qt::AlignLeft);
    m_message = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs);
    column->addWidget(m_message);

    // The connection covers later changes only; the direct call after it shows the state the model
    // already has. It must stay last, since sync() uses the widgets created above without null
    // checks.
    connect(&model, &CloudRecoveryModel::changed, this, &CloudRecoverySection::sync);
    sync();
}

// Copies the whole model state into the panel, then brings the sheet in line with the proposal. It
// runs on each changed signal, so whatever is costly or would disturb the user, such as rebuilding
// the buttons or opening a dialog, is done only when a comparison shows it is needed.
void CloudRecoverySection::sync()
{
    const QString synced = m_model.syncedFolder();
    m_folder->setText(synced.isEmpty() ? tr("Aucun dossier synchronisé n’est choisi.")
                                       : tr("Dossier synchronisé : %1").arg(synced));
    m_local->setText(m_model.localMessage());
    m_checkpoint->setVisible(m_model.checkpointAvailable());
    m_cloud->setText(m_model.cloudMessage());
    m_inspected->setVisible(m_model.inspectedAt().has_value());
    m_inspected->setText(m_model.inspectedText());
    m_retryRecovery->setVisible(m_model.recoveryBlocked());
    m_retryLocal->setVisible(m_model.pendingLocalWrites());
    // The button is disabled during a load, so it cannot start a second one on top of the first.
    m_list->setEnabled(!m_model.loading());
    m_loading->setVisible(m_model.loading());

    std::vector<QString> ids;
    for (const CloudBackup::Snapshot& copy : m_model.copies()) {
        ids.push_back(copy.path);
    }
    // Copies are compared by path and order. The same paths in the same order leave the buttons
    // alone, which keeps keyboard focus where it was; going from two copies to three, or swapping
    // two, rebuilds them all.
    if (ids != m_shownCopies) {
        m_shownCopies = ids;
        PageKit::clear(*m_copies);
        // The pointer list is emptied along with the layout, so copyButtons() lists only the
        // buttons of the current copies.
        m_copyButtons.clear();
        for (const CloudBackup::Snapshot& copy : m_model.copies()) {
            auto* button = new QPushButton(m_model.copyLabel(copy));
            button->setIcon(QIcon());
            // The copy is captured by value because the loop variable refers into the model's
            // list, which may have changed by the time the button is pressed.
            connect(button, &QPushButton::clicked, &m_model, [this, copy] { m_model.choose(copy); });
            m_copies->addWidget(button, 0, Qt::AlignLeft);
            m_copyButtons.push_back(button);
        }
    }
    m_undo->setVisible(m_model.undoAvailable());
    m_undo->setEnabled(m_model.undoEnabled());
    m_message->setVisible(m_model.message().has_value());
    m_message->setText(m_model.message().value_or(QString()));

    // There are three cases: a proposal without a sheet opens one, a sheet without a proposal is
    // closed, and a sheet with a proposal is refreshed. With neither, nothing happens. The null
    // test keeps repeated changed signals from stacking several sheets.
    if (m_model.proposal() && m_sheet == nullptr) {
        m_sheet = new CloudRestoreSheet(m_model, m_prefs, this);
        // The sheet deletes itself when closed, and the handler below then clears the pointer, so
        // a later proposal gets a freshly built sheet with its own details.
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_sheet, &QObject::destroyed, this, [this] { m_sheet = nullptr; });
        m_sheet->open();
    } else if (!m_model.proposal() && m_sheet != nullptr) {
        CloudRestoreSheet* sheet = m_sheet;
        // The pointer is cleared before closing, so a sync() that runs during the close no longer
        // sees this sheet and does not try to close it again.
        m_sheet = nullptr;
        // Closing a visible dialog rejects it. Blocking its signals keeps rejected from calling
        // cancelPreview() for a proposal the model has already dropped.
        sheet->blockSignals(true);
        sheet->close();
    } else if (m_sheet != nullptr) {
        m_sheet->sync();
    }
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored, and do not trigger a new read; only shows made by the application do.
void CloudRecoverySection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each time the section comes on screen, the local state is read again: files change behind the page.
    if (!event->spontaneous()) {
        m_model.inspectLocal();
    }
}
