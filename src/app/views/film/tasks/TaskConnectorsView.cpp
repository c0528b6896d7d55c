/*
 * Builds the task connectors page and the sheet that asks for confirmation before kept deliveries
 * are sent again. The page constructor lays out the sections that the model names for its
 * connector and phase, and each section builder leaves closures in m_refreshers that copy model
 * state into its widgets. User input goes straight to model setters, and the model's changed
 * signal brings the page back through refresh(). That pass runs the closures, rebuilds the
 * delivery history from scratch, notifies the routing model and then opens, updates or closes the
 * sheet. The closures hold raw widget pointers, so a widget captured by one must live as long as
 * the page.
 */
#include "app/views/film/tasks/TaskConnectorsView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/viewmodels/pages/tasks/TaskRoutesModel.h"
#include "app/views/film/tasks/TaskRoutesEditor.h"
#include "app/views/film/tasks/TaskViewKit.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"

using namespace Qt::StringLiterals;

// The resend preview
// ---------------------------------------------------------------------------------------------------------

TaskDeliveryPreviewSheet::TaskDeliveryPreviewSheet(const std::vector<TaskDelivery>& items,
                                                   const Config& config,
                                                   bool busy,
                                                   const AccessibilityPrefs* prefs,
                                                   QWidget* parent)
    : QDialog(parent)
    , m_items(items)
    , m_config(config)
{
    // The constructor builds the whole sheet once from the given items and config, and keeps
    // copies of both for setBusy(). A settings change made while the sheet is up therefore does
    // not alter its rows; only the busy flag reaches it afterwards.
    setObjectName(u"taskDeliveryPreview"_s);
    setWindowTitle(tr("Avant de renvoyer ces demandes"));
    setWindowModality(Qt::WindowModal);
    resize(600, 540);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(PageKit::wrapped(
        tr("Avant de renvoyer ces demandes"), 20, FilmTone::primary, prefs, nullptr, QFont::Bold));
    column->addWidget(PageKit::wrapped(
        tr("Voici les titres et destinations réellement conservés sur cet ordinateur. Aucun "
           "envoi ne part avant ta confirmation. Un envoi déjà transmis à Things ou confirmé "
           "n’est pas rejoué."),
        13,
        FilmTone::primary,
        prefs));
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(14);
    // Each item becomes a block of title, line, day and target, followed by a divider.
    for (const TaskDeliveryHistory::PreviewItem& item : TaskDeliveryHistory::previewItems(items, config)) {
        auto* block = new QVBoxLayout;
        block->setSpacing(5);
        block->addWidget(
            PageKit::wrapped(item.title, 14, FilmTone::primary, prefs, nullptr, QFont::DemiBold));
        block->addWidget(PageKit::wrapped(item.line, 13, FilmTone::primary, prefs));
        block->addWidget(PageKit::wrapped(item.day, 12, FilmTone::primary, prefs));
        ToneLabel* target = PageKit::wrapped(item.target, 12, FilmTone::primary, prefs);
        // The destination can be selected with the mouse, so it can be copied out of the sheet.
        target->setTextInteractionFlags(Qt::TextSelectableByMouse);
        block->addWidget(target);
        // A held item stays in the list with a warning instead of being left out, so the user sees
        // that it will remain stored. The warning only informs: whether the sheet can be confirmed
        // is decided in setBusy().
        if (item.held) {
            ToneLabel* held = TaskViewKit::warning(
                tr("Cette demande n’est plus autorisée avec les réglages actuels : elle restera conservée."),
                prefs);
            held->setObjectName(u"held"_s);
            block->addWidget(held);
        }
        rows->addLayout(block);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        rows->addWidget(divider);
    }
    // The stretch takes the spare height, so a short list stays packed at the top of the scroll
    // area.
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setWidget(list);
    // Only the scroll area has a stretch factor, so it absorbs the height of the sheet while the
    // texts and the two buttons stay in view however many items there are.
    column->addWidget(scroll, 1);
    column->addWidget(PageKit::wrapped(
        tr("Seules les demandes encore autorisées, pour la même destination, pourront partir. "
           "Les suivantes restent retenues si tu changes les réglages pendant le lot ; une "
           "requête déjà partie peut aboutir."),
        12,
        FilmTone::muted,
        prefs));
    auto* buttons = new QHBoxLayout;
    m_cancel = new QPushButton(tr("Annuler"));
    m_cancel->setObjectName(u"cancel"_s);
    m_confirm = new QPushButton(tr("Confirmer l’envoi"));
    m_confirm->setObjectName(u"confirm"_s);
    m_confirm->setDefault(true);
    // Must come after m_confirm is created, because setBusy() dereferences it. It gives the button
    // its first enabled state.
    setBusy(busy);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    // Both answers end in the standard dialog signals; the page, not the sheet, connects accepted
    // and rejected to the model. Escape or closing the window also counts as a rejection.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
}

void TaskDeliveryPreviewSheet::setBusy(bool busy)
{
    // The busy flag is only one input: canConfirm() also weighs the stored items and config, so
    // the end of a run does not by itself enable the button.
    m_confirm->setEnabled(TaskDeliveryHistory::canConfirm(m_items, m_config, busy));
}

// The page
// ---------------------------------------------------------------------------------------------------------

TaskConnectorsView::TaskConnectorsView(TaskConnectorsModel& model,
                                       const AccessibilityPrefs* prefs,
                                       QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_prefs(prefs)
{
    // The constructor reads the connector and phase once to choose the sections, and their order
    // in the list is their order on the page. refresh() only updates what was built here, so
    // another connector or phase needs a new view.
    setObjectName(u"taskConnectors"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    for (const TaskConnectorsModel::Section section :
         TaskConnectorsModel::sections(m_model.connector(), m_model.phase())) {
        switch (section) {
        case TaskConnectorsModel::Section::beforeFirstSend:
            column->addWidget(beforeFirstSend());
            break;
        case TaskConnectorsModel::Section::todoist:
            column->addWidget(todoist());
            break;
        case TaskConnectorsModel::Section::things:
            column->addWidget(things());
            break;
        case TaskConnectorsModel::Section::reminders:
            column->addWidget(reminders());
            break;
        case TaskConnectorsModel::Section::routing:
            column->addWidget(routing());
            break;
        case TaskConnectorsModel::Section::history:
            column->addWidget(history());
            break;
        }
    }
    // Connected after the sections exist, then refresh() is called once by hand. Without that call
    // the status labels would stay blank and the switches unchecked until the model's first
    // change.
    connect(&m_model, &TaskConnectorsModel::changed, this, &TaskConnectorsView::refresh);
    refresh();
}

TaskConnectorsView::~TaskConnectorsView() = default;

// Brings the page in line with the model, at the end of construction and on every changed signal.
// The history and routing steps depend on pointers that stay null when their section was not
// built.
void TaskConnectorsView::refresh()
{
    // A step below may make the model emit changed again, which would re-enter this method while
    // widgets are being updated or history rows rebuilt. The nested call returns at once and is
    // not replayed later, so the pass already running has to leave the page up to date.
    if (m_refreshing) {
        return;
    }
    m_refreshing = true;
    for (const std::function<void()>& refresher : m_refreshers) {
        refresher();
    }
    if (m_historyBody != nullptr) {
        fillHistory();
    }
    if (m_routesModel != nullptr) {
        m_routesModel->settingsChanged();
    }
    // Comes last, so the page behind the sheet is already current when the sheet opens.
    syncSheet();
    m_refreshing = false;
}

QWidget* TaskConnectorsView::beforeFirstSend()
{
    auto* section = new FormSection(tr("Avant le premier envoi"), m_prefs);
    auto* group = new Disclosure(tr("Comprendre les envois avant d’activer"), m_prefs);
    group->setObjectName(u"beforeFirstSend"_s);
    // Static text only: this section registers no refresher, because nothing in it depends on the
    // model's state.
    group->body().addWidget(new SymbolLine(u"paperplane"_s,
                                           tr("Des exports après ton zelmar, à ton initiative"),
                                           PageKit::font(14, QFont::DemiBold),
                                           FilmTone::primary,
                                           m_prefs));
    group->body().addWidget(PageKit::wrapped(
        tr("Active uniquement ton outil, prépare une étape « Écrire une liste » avec une ligne fictive dans "
           "ton zelmar du matin, puis termine ce zelmar. Tu peux choisir les autres zelmars dans leur aperçu "
           "ci-dessous. Vérifie la tâche dans ton outil avant de retirer uniquement cet exemple."),
        14,
        FilmTone::primary,
        m_prefs));
    group->body().addWidget(PageKit::wrapped(
        tr("L’essai du verrou, les passages de secours et les blocages de nuit n’envoient aucune tâche. Les "
           "autres zelmars nécessitent ton choix explicite. Aucun import ni synchronisation bidirectionnelle "
           "pour ces trois connecteurs."),
        12,
        FilmTone::muted,
        m_prefs));
    section->body().addWidget(group);
    return section;
}

QWidget* TaskConnectorsView::todoist()
{
    const std::optional<TaskConnector> focus = m_model.connector();
    const int phase = m_model.phase();
    auto* section = new FormSection(u"Todoist"_s, m_prefs);
    section->setHeaderSymbol(u"checkmark.circle"_s);
    section->setObjectName(u"todoistSection"_s);
    QVBoxLayout& body = section->body();
    if (TaskConnectorsModel::showsSwitch(focus, phase)) {
        body.addWidget(PageKit::wrapped(
            tr("Active Todoist et ajoute ta clé. À l’étape Résumé, tu pourras choisir les zelmars "
               "à envoyer."),
            12,
            FilmTone::muted,
            m_prefs));
        // switchRow() returns the whole row and hands back the check box through this pointer,
        // which has to be filled before the connect and the refresher below use it.
        QCheckBox* toggle = nullptr;
        body.addWidget(TaskViewKit::switchRow(
            tr("Envoyer mes listes vers Todoist"), u"todoistEnabled"_s, &toggle, m_prefs));
        connect(toggle, &QCheckBox::toggled, &m_model, &TaskConnectorsModel::setTodoistEnabled);
        body.addWidget(PageKit::wrapped(tr("Clé API personnelle Todoist"), 13, FilmTone::primary, m_prefs));
        auto* keyRow = new QHBoxLayout;
        auto* key = new QLineEdit;
        key->setObjectName(u"todoistKey"_s);
        key->setEchoMode(QLineEdit::Password);
        key->setPlaceholderText(tr("Colle ta clé ici"));
        key->setAccessibleName(tr("Clé API personnelle Todoist"));
        // textEdited fires for typing only, not for setText(), so the refresher can write the
        // stored key into the field without sending it back to the model.
        connect(key, &QLineEdit::textEdited, &m_model, &TaskConnectorsModel::setTodoistKey);
        auto* paste = new QPushButton(tr("Coller la clé"));
        paste->setObjectName(u"pasteKey"_s);
        connect(paste, &QPushButton::clicked, &m_model, [this] {
            const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
            // The model receives nullopt when the clipboard offers no text, which keeps that case
            // apart from a text that happens to be empty. mimeData() can return null, hence the
            // check before hasText().
            m_model.pasteKey(copied != nullptr && copied->hasText() ? std::optional<QString>(copied->text())
                                                                    : std::nullopt);
        });
        keyRow->addWidget(key, 1);
        keyRow->addWidget(paste);
        body.addLayout(keyRow);
        m_refreshers.push_back([this, toggle, key, paste] {
            const Config config = m_model.config();
            // setChecked() emits toggled when the value changes, which would call
            // setTodoistEnabled() from inside a refresh. The blocker silences the switch until the
            // closure ends; the key field needs none because it listens to textEdited.
            const QSignalBlocker blocker(toggle);
            toggle->setChecked(config.todoistEnabled);
            // Writing the text again would move the cursor to the end. If the user inserts a
            // character in the middle and the model stores the text as typed, both sides are equal
            // here and the cursor stays where it was.
            if (key->text() != config.todoistKey) {
                key->setText(config.todoistKey);
            }
            // The field and the paste button follow the same flag, so the key cannot be changed by
            // one route while the other is closed.
            key->setEnabled(m_model.keyEditable());
            paste->setEnabled(m_model.keyEditable());
        });
    }
    if (TaskConnectorsModel::showsTests(focus, phase)) {
        auto* row = new QHBoxLayout;
        auto* link = new QPushButton(tr("Trouver ma clé dans Todoist"));
        link->setObjectName(u"todoistKeyLink"_s);
        link->setFlat(true);
        connect(link, &QPushButton::clicked, this, [] {
            QDesktopServices::openUrl(QUrl(u"https://app.todoist.com/app/settings/integrations/developer"_s));
        });
        auto* check = new QPushButton(tr("Vérifier l’accès"));
        check->setObjectName(u"checkTodoist"_s);
        connect(check, &QPushButton::clicked, &m_model, &TaskConnectorsModel::checkTodoist);
        row->addWidget(link);
        row->addStretch(1);
        row->addWidget(check);
        body.addLayout(row);
        // The check button is built enabled and gets its real state here, on the first refresh and
        // on each later one.
        m_refreshers.push_back([this, check] { check->setEnabled(m_model.canCheckTodoist()); });
    }
    // Created outside the optional parts, so a status or hint can show even when neither the
    // switch nor the tests do. All three lines start empty and are filled by the refresher.
    ToneLabel* status = PageKit::wrapped(QString(), 14, FilmTone::muted, m_prefs);
    status->setObjectName(u"todoistStatus"_s);
    body.addWidget(status);
    ToneLabel* hint = PageKit::wrapped(QString(), 12, FilmTone::muted, m_prefs);
    hint->setObjectName(u"todoistHint"_s);
    auto* keyHint = new SymbolLine(u"key"_s, QString(), PageKit::font(12), FilmTone::primary, m_prefs);
    keyHint->setObjectName(u"todoistKeyHint"_s);
    body.addWidget(hint);
    body.addWidget(keyHint);
    m_refreshers.push_back([this, status, hint, keyHint] {
        status->setText(m_model.todoistStatus().value_or(QString()));
        status->setVisible(m_model.todoistStatus().has_value());
        const std::optional<TaskConnectorsModel::Hint> shown = m_model.todoistHint();
        // At most one of the two hint lines shows. No hint hides both, a hint with an empty symbol
        // uses the plain label, and a hint with any symbol uses the line with the key icon. The
        // text goes to both, as the hidden one does not matter.
        hint->setVisible(shown && shown->symbol.isEmpty());
        keyHint->setVisible(shown && !shown->symbol.isEmpty());
        if (shown) {
            hint->setText(shown->text);
            keyHint->setText(shown->text);
        }
    });
    if (TaskConnectorsModel::showsFooter(focus, phase)) {
        section->setFooter(
            tr("Chaque ligne des étapes « Écrire une liste » devient une tâche dans la destination "
               "choisie pour ce zelmar, datée du jour du zelmar. Clé conservée avec les autres "
               "secrets dans le trousseau. Aucun import ni synchronisation des tâches terminées."));
    }
    return section;
}

QWidget* TaskConnectorsView::things()
{
    const std::optional<TaskConnector> focus = m_model.connector();
    const int phase = m_model.phase();
    auto* section = new FormSection(u"Things 3"_s, m_prefs);
    section->setHeaderSymbol(u"checkmark.square"_s);
    section->setObjectName(u"thingsSection"_s);
    QVBoxLayout& body = section->body();
    if (TaskConnectorsModel::showsSwitch(focus, phase)) {
        QCheckBox* toggle = nullptr;
        body.addWidget(TaskViewKit::switchRow(
            tr("Envoyer mes listes vers Things 3"), u"thingsEnabled"_s, &toggle, m_prefs));
        connect(toggle, &QCheckBox::toggled, &m_model, &TaskConnectorsModel::setThingsEnabled);
        m_refreshers.push_back([this, toggle] {
            // Keeps the refresh from calling setThingsEnabled() with the value that was just read
            // from the model.
            const QSignalBlocker blocker(toggle);
            toggle->setChecked(m_model.config().thingsEnabled);
        });
    }
    if (TaskConnectorsModel::showsTests(focus, phase)) {
        auto* test = new QPushButton(tr("Vérifier la présence de Things"));
        test->setObjectName(u"testThings"_s);
        connect(test, &QPushButton::clicked, &m_model, &TaskConnectorsModel::testThings);
        body.addWidget(test, 0, Qt::AlignLeft);
        ToneLabel* status = PageKit::wrapped(QString(), 14, FilmTone::muted, m_prefs);
        status->setObjectName(u"thingsStatus"_s);
        body.addWidget(status);
        body.addWidget(PageKit::wrapped(
            tr("Après le premier envoi, ouvre Things et vérifie la tâche dans Aujourd’hui. Si la "
               "transmission reste incertaine, vérifie d’abord dans Things avant de recréer une "
               "tâche."),
            12,
            FilmTone::muted,
            m_prefs));
        m_refreshers.push_back([this, status] {
            status->setText(m_model.thingsStatus().value_or(QString()));
            status->setVisible(m_model.thingsStatus().has_value());
        });
    }
    if (TaskConnectorsModel::showsFooter(focus, phase)) {
        section->setFooter(
            tr("Nécessite Things 3 sur cet ordinateur. Chaque ligne devient une tâche pour le jour du "
               "zelmar. La transmission est indiquée séparément d’une création confirmée ; aucun "
               "renvoi automatique d’une transmission incertaine."));
    }
    return section;
}

// Follows the pattern of the other connectors, but with a warning that is added whatever the phase
// and is never hidden here. The switch, the loading button and the list picker are still built
// when the model asks for them.
QWidget* TaskConnectorsView::reminders()
{
    const std::optional<TaskConnector> focus = m_model.connector();
    const int phase = m_model.phase();
    auto* section = new FormSection(TaskConnectors::name(TaskConnector::reminders), m_prefs);
    section->setHeaderSymbol(u"list.bullet"_s);
    section->setObjectName(u"remindersSection"_s);
    QVBoxLayout& body = section->body();
    ToneLabel* unavailable = TaskViewKit::warning(TaskConnectorsModel::remindersUnavailableText(), m_prefs);
    unavailable->setObjectName(u"remindersUnavailable"_s);
    body.addWidget(unavailable);
    if (TaskConnectorsModel::showsSwitch(focus, phase)) {
        QCheckBox* toggle = nullptr;
        body.addWidget(TaskViewKit::switchRow(
            tr("Envoyer mes listes vers Rappels"), u"remindersEnabled"_s, &toggle, m_prefs));
        connect(toggle, &QCheckBox::toggled, &m_model, &TaskConnectorsModel::setRemindersEnabled);
        m_refreshers.push_back([this, toggle] {
            const QSignalBlocker blocker(toggle);
            toggle->setChecked(m_model.config().remindersEnabled);
        });
    }
    if (TaskConnectorsModel::showsTests(focus, phase)) {
        // Built without a label, because its text depends on whether a load is running; the
        // refresher sets it before the page is first shown.
        auto* load = new QPushButton;
        load->setObjectName(u"loadReminders"_s);
        connect(load, &QPushButton::clicked, &m_model, &TaskConnectorsModel::loadReminders);
        body.addWidget(load, 0, Qt::AlignLeft);
        QComboBox* picker =
            TaskViewKit::pickerRow(body,
                                   tr("Liste destinataire"),
                                   u"remindersList"_s,
                                   m_prefs,
                                   &m_model,
                                   [this](const QString& value) { m_model.setRemindersCalendar(value); });
        ToneLabel* status = PageKit::wrapped(QString(), 14, FilmTone::muted, m_prefs);
        status->setObjectName(u"reminderStatus"_s);
        body.addWidget(status);
        m_refreshers.push_back([this, load, picker, status] {
            load->setText(m_model.loadingReminders() ? tr("Chargement des listes…")
                                                     : tr("Autoriser et charger mes listes Rappels"));
            load->setEnabled(m_model.canLoadReminders());
            // The choices and the chosen identifier are passed together on each refresh, so lists
            // that arrive after a load appear in the picker along with the current selection.
            TaskViewKit::fill(*picker, m_model.reminderChoices(), m_model.config().remindersCalendarID);
            status->setText(m_model.reminderStatus().value_or(QString()));
            status->setVisible(m_model.reminderStatus().has_value());
        });
    }
    auto* hint =
        new SymbolLine(u"list.bullet"_s,
                       tr("Charge les listes puis choisis une destination avant de terminer ton zelmar."),
                       PageKit::font(12),
                       FilmTone::primary,
                       m_prefs);
    hint->setObjectName(u"remindersHint"_s);
    body.addWidget(hint);
    // The hint's text is fixed, so only its visibility follows the model.
    m_refreshers.push_back([this, hint] { hint->setVisible(m_model.remindersHint()); });
    if (TaskConnectorsModel::showsFooter(focus, phase)) {
        section->setFooter(
            tr("Les priorités sont créées puis relues dans la liste choisie. La synchronisation vers "
               "un autre appareil dépend de tes réglages. Le passage de secours n’exporte aucune "
               "tâche."));
    }
    return section;
}

// Builds the routing editor on a model of its own, created from the page model's host and
// connector. Setting m_routesModel is also what makes refresh() start passing settings changes on
// to it.
QWidget* TaskConnectorsView::routing()
{
    auto* section = new FormSection(tr("Connexions de tâches par zelmar"), m_prefs);
    section->setObjectName(u"routingSection"_s);
    section->setHeaderSymbol(u"folder.badge.gearshape"_s);
    auto* group = new Disclosure(tr("Choisir les zelmars et leurs destinations"), m_prefs);
    group->setObjectName(u"routing"_s);
    // The routes model is owned by this view and must exist before the editor, which receives it
    // by reference.
    m_routesModel = new TaskRoutesModel(m_model.host(), m_model.connector(), this);
    m_routes = new TaskRoutesEditor(*m_routesModel, m_prefs);
    group->body().addWidget(m_routes);
    section->body().addWidget(group);
    return section;
}

// Builds the fixed frame of the history section: a busy line, the service message and an empty
// holder. The rows are left to fillHistory(), which refresh() calls once m_historyBody is set.
QWidget* TaskConnectorsView::history()
{
    auto* section = new FormSection(tr("Envois vers mes outils"), m_prefs);
    section->setHeaderSymbol(u"paperplane"_s);
    section->setObjectName(u"historySection"_s);
    ToneLabel* busy = PageKit::wrapped(TaskDeliveryHistory::busyText(), 12, FilmTone::primary, m_prefs);
    busy->setObjectName(u"busy"_s);
    section->body().addWidget(busy);
    ToneLabel* message = PageKit::wrapped(QString(), 14, FilmTone::muted, m_prefs);
    message->setObjectName(u"serviceMessage"_s);
    Disclosure* messageGroup = nullptr;
    // With a connector in focus the general message goes into a disclosure of its own; without one
    // it sits directly in the section. messageGroup stays null in the second case, and the
    // refresher tests for that.
    if (m_model.connector()) {
        messageGroup = new Disclosure(tr("État général des envois"), m_prefs);
        messageGroup->setObjectName(u"generalState"_s);
        messageGroup->body().addWidget(message);
        section->body().addWidget(messageGroup);
    } else {
        section->body().addWidget(message);
    }
    m_refreshers.push_back([this, busy, message, messageGroup] {
        busy->setVisible(m_model.busy());
        const QString said = m_model.serviceMessage();
        message->setText(said);
        message->setVisible(!said.isEmpty());
        // The disclosure is hidden together with its message, otherwise its title would remain
        // above an empty body.
        if (messageGroup != nullptr) {
            messageGroup->setVisible(!said.isEmpty());
        }
    });
    // The rows get a holder widget of their own, so clearing them leaves the busy line and the
    // message alone. rowSwitches() also reaches the rows through this holder.
    auto* holder = new QWidget;
    m_historyBody = new QVBoxLayout(holder);
    m_historyBody->setContentsMargins(0, 0, 0, 0);
    m_historyBody->setSpacing(12);
    section->body().addWidget(holder);
    return section;
}

// Rebuilds the history from nothing on each refresh, so no pointer to a row, switch or button in
// it may be kept across a refresh. An unreadable or empty history shows one line and returns,
// leaving out the resend button, the count and the note.
void TaskConnectorsView::fillHistory()
{
    PageKit::clear(*m_historyBody);
    const TaskDeliveryHistory::View view = m_model.history();
    switch (view.state) {
    case TaskDeliveryHistory::View::State::unreadable: {
        ToneLabel* unreadable = TaskViewKit::warning(TaskDeliveryHistory::unreadableText(), m_prefs, 14);
        unreadable->setObjectName(u"unreadable"_s);
        m_historyBody->addWidget(unreadable);
        return;
    }
    case TaskDeliveryHistory::View::State::empty: {
        ToneLabel* empty = PageKit::wrapped(TaskDeliveryHistory::emptyText(), 14, FilmTone::muted, m_prefs);
        empty->setObjectName(u"empty"_s);
        m_historyBody->addWidget(empty);
        return;
    }
    case TaskDeliveryHistory::View::State::history:
        break;
    }
    // This line does not end the method: rows that follow, the resend button and the option to
    // show everything are still added after it.
    if (view.mineEmpty) {
        m_historyBody->addWidget(
            PageKit::wrapped(TaskDeliveryHistory::mineEmptyText(), 14, FilmTone::muted, m_prefs));
    }
    for (const TaskDeliveryHistory::Row& row : view.rows) {
        auto* block = new QWidget;
        block->setObjectName(u"deliveryRow"_s);
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(5);
        auto* first = new QHBoxLayout;
        // Only queued deliveries get a check box, since they are the ones that can be selected for
        // another attempt; the others show their title as plain text. Both variants take the
        // stretch, so the connector name stays at the right edge.
        if (row.queued) {
            auto* tick = new QCheckBox(row.title);
            tick->setObjectName(u"deliverySwitch"_s);
            // Set before the connect below, so restoring the selection does not call setSelected()
            // and start another round of changes.
            tick->setChecked(row.selected);
            tick->setEnabled(row.switchEnabled);
            // Queued: the list is rebuilt by the change, this box included.
            connect(
                tick,
                &QCheckBox::toggled,
                &m_model,
                [this, id = row.id](bool on) { m_model.setSelected(id, on); },
                Qt::QueuedConnection);
            first->addWidget(tick, 1);
        } else {
            first->addWidget(PageKit::wrapped(row.title, 14, FilmTone::primary, m_prefs), 1);
        }
        first->addWidget(PageKit::wrapped(row.connectorName, 13, FilmTone::muted, m_prefs),
                         0,
                         Qt::AlignRight | Qt::AlignTop);
        lines->addLayout(first);
        lines->addWidget(PageKit::wrapped(row.ritualLine, 12, FilmTone::muted, m_prefs));
        lines->addWidget(PageKit::wrapped(row.statusLabel, 12, FilmTone::primary, m_prefs));
        // The notices are independent of each other: a row can carry the rerouted warning, the
        // suspended line and an issue text at once, or none of them.
        if (row.rerouted) {
            ToneLabel* rerouted = TaskViewKit::warning(TaskDeliveryHistory::reroutedText(), m_prefs);
            rerouted->setObjectName(u"rerouted"_s);
            lines->addWidget(rerouted);
        }
        if (row.suspended) {
            lines->addWidget(
                PageKit::wrapped(TaskDeliveryHistory::suspendedText(), 12, FilmTone::muted, m_prefs));
        }
        if (!row.issue.isEmpty()) {
            lines->addWidget(PageKit::wrapped(row.issue, 12, FilmTone::muted, m_prefs));
        }
        m_historyBody->addWidget(block);
    }
    auto* resend = new QPushButton(tr("Réessayer les demandes sélectionnées"));
    resend->setObjectName(u"resend"_s);
    resend->setEnabled(view.resendEnabled);
    // Queued for the same reason as the row switches: a refresh set off by opening the preview
    // clears this button, which must not happen while its click is still being handled.
    connect(resend,
            &QPushButton::clicked,
            &m_model,
            &TaskConnectorsModel::openResendPreview,
            Qt::QueuedConnection);
    m_historyBody->addWidget(resend, 0, Qt::AlignLeft);
    // The count comes from validCount rather than from the number of ticked rows, so the two may
    // differ.
    ToneLabel* count =
        PageKit::wrapped(TaskDeliveryHistory::selectionCount(view.validCount), 12, FilmTone::muted, m_prefs);
    count->setObjectName(u"selectionCount"_s);
    m_historyBody->addWidget(count);
    if (view.offersAll) {
        QCheckBox* all = nullptr;
        m_historyBody->addWidget(
            TaskViewKit::switchRow(tr("Afficher tout l’historique"), u"showAll"_s, &all, m_prefs));
        // Checked before it is connected, so rebuilding the list does not write the value back to
        // the model. The connection is queued because a refresh replaces this switch too.
        all->setChecked(m_model.showAll());
        connect(all, &QCheckBox::toggled, &m_model, &TaskConnectorsModel::setShowAll, Qt::QueuedConnection);
    }
    m_historyBody->addWidget(PageKit::wrapped(view.note, 12, FilmTone::muted, m_prefs));
}

// Finds the switches by object name, which leaves out the "showAll" box in the same holder.
// Returns an empty vector when the history section was not built. The pointers are valid only
// until the next refresh replaces the rows.
std::vector<QCheckBox*> TaskConnectorsView::rowSwitches() const
{
    std::vector<QCheckBox*> found;
    if (m_historyBody == nullptr || m_historyBody->parentWidget() == nullptr) {
        return found;
    }
    for (QCheckBox* box : m_historyBody->parentWidget()->findChildren<QCheckBox*>(u"deliverySwitch"_s)) {
        found.push_back(box);
    }
    return found;
}

// Matches the sheet to the model's previewShown(). Shown without a sheet opens one, not shown with
// a sheet closes it, shown with a sheet only passes on the busy flag, and neither does nothing.
// Repeated refreshes therefore never stack a second sheet on an open one.
void TaskConnectorsView::syncSheet()
{
    if (m_model.previewShown() && m_sheet == nullptr) {
        m_sheet = new TaskDeliveryPreviewSheet(
            m_model.deliveryPreview(), m_model.config(), m_model.busy(), m_prefs, this);
        m_sheet->setAttribute(Qt::WA_DeleteOnClose);
        // Both answers are queued, so the model acts, and may refresh this page, only after the
        // dialog has finished closing itself.
        connect(m_sheet,
                &QDialog::accepted,
                &m_model,
                &TaskConnectorsModel::confirmResendPreview,
                Qt::QueuedConnection);
        connect(m_sheet,
                &QDialog::rejected,
                &m_model,
                &TaskConnectorsModel::cancelResendPreview,
                Qt::QueuedConnection);
        // The sheet deletes itself on close, so the pointer is reset here when the user answers
        // it; otherwise a later refresh would use a dead sheet.
        connect(m_sheet, &QObject::destroyed, this, [this] { m_sheet = nullptr; });
        // open() returns at once, unlike exec(). The refresh that led here can then finish and
        // clear m_refreshing, so the page keeps following the model while the sheet is up.
        m_sheet->open();
    } else if (!m_model.previewShown() && m_sheet != nullptr) {
        TaskDeliveryPreviewSheet* sheet = m_sheet;
        // Cleared before close(), so previewSheet() no longer returns a sheet on its way out.
        // Closing a sheet that is still visible counts as a rejection, so cancelResendPreview()
        // also reaches the model afterwards, when the preview is already down.
        m_sheet = nullptr;
        sheet->close();
    } else if (m_sheet != nullptr) {
        m_sheet->setBusy(m_model.busy());
    }
}
