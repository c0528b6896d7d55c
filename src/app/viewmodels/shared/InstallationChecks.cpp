/*
 * Judges whether the program is installed, started and configured, and words the result. `read`
 * looks on disk for the session start files and packs the facts, `checks` turns those facts and
 * the caller's inputs into a list, and `footer` sums that list up. The anomaly functions stand
 * apart: one picks the recent entries, the other words a single entry. Nothing is kept between
 * calls, but `checks` still touches the file system, because it resolves the program paths each
 * time.
 */
#include "app/viewmodels/shared/InstallationChecks.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileInfo>

#include "core/policy/StepRules.h"
#include "core/records/Plural.h"

namespace InstallationChecks {
namespace {

// Gives the free functions a `tr`. The macro's argument is the context under which translations
// are looked up, so renaming it would lose the existing ones.
class InstallationChecksTexts
{
    Q_DECLARE_TR_FUNCTIONS(InstallationChecks)
};

// Links are followed so that an installed link and the program it points to compare as equal. The
// canonical path is empty when the file does not exist; the absolute path then stands in, or two
// different missing files would match as empty strings.
QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

/// What to do in a person's words, then the command that does it on a line of its own.
QString withInstallCommand(const QString& fix)
{
    return fix + QLatin1Char('\n') + InstallationChecksTexts::tr("Dans le dossier de Zelmar : make install");
}

}  // namespace

std::vector<Check> checks(const Facts& facts, const Inputs& inputs, bool unknownAgentLoaded)
{
    const Config& config = inputs.config;
    // Counts only while the session has not answered; a real answer wins. If it is false, the row
    // fails with a text saying the check is still running, not with advice to log in again.
    const bool agentUnknownFine = unknownAgentLoaded;
    // An unknown program fails without a look at the list; otherwise one matching place is enough.
    const bool installed = !facts.program.isEmpty()
                           && std::ranges::any_of(facts.installedPrograms, [&facts](const QString& place) {
                                  return resolved(place) == resolved(facts.program);
                              });
    // `none_of` is true for an empty list, so the separate test is what keeps a ritual without
    // steps from passing as complete.
    const bool stepsComplete =
        !config.steps.empty() && std::ranges::none_of(config.steps, [](const Step& step) {
            return StepRules::issue(step).has_value();
        });
    // The order here is the order of the rows. Fixes are filled in whatever the result, so a
    // reader must look at `ok` first. The reset time fails only when hour and minute are both
    // zero: 00:00 fails, 00:30 passes.
    return {
        {installed,
         InstallationChecksTexts::tr("Installée sur l'ordinateur"),
         withInstallCommand(InstallationChecksTexts::tr(
             "Installe Zelmar pour ton compte : le programme, son entrée dans tes applications et son lancement "
             "avec ta session.")),
         std::nullopt},
        {facts.startsWithSession,
         InstallationChecksTexts::tr("Se lance à chaque ouverture de session"),
         withInstallCommand(
             InstallationChecksTexts::tr("Réinstalle Zelmar pour qu'il démarre avec ta session.")),
         std::nullopt},
        {inputs.agentLoaded.value_or(agentUnknownFine),
         InstallationChecksTexts::tr("Agent de connexion chargé (systemd)"),
         inputs.agentLoaded
             ? InstallationChecksTexts::tr("Ferme ta session puis rouvre-la, ou réinstalle Zelmar.")
             : InstallationChecksTexts::tr("Vérification du lancement automatique en cours…"),
         std::nullopt},
        {config.hasEmergencyCode(),
         InstallationChecksTexts::tr("Code de secours choisi"),
         InstallationChecksTexts::tr("Choisir mon code"),
         Page::emergency},
        {inputs.state.trialPassed,
         InstallationChecksTexts::tr("Essai du verrou réussi"),
         InstallationChecksTexts::tr("Fais un essai jusqu'au bout depuis Aujourd'hui."),
         Page::today},
        {config.enabled || inputs.engaged,
         InstallationChecksTexts::tr("Zelmar activé"),
         InstallationChecksTexts::tr("Active l'interrupteur dans Aujourd'hui."),
         Page::today},
        {stepsComplete,
         InstallationChecksTexts::tr("Toutes les étapes sont complètes"),
         InstallationChecksTexts::tr("Complète tes étapes"),
         Page::ritual},
        {config.resetHour != 0 || config.resetMinute != 0,
         InstallationChecksTexts::tr("Heure du zelmar réglée"),
         InstallationChecksTexts::tr("Choisis une heure (minuit par défaut)"),
         Page::schedule},
        {inputs.notificationsAllowed.value_or(true),
         InstallationChecksTexts::tr("Notifications autorisées pour le rappel"),
         InstallationChecksTexts::tr("Vérifie que le service de notifications de ton bureau est actif."),
         std::nullopt},
    };
}

QString footer(const std::vector<Check>& checks)
{
    const bool allOk = std::ranges::all_of(checks, &Check::ok);
    return allOk ? InstallationChecksTexts::tr("Tout est prêt : demain matin, ton zelmar t'attend.")
                 : InstallationChecksTexts::tr(
                     "Règle les points en orange pour que le zelmar te protège vraiment.");
}

QString anomalyLabel(const Anomaly& anomaly)
{
    const qint64 minutes = anomaly.minutes;
    switch (anomaly.kind) {
    case Anomaly::Kind::clockBack:
        return Plural::pick(
            minutes,
            [minutes] {
                return InstallationChecksTexts::tr("Heure de l'ordinateur reculée de %1 minute").arg(minutes);
            },
            [minutes] {
                return InstallationChecksTexts::tr("Heure de l'ordinateur reculée de %1 minutes")
                    .arg(minutes);
            });
    case Anomaly::Kind::dayBack:
        return InstallationChecksTexts::tr("Heure de l'ordinateur ramenée à la veille");
    case Anomaly::Kind::missedLaunch:
        return InstallationChecksTexts::tr("Zelmar ne s'est pas lancé à l'ouverture de session");
    case Anomaly::Kind::fileEdited:
        return InstallationChecksTexts::tr("Réglages ou état modifiés hors de l'app");
    case Anomaly::Kind::stopped:
        return InstallationChecksTexts::tr("Zelmar arrêté pendant %1 minutes").arg(minutes);
    case Anomaly::Kind::lockCovered:
        return InstallationChecksTexts::tr("Une fenêtre est restée au-dessus du verrou");
    }
    // A kind without a case above gets an empty label. The switch has no default, so a compiler
    // with switch warnings on can point out a kind added later.
    return {};
}

std::vector<Anomaly> shownAnomalies(const std::vector<Anomaly>& anomalies, bool newestFirst)
{
    constexpr std::size_t shown = 10;
    // The sizes are unsigned, so they are compared before subtracting: 4 minus 10 would wrap to a
    // huge number. With 13 anomalies 3 are skipped and indices 3 to 12 stay, which are the latest
    // as long as the list is in order of recording.
    const std::size_t skip = anomalies.size() > shown ? anomalies.size() - shown : 0;
    std::vector<Anomaly> last(anomalies.begin() + static_cast<std::ptrdiff_t>(skip), anomalies.end());
    if (newestFirst) {
        std::ranges::reverse(last);
    }
    return last;
}

Facts read(const QString& program,
           const QStringList& installedPrograms,
           const QString& userUnitFile,
           const QString& autostartFile,
           const QString& machineUnitFile)
{
    // One existing file is enough, and its content is not read. The machine-wide path is optional,
    // so an empty one is ruled out before the disk is asked.
    const bool starts = QFileInfo::exists(userUnitFile) || QFileInfo::exists(autostartFile)
                        || (!machineUnitFile.isEmpty() && QFileInfo::exists(machineUnitFile));
    return {program, installedPrograms, starts};
}

}  // namespace InstallationChecks
