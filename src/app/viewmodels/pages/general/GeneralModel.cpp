/*
 * Backs the general settings page, whose edits go into the window's settings draft while its
 * backup, engagement and morning memory state come from the store and the context. A setting is
 * changed by copying the draft, altering the copy and handing it to apply(). Longer jobs are
 * passed on: the language and diagnostics to child objects made in the constructor, import and
 * export to SettingsTransfer. The constructor follows both draft and store signals, because the
 * page shows values from each side.
 */
#include "app/viewmodels/pages/general/GeneralModel.h"

#include <utility>

#include "app/viewmodels/pages/LanguageChoice.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/shared/ConnectionSettings.h"
#include "app/viewmodels/shared/DiagnosticsSection.h"
#include "app/viewmodels/shared/SettingsTransfer.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/store/Store.h"
#include "platform/LoginAgent.h"

GeneralModel::GeneralModel(PageContext& context, const WindowPolicy& policy, QObject* parent)
    : PageModel(context, parent)
{
    // The labels fix the number and order of the stages, and stageForSearch() jumps to a stage by
    // its Stage value, so the two have to be kept in step.
    m_flow = PageFlow::forPage(context.model,
                               Page::general,
                               Pages::title(Page::general),
                               QStringLiteral("slider.horizontal.3"),
                               {tr("Apparence"),
                                tr("Personnalisation"),
                                tr("Langue et présence"),
                                tr("Rappel"),
                                tr("Sauvegardes"),
                                tr("Diagnostic"),
                                tr("Données et fonctionnement")},
                               tr("Terminer"),
                               this);
    connect(m_flow, &PageFlow::finished, this, &GeneralModel::finish);
    // Both helpers are children of the page, so Qt deletes them with it.
    m_language = new LanguageChoice(context, this);
    m_diagnostics = new DiagnosticsSection(context, policy, this);
    MainModel& model = context.model;
    follow(&model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&model.backup(), &BackupState::backupMessageChanged);
    follow(&model.systemChecks(), &SystemChecks::agentLoadedChanged);
    follow(&model.systemChecks(), &SystemChecks::notificationsAllowedChanged);
    follow(&model.commitment(), &CommitmentFlow::engagementChanged);
    follow(&context.store, &Store::configChanged);
    follow(&context.store, &Store::stateChanged);
    follow(&context.store, &Store::morningMemoryChanged);
    follow(&context.store, &Store::previousSettingsRestoreChanged);
    // The login agent may be absent, in which case no answer is ever heard. An answer is stored in
    // the window's SystemChecks instead of here, and the page learns of it through
    // agentLoadedChanged, followed above. With `this` as receiver, the connection ends when the
    // page is destroyed.
    if (context.loginAgent != nullptr) {
        connect(context.loginAgent, &LoginAgent::answered, this, [this](const LoginAgentAnswer& answer) {
            this->context().model.systemChecks().setAgentLoaded(answer.loaded);
        });
    }
}

GeneralModel::~GeneralModel() = default;

const Config& GeneralModel::draft() const
{
    return context().model.settingsDraft().draft();
}

// Takes the config by value so that a caller can move its edited copy in, and replaces the whole
// draft. Start from draft(), never from a fresh Config, or the other pending edits are lost.
void GeneralModel::apply(Config config)
{
    context().model.settingsDraft().setDraft(std::move(config));
}

void GeneralModel::finish()
{
    context().model.navigation().setPage(Page::today);
}

// Moves the flow to the stage holding the section a search result points at. It has an effect only
// when the target names this page and carries an anchor; an anchor that is not in the table leaves
// the stage as it was.
void GeneralModel::stageForSearch()
{
    MainModel& model = context().model;
    const std::optional<SettingsSearch::Target>& target = model.navigation().searchTarget();
    if (!target || target->page != Pages::id(Page::general) || !target->anchor) {
        return;
    }
    // The sections a search result can name, by the anchor the page gives them.
    static constexpr std::pair<QStringView, Stage> sections[] = {
        {u"language", languagePresence},
        {u"settings-backup", backups},
    };
    // The anchors in the table differ from one another, so at most one entry matches and the loop
    // needs no early exit. A new searchable section needs its own line in the table.
    for (const auto& [anchor, stage] : sections) {
        if (QStringView(*target->anchor) == anchor) {
            model.navigation().setPageFlow(Page::general, stage);
        }
    }
}

std::vector<GeneralModel::Option> GeneralModel::styles()
{
    return {
        {QStringLiteral("film"),
         tr("Pas à pas"),
         tr("Une partie à la fois, avec Précédent et Suivant."),
         QStringLiteral("rectangle.stack")},
        {QStringLiteral("macos"),
         tr("Classique (style du bureau)"),
         tr("L’interface classique d’une app de bureau : barre latérale, réglages groupés, tout sur une page."),
         QStringLiteral("macwindow")},
    };
}

QString GeneralModel::style() const
{
    // Anything other than "macos", including a value this page does not know, reads as "film", so
    // one of the two options from styles() is always the selected one.
    return draft().appStyle == u"macos" ? QStringLiteral("macos") : QStringLiteral("film");
}

std::vector<GeneralModel::Option> GeneralModel::appearances()
{
    return {
        {QStringLiteral("auto"),
         tr("Automatique"),
         tr("Suit l’apparence de ton ordinateur."),
         QStringLiteral("circle.lefthalf.filled")},
        {QStringLiteral("light"), tr("Clair"), QString(), QStringLiteral("sun.max")},
        {QStringLiteral("dark"), tr("Sombre"), QString(), QStringLiteral("moon")},
    };
}

QString GeneralModel::lockLookFooter()
{
    return tr("Le fond du verrou (verre, dégradé, photo…), l'heure et la place des étapes se règlent dans "
              "Écran verrouillé.");
}

std::vector<Brand::Entry> GeneralModel::palette()
{
    return Brand::palette();
}

std::vector<GeneralModel::Option> GeneralModel::missedMarks()
{
    // The ids are what identifies a choice and are not translated; the titles are what is shown.
    // The two marks are their own titles, so just "Rien" needs a translation.
    return {
        {QStringLiteral("cross"), QStringLiteral("✕"), QString(), QString()},
        {QStringLiteral("dot"), QStringLiteral("•"), QString(), QString()},
        {QStringLiteral("none"), tr("Rien"), QString(), QString()},
    };
}

void GeneralModel::openLockScreen()
{
    context().model.navigation().setPage(Page::lockScreen);
}

void GeneralModel::setReminderTime(int hour, int minute)
{
    // A negative part means that it was not given and gets its own default: 7 and -1 give 7:00, -1
    // and 30 give 21:30, and -1 twice gives 21:00. Midnight survives, because 0 counts as given.
    Config config = draft();
    config.reminderHour = hour >= 0 ? hour : 21;
    config.reminderMinute = minute >= 0 ? minute : 0;
    apply(std::move(config));
}

QString GeneralModel::presenceFooter() const
{
    // The tray icon alone: the Dock setting has no counterpart here and is not offered.
    if (draft().showMenuBarIcon) {
        return tr(
            "Zelmar reste actif en arrière-plan dans tous les cas : il se lance à l'ouverture de session "
            "et se relance s'il est quitté.");
    }
    // Without the tray icon there is nothing to click to bring the window back, so this version of
    // the text says how to reopen it.
    return tr("Zelmar reste actif en arrière-plan. Pour rouvrir cette fenêtre : lance « Zelmar » depuis le "
              "menu des applications.");
}

QString GeneralModel::reminderFooter() const
{
    // The reset time is read from the stored settings, not from the draft, so the sample
    // notification changes once a new time is saved. Both parts are padded to two digits, as in
    // "07:05".
    const Config& stored = context().store.config();
    const QString time = QStringLiteral("%1:%2")
                             .arg(stored.resetHour, 2, 10, QLatin1Char('0'))
                             .arg(stored.resetMinute, 2, 10, QLatin1Char('0'));
    return tr("Une notification le soir : « Demain à %1 : ton zelmar ». Le bureau peut te demander "
              "l'autorisation la première fois.")
        .arg(time);
}

void GeneralModel::exportSettings()
{
    // The page is passed along with the context because the request is made on its behalf;
    // importSettings() does the same.
    SettingsTransfer::askExport(context(), this);
}

void GeneralModel::importSettings()
{
    SettingsTransfer::askImport(context(), this);
}

void GeneralModel::restorePrevious()
{
    SettingsTransfer::proposePrevious(context());
}

bool GeneralModel::hasPrevious() const
{
    // Tells whether there are earlier settings to go back to, which is what restorePrevious()
    // proposes.
    return context().store.previousSettingsRestore().has_value();
}

bool GeneralModel::engaged() const
{
    return context().engaged();
}

bool GeneralModel::canReplaceSettings() const
{
    // Replacing the settings would change the schedule and steps promised in a commitment, so it
    // is closed while one runs. settingsFooter() gives the reason from the same test.
    return !engaged();
}

bool GeneralModel::reminderTimeEditable() const
{
    // Follows the draft, so the time can be edited as soon as the reminder is ticked, before
    // anything is saved.
    return draft().reminderEnabled;
}

QString GeneralModel::settingsFooter() const
{
    if (engaged()) {
        return tr("Import impossible pendant un engagement : ton zelmar reste tel que tu l'as promis.");
    }
    return tr("Un fichier avec tes étapes, tes horaires et ton apparence. Jamais ton code de secours ni tes "
              "clés. L'import remplace tes étapes, tes horaires et ton apparence.");
}

bool GeneralModel::cloudAvailable() const
{
    return ConnectionSettings::cloudAvailable(context());
}

QString GeneralModel::cloudFooter() const
{
    // Availability is asked for at each call, so the text follows the folder's current state
    // instead of the one found when the page was opened.
    if (!cloudAvailable()) {
        return tr("Le dossier synchronisé n'est pas disponible sur cet ordinateur.");
    }
    return tr("Après chaque zelmar, réglages, journal et statistiques sont copiés dans le dossier "
              "synchronisé › Zelmar.");
}

QString GeneralModel::modeFooter() const
{
    // Reads the draft, so the description changes with the switch itself and does not wait for the
    // save.
    if (draft().advancedMode) {
        return tr("Toutes les pages et tous les réglages : programmes, étapes à faire, reverrouillage, "
                  "connexions, statistiques, journal.");
    }
    return tr("Mode simple : l'essentiel pour commencer. Active le mode avancé pour les programmes, les "
              "connexions et les statistiques.");
}

bool GeneralModel::hasMorningMemory() const
{
    return context().store.morningMemory().has_value();
}

bool GeneralModel::canAskKeyboardGrab() const
{
    // The request is an optional function in the context; an empty one converts to false, which
    // lets the page leave the action out.
    return static_cast<bool>(context().askKeyboardGrab);
}

void GeneralModel::askKeyboardGrab()
{
    // Tested again because calling an empty std::function throws, and a caller may not have asked
    // canAskKeyboardGrab() first.
    if (context().askKeyboardGrab) {
        context().askKeyboardGrab();
    }
}

void GeneralModel::clearMorningMemory()
{
    // Goes straight to the store rather than through the draft, so it takes effect without a save;
    // the page hears of it through morningMemoryChanged.
    context().store.clearMorningMemory();
}
