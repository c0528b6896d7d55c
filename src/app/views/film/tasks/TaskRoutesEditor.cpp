/*
 * Builds the page where the task destinations of a ritual are chosen, and the modal sheet that
 * shows the outcome before it is confirmed. Controls write straight into TaskRoutesModel, and its
 * stateChanged signal brings control back to TaskRoutesEditor::refresh, which runs a list of
 * stored functions that copy model state into the widgets. The last of those functions also opens,
 * updates or closes the sheet according to previewShown(), so the sheet follows the model and not
 * the button that asked for it. The functions have to be registered before the first refresh,
 * which ends the editor's constructor.
 */
#include "app/views/film/tasks/TaskRoutesEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/viewmodels/pages/tasks/TaskRoutesModel.h"
#include "app/views/film/tasks/TaskViewKit.h"
#include "app/views/kit/PageKit.h"

using namespace Qt::StringLiterals;

// The preview
// ---------------------------------------------------------------------------------------------------------

TaskRoutePreviewSheet::TaskRoutePreviewSheet(TaskRoutesModel& model,
                                             const AccessibilityPrefs* prefs,
                                             QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    setObjectName(u"taskRoutePreview"_s);
    setWindowTitle(tr("Aperçu des envois de ce zelmar"));
    // Blocks the window underneath while the sheet is open, so the user cannot edit the routes
    // there while reading a preview built from them.
    setWindowModality(Qt::WindowModal);
    // With the 24 pixel margins set below, 620 - 2 * 24 leaves 572 pixels of width for the
    // content; longer content scrolls instead of growing the sheet.
    setFixedSize(620, 600);
    // One snapshot, taken here, supplies the text of the rows below. refresh() does not rebuild
    // them, so different routes need a new sheet.
    const TaskRoutesModel::PreviewBody body = m_model.previewBody();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(PageKit::wrapped(
        tr("Aperçu des envois de ce zelmar"), 20, FilmTone::primary, prefs, nullptr, QFont::Bold));
    column->addWidget(
        PageKit::wrapped(body.ritualName, 15, FilmTone::primary, prefs, nullptr, QFont::DemiBold));
    column->addWidget(PageKit::wrapped(
        tr("Après une réalisation complète, chaque ligne non vide des étapes « Écrire une liste » "
           "devient une tâche datée du jour d’ouverture du zelmar. Tes textes libres et cases "
           "cochées ne sont pas exportés. L’essai, le secours et les blocages de nuit n’envoient "
           "rien."),
        13,
        FilmTone::primary,
        prefs));
    // Created without a parent: the labels added to its layout become its children, and
    // scroll->setWidget(list) below hands the whole tree to the scroll area.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    for (const TaskRoutesModel::PreviewBody::ListStep& step : body.steps) {
        rows->addWidget(new SymbolLine(
            u"list.number"_s, step.title, PageKit::font(14, QFont::DemiBold), FilmTone::primary, prefs));
        rows->addWidget(PageKit::wrapped(
            tr("Les réponses saisies dans cette liste seront les titres des tâches. Les exemples "
               "ci-dessous ne sont pas des réponses enregistrées."),
            12,
            FilmTone::muted,
            prefs));
        // These are the step's sample items, which is why the muted note above says they are not
        // saved answers. A step without items gets its title and the note alone.
        for (const QString& item : step.items) {
            rows->addWidget(PageKit::wrapped(u"• "_s + item, 13, FilmTone::primary, prefs));
        }
    }
    // An empty step list would leave a blank area, so it is spelled out that no task will be
    // created. The connector lines below are still added in that case.
    if (body.steps.empty()) {
        rows->addWidget(PageKit::wrapped(
            tr("Ce zelmar n’a aucune étape « Écrire une liste » : aucune tâche ne sera créée."),
            13,
            FilmTone::primary,
            prefs));
    }
    for (const QString& line : body.connectorLines) {
        ToneLabel* connector = PageKit::wrapped(line, 13, FilmTone::primary, prefs);
        connector->setObjectName(u"connectorLine"_s);
        rows->addWidget(connector);
    }
    if (body.noConnector) {
        rows->addWidget(
            PageKit::wrapped(tr("Aucun service choisi : les listes de ce zelmar restent sur cet ordinateur."),
                             13,
                             FilmTone::primary,
                             prefs));
    }
    rows->addWidget(PageKit::wrapped(
        tr("Les anciennes demandes gardent leur destination d’origine. Un changement ne les "
           "réaffecte pas. Obsidian, Notes, LifeOS et Webhook restent limités au zelmar Matin."),
        12,
        FilmTone::muted,
        prefs));
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    // Lets the list take the width of the viewport, which the word-wrapped labels need in order to
    // break their lines there.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    // The message is read from the model once, here. refresh() changes just its visibility,
    // through m_failure, which points to the whole line with its symbol.
    auto* failure = new SymbolLine(
        u"exclamationmark.triangle"_s, m_model.commitFailure(), PageKit::font(13), FilmTone::primary, prefs);
    failure->setObjectName(u"commitFailure"_s);
    failure->label().setInk(PageKit::Ink::warning);
    failure->label().setWordWrap(true);
    column->addWidget(failure);
    m_failure = failure;
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Annuler"));
    cancel->setObjectName(u"cancel"_s);
    m_confirm = new QPushButton(tr("Confirmer ces choix pour ce zelmar"));
    m_confirm->setObjectName(u"confirm"_s);
    // Return presses this button unless another auto-default button has the focus. While
    // canConfirm() is false the button is disabled and Return does not confirm.
    m_confirm->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    // Rejecting closes the dialog at once; the model hears of it through the rejected signal that
    // the editor connects to cancelPreview.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The click calls the model and does not close the sheet. The editor closes it once
    // previewShown() turns false; as long as that stays true, the sheet remains and can show the
    // commit failure.
    connect(m_confirm, &QPushButton::clicked, &m_model, &TaskRoutesModel::confirm);
    refresh();
}

// Re-reads the two things that can change while the sheet is open: whether the last commit failed
// and whether confirming is allowed. The constructor calls it for the initial state, and the
// editor calls it again on later model changes.
void TaskRoutePreviewSheet::refresh()
{
    m_failure->setVisible(m_model.commitFailed());
    m_confirm->setEnabled(m_model.canConfirm());
}

// The editor
// ---------------------------------------------------------------------------------------------------------

TaskRoutesEditor::TaskRoutesEditor(TaskRoutesModel& model, const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_prefs(prefs)
{
    setObjectName(u"taskRoutes"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(PageKit::wrapped(
        tr("Choisis chaque zelmar et ses destinations. L’activation globale de l’étape Configurer "
           "reste prioritaire. Les blocs de nuit n’exportent jamais."),
        13,
        FilmTone::primary,
        prefs));
    auto* pickerRow = new QHBoxLayout;
    pickerRow->addWidget(PageKit::wrapped(tr("Zelmar à connecter"), 14, FilmTone::primary, prefs));
    m_picker = new QComboBox;
    m_picker->setObjectName(u"ritual"_s);
    m_picker->setAccessibleName(tr("Zelmar à connecter"));
    // activated fires for a choice by the user and not for a selection set from code, so refilling
    // the picker does not call setFolderID. The ID travels as item data, which keeps two folders
    // with the same name apart.
    connect(m_picker, &QComboBox::activated, &m_model, [this](int index) {
        m_model.setFolderID(m_picker->itemData(index).toString());
    });
    pickerRow->addWidget(m_picker, 1);
    column->addLayout(pickerRow);
    auto* frozen =
        new SymbolLine(u"lock"_s,
                       tr("Destinations et choix par zelmar figés pendant l’engagement. Tu peux toujours "
                          "couper un service avec son interrupteur global."),
                       PageKit::font(12),
                       FilmTone::muted,
                       prefs);
    frozen->setObjectName(u"frozen"_s);
    frozen->label().setWordWrap(true);
    column->addWidget(frozen);

    // Holds the connector rows and the preview button, so that one setEnabled call in the last
    // refresher locks or frees them together. The ritual picker stays outside and has its own
    // condition.
    auto* group = new QWidget;
    group->setObjectName(u"connectorGroup"_s);
    auto* groupColumn = new QVBoxLayout(group);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->setSpacing(10);
    column->addWidget(group);
    // Captures locals by reference, which is fine because it is called just during construction.
    // The slot inside outlives the constructor and therefore copies connector and this. The box is
    // returned so that the refresher of its section can set it.
    const auto toggle = [&](TaskConnector connector, const QString& label, const QString& name) {
        QCheckBox* box = nullptr;
        groupColumn->addWidget(TaskViewKit::switchRow(label, name, &box, prefs));
        connect(box, &QCheckBox::toggled, &m_model, [this, connector](bool on) {
            m_model.setRouteEnabled(connector, on);
        });
        return box;
    };
    // Asked once, at construction. A connector that is not shown gets neither widgets nor a
    // refresher, so a later change of shows() has no effect on an existing editor.
    if (m_model.shows(TaskConnector::todoist)) {
        QCheckBox* on = toggle(
            TaskConnector::todoist, tr("Exporter les listes de ce zelmar vers Todoist"), u"routeTodoist"_s);
        auto* details = new QWidget;
        auto* lines = new QVBoxLayout(details);
        lines->setContentsMargins(0, 0, 0, 0);
        ToneLabel* off = PageKit::wrapped(
            tr("Todoist est coupé globalement : reviens à l’étape Configurer pour l’activer avant un "
               "envoi."),
            12,
            FilmTone::muted,
            prefs);
        lines->addWidget(off);
        // Has no text yet; the refresher sets it, since the caption depends on whether a load is
        // running.
        auto* load = new QPushButton;
        load->setObjectName(u"loadProjects"_s);
        connect(load, &QPushButton::clicked, &m_model, &TaskRoutesModel::loadProjects);
        lines->addWidget(load, 0, Qt::AlignLeft);
        QComboBox* projects = TaskViewKit::pickerRow(
            *lines, tr("Projet Todoist"), u"project"_s, prefs, &m_model, [this](const QString& value) {
                m_model.setProjectID(value);
            });
        ToneLabel* notice = PageKit::wrapped(QString(), 12, FilmTone::muted, prefs);
        notice->setObjectName(u"projectNotice"_s);
        lines->addWidget(notice);
        groupColumn->addWidget(details);
        // Captures the widget pointers by value, as the local variables end with this block while
        // the function is kept in m_refreshers. The widgets belong to the editor, which also owns
        // the list.
        m_refreshers.push_back([this, on, details, off, load, projects, notice] {
            // Without the blocker, setChecked would emit toggled on a change and send the value
            // back through setRouteEnabled in the middle of a refresh.
            const QSignalBlocker blocker(on);
            on->setChecked(m_model.proposed().todoist);
            details->setVisible(m_model.proposed().todoist);
            off->setVisible(!m_model.host().config().todoistEnabled);
            load->setText(m_model.loadingProjects() ? tr("Chargement des projets…")
                                                    : tr("Charger mes projets Todoist"));
            load->setEnabled(m_model.canLoadProjects());
            // Rebuilds the entries and selects the proposed project. fill blocks the box's signals
            // meanwhile, and falls back to the first entry when no entry has that ID.
            TaskViewKit::fill(*projects, m_model.projectChoices(), m_model.proposed().todoistProjectID);
            // No notice gives an empty text and a hidden label, so an earlier message does not
            // linger or leave a gap.
            notice->setText(m_model.projectNotice().value_or(QString()));
            notice->setVisible(m_model.projectNotice().has_value());
        });
    }
    if (m_model.shows(TaskConnector::things)) {
        QCheckBox* on = toggle(
            TaskConnector::things, tr("Exporter les listes de ce zelmar vers Things 3"), u"routeThings"_s);
        auto* details = new QWidget;
        auto* lines = new QVBoxLayout(details);
        lines->setContentsMargins(0, 0, 0, 0);
        auto* field = new QLineEdit;
        field->setObjectName(u"thingsList"_s);
        field->setPlaceholderText(tr("Lien ou ID du projet ou de la zone Things — facultatif"));
        field->setAccessibleName(tr("Lien ou ID du projet ou de la zone Things — facultatif"));
        // textEdited reports typing and pasting but not setText, so the refresher can write to the
        // field without calling the model again and needs no blocker for it.
        connect(field, &QLineEdit::textEdited, &m_model, &TaskRoutesModel::setThingsListID);
        lines->addWidget(field);
        lines->addWidget(PageKit::wrapped(
            tr("Laisse vide pour la destination habituelle. Dans Things, fais un clic droit sur ton "
               "projet ou ta zone, puis Partager › Copier le lien. Colle le lien complet ici : "
               "Zelmar en extrait l’identifiant localement, sans ouvrir Things ni vérifier la "
               "destination."),
            12,
            FilmTone::muted,
            prefs));
        ToneLabel* invalid =
            TaskViewKit::warning(tr("Colle le lien d’un projet ou d’une zone Things, ou son "
                                    "identifiant seul. Les listes Aujourd’hui et Boîte de réception "
                                    "ne sont pas des projets."),
                                 prefs);
        invalid->setObjectName(u"thingsInvalid"_s);
        lines->addWidget(invalid);
        ToneLabel* off = PageKit::wrapped(
            tr("Things 3 est coupé globalement : aucun envoi pour le moment."), 12, FilmTone::muted, prefs);
        lines->addWidget(off);
        groupColumn->addWidget(details);
        m_refreshers.push_back([this, on, details, field, invalid, off] {
            const QSignalBlocker blocker(on);
            on->setChecked(m_model.proposed().things);
            details->setVisible(m_model.proposed().things);
            // Each keystroke can come back here through the model. Setting an equal text again
            // would move the cursor to the end, so someone typing in the middle would lose their
            // place; the field is written just when the texts differ, for example after another
            // ritual is picked.
            if (field->text() != m_model.proposed().thingsListID) {
                field->setText(m_model.proposed().thingsListID);
            }
            // Also inside details, so an invalid entry shows no warning while the Things route is
            // switched off.
            invalid->setVisible(!m_model.thingsInputValid());
            off->setVisible(!m_model.host().config().thingsEnabled);
        });
    }
    if (m_model.shows(TaskConnector::reminders)) {
        QCheckBox* on = toggle(TaskConnector::reminders,
                               tr("Exporter les listes de ce zelmar vers Rappels"),
                               u"routeReminders"_s);
        auto* details = new QWidget;
        auto* lines = new QVBoxLayout(details);
        lines->setContentsMargins(0, 0, 0, 0);
        auto* load = new QPushButton;
        load->setObjectName(u"loadLists"_s);
        connect(load, &QPushButton::clicked, &m_model, &TaskRoutesModel::loadLists);
        lines->addWidget(load, 0, Qt::AlignLeft);
        auto* row = new QHBoxLayout;
        row->addWidget(PageKit::wrapped(tr("Liste Rappels pour ce zelmar"), 14, FilmTone::primary, prefs));
        auto* lists = new QComboBox;
        lists->setObjectName(u"reminderList"_s);
        lists->setAccessibleName(tr("Liste Rappels pour ce zelmar"));
        // The item data carries the list's ID and the label is for display. As with the ritual
        // picker, a selection made by fill does not reach this slot.
        connect(lists, &QComboBox::activated, &m_model, [this, lists](int index) {
            m_model.setRemindersCalendarID(lists->itemData(index).toString());
        });
        row->addWidget(lists, 1);
        lines->addLayout(row);
        ToneLabel* notice = PageKit::wrapped(QString(), 12, FilmTone::muted, prefs);
        lines->addWidget(notice);
        ToneLabel* off = PageKit::wrapped(
            tr("Rappels est coupé globalement : aucun envoi pour le moment."), 12, FilmTone::muted, prefs);
        lines->addWidget(off);
        groupColumn->addWidget(details);
        m_refreshers.push_back([this, on, details, load, lists, notice, off] {
            const QSignalBlocker blocker(on);
            on->setChecked(m_model.proposed().reminders);
            // Hides the load button, the list menu and both captions in one step when the route is
            // off; their own visibility below matters again once it is on.
            details->setVisible(m_model.proposed().reminders);
            load->setText(m_model.loadingLists() ? tr("Chargement des listes…")
                                                 : tr("Autoriser et charger mes listes Rappels"));
            TaskViewKit::fill(*lists, m_model.listChoices(), m_model.proposed().remindersCalendarID);
            notice->setText(m_model.listNotice().value_or(QString()));
            notice->setVisible(m_model.listNotice().has_value());
            off->setVisible(!m_model.host().config().remindersEnabled);
        });
    }
    auto* preview = new QPushButton(tr("Voir l’aperçu avant d’enregistrer"));
    preview->setObjectName(u"openPreview"_s);
    // Asks the model to show the preview; no sheet is created here. The refresher below creates it
    // when the model reports previewShown().
    connect(preview, &QPushButton::clicked, &m_model, &TaskRoutesModel::openPreview);
    groupColumn->addWidget(preview, 0, Qt::AlignLeft);

    ToneLabel* unconfirmed = PageKit::wrapped(
        tr("Modifications non confirmées : l’aperçu doit être validé pour changer les envois de "
           "ce zelmar."),
        12,
        FilmTone::muted,
        prefs);
    unconfirmed->setObjectName(u"unconfirmed"_s);
    column->addWidget(unconfirmed);
    auto* applied =
        new SymbolLine(u"checkmark.circle"_s,
                       tr("Choix enregistré pour ce zelmar. Aucun envoi déclenché par ce réglage."),
                       PageKit::font(12),
                       FilmTone::primary,
                       prefs);
    applied->setObjectName(u"applied"_s);
    applied->label().setWordWrap(true);
    column->addWidget(applied);

    // Registered last, so the connector rows are up to date before the sheet is handled. It covers
    // what belongs to the page as a whole: picker, lock notice, group, status lines and sheet.
    m_refreshers.push_back([this, frozen, group, preview, unconfirmed, applied] {
        std::vector<TaskRoutesModel::Choice> rituals;
        for (const RitualFolder& folder : m_model.folders()) {
            rituals.push_back({folder.name, folder.id});
        }
        TaskViewKit::fill(*m_picker, rituals, m_model.folderID());
        m_picker->setEnabled(m_model.pickerEnabled());
        frozen->setVisible(m_model.engaged());
        group->setEnabled(m_model.usable());
        // This takes effect only while group is enabled, because a child of a disabled widget
        // stays disabled. Opening the preview thus needs both usable() and allDestinationsReady().
        preview->setEnabled(m_model.allDestinationsReady());
        unconfirmed->setVisible(m_model.changed());
        // The two status lines exclude each other. After a confirmed choice this one shows; if the
        // user then edits a route, changed() becomes true, this line goes and the unconfirmed one
        // appears, even if applied() is still true.
        applied->setVisible(m_model.applied() && !m_model.changed());
        // Three cases follow: wanted but absent creates the sheet, unwanted but present closes it,
        // wanted and present refreshes it. The null check keeps repeated state changes from
        // stacking sheets.
        if (m_model.previewShown() && m_sheet == nullptr) {
            m_sheet = new TaskRoutePreviewSheet(m_model, m_prefs, this);
            m_sheet->setAttribute(Qt::WA_DeleteOnClose);
            // Queued, so cancelPreview and the refresh it may set off run from the event loop,
            // after the dialog has finished rejecting, and not in the middle of it.
            connect(
                m_sheet, &QDialog::rejected, &m_model, &TaskRoutesModel::cancelPreview, Qt::QueuedConnection);
            // The sheet deletes itself on closing, so the pointer has to be cleared here or
            // refresh() and previewSheet() would use a dead object.
            connect(m_sheet, &QObject::destroyed, this, [this] { m_sheet = nullptr; });
            m_sheet->open();
        } else if (!m_model.previewShown() && m_sheet != nullptr) {
            // The member is cleared before close(), so from here on previewSheet() no longer hands
            // out a sheet that is on its way out.
            TaskRoutePreviewSheet* sheet = m_sheet;
            m_sheet = nullptr;
            sheet->close();
        } else if (m_sheet != nullptr) {
            m_sheet->refresh();
        }
    });
    connect(&m_model, &TaskRoutesModel::stateChanged, this, &TaskRoutesEditor::refresh);
    // Fills in the captions, entries and visibility left open above, without waiting for the
    // model's first signal.
    refresh();
}

// Runs the functions in the order they were registered. None of them may add to m_refreshers,
// since that could invalidate the loop's iterators.
void TaskRoutesEditor::refresh()
{
    for (const std::function<void()>& refresher : m_refreshers) {
        refresher();
    }
}
