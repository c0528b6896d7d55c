/*
 * Gathers named pass or fail results into one map, then turns them into JSON text and an exit
 * status. `run` makes the application object and queues the work on its event loop. There
 * `runChecks` builds one CheckRun over a fake keychain and a canned network, merges the checks
 * that stand apart, then lets the groups work through it in their given order. The groups share
 * that run's store and network, so what one leaves in them is there for those that follow.
 */
#include "app/selfcheck/ReliabilityCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUuid>

#include "app/composition/LockSessionAssembly.h"
#include "app/lock/LockController.h"
#include "app/lock/RitualRecovery.h"
#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/selfcheck/JourneyDataChecks.h"
#include "app/selfcheck/JourneyNavigationChecks.h"
#include "app/selfcheck/PreviewJourneyChecks.h"
#include "app/selfcheck/ReliabilityNetwork.h"
#include "app/selfcheck/SettingsActionsChecks.h"
#include "app/theme/FilmContrast.h"
#include "app/viewmodels/nextaction/NextActionExperience.h"
#include "core/Paths.h"
#include "core/practice/EngagementDuration.h"
#include "core/store/LockPhotoImport.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/linux/NetworkHttpClient.h"
#include "platform/linux/SystemClock.h"

using namespace Qt::Literals::StringLiterals;

namespace ReliabilityCheck {

namespace {

/// The store of the check and every location it knows lie in `folder`: its secrets included, so that no
/// seal key or service key can reach the user's.
Store::Setup throwAwaySetup(const QString& folder, Clock& clock)
{
    Store::Setup setup;
    setup.paths = Paths::under(folder);
    setup.directory = folder;
    setup.ignoreEngagementFile = true;
    // The clock is captured by reference, so it must outlive every store opened from this setup.
    setup.now = [&clock] {
        return clock.now();
    };
    return setup;
}

/// What the lock session's controller over the check store reports of input saved at once and read back
/// afresh.
std::map<QString, bool> immediateRecoveryChecks(CheckRun& run)
{
    RitualRecovery recovery(run.lock().controller(), run.store(), run.clock());
    return recovery.checkImmediateRecovery(run.setup(), run.keychain());
}

bool filmAccepts(const QString& typed)
{
    return CommitmentConfirmation::accepts(typed, CommitmentConfirmation::Form::ok);
}

bool acceptsAll(std::initializer_list<QString> typed)
{
    // Holds for an empty list too, so a row must name at least one text to prove something.
    return std::all_of(typed.begin(), typed.end(), filmAccepts);
}

// One accepted text is enough to fail the whole row: with "O" refused and "OK oui" accepted, the
// result is false.
bool acceptsNone(std::initializer_list<QString> typed)
{
    return std::none_of(typed.begin(), typed.end(), filmAccepts);
}

}  // namespace

bool isAsked(int argc, char** argv)
{
    // Starts at 1 because entry 0 is the program's name. The null test comes first, since `strcmp`
    // may not be given a null pointer.
    for (int i = 1; i < argc; ++i) {
        if (argv[i] && std::strcmp(argv[i], argument) == 0) {
            return true;
        }
    }
    return false;
}

std::map<QString, bool> commitmentConfirmationChecks()
{
    return {
        {u"commitment_confirmation_accepts_OK"_s, acceptsAll({u"OK"_s})},
        {u"commitment_confirmation_accepts_case_and_spaces"_s,
         acceptsAll({u"ok"_s, u"Ok"_s, u" OK "_s, u"\nOK\n"_s})},
        {u"commitment_confirmation_rejects_empty"_s, acceptsNone({QString(), u" "_s, u"\n"_s})},
        {u"commitment_confirmation_rejects_partial_or_other_words"_s,
         acceptsNone({u"O"_s, u"K"_s, u"OK oui"_s, u"pas OK"_s, u"J’accepte"_s})},
    };
}

std::map<QString, bool> runChecks(const QString& temporaryRoot)
{
    // The clock, keychain and client are declared before `run`, so they are destroyed after it.
    SystemClock clock;
    FakeKeychain keychain;
    const QString folder = QDir(temporaryRoot)
                               .filePath(QLatin1String(folderPrefix)
                                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    auto owned = std::make_unique<ReliabilityNetwork>();
    // Taken before the move, which leaves `owned` empty; the checks need it to set canned replies
    // on the manager the client now has.
    ReliabilityNetwork& network = *owned;
    NetworkHttpClient client(std::move(owned));
    CheckRun run(throwAwaySetup(folder, clock), keychain, clock, network, client);

    run.merge(immediateRecoveryChecks(run));
    run.merge(NextActionExperience::check());
    run.merge(FilmContrast::check(FilmContrast::themeSource()));
    run.merge(LockPhotoImport::selfCheck(temporaryRoot));
    run.merge(SettingsActionsChecks::check(temporaryRoot));
    run.merge(JourneyDataChecks::check(temporaryRoot));
    run.merge(JourneyNavigationChecks::check(temporaryRoot));
    run.merge(PreviewJourneyChecks::check(temporaryRoot));
    run.merge(commitmentConfirmationChecks());

    // Set after the checks above and before the groups, which start from a store with LifeOS
    // switched on. A failed save only warns: the groups still run, and their own results tell what
    // came of it.
    Config config = run.store().config();
    config.lifeOSEnabled = true;
    config.lifeOSKey = u"sample-token-unused-here"_s;
    if (!run.store().update(config)) {
        qWarning("self-check: the LifeOS settings of the check store could not be saved");
    }

    for (const CheckGroups::Group& group : CheckGroups::inOrder()) {
        qInfo("self-check: %s", group.name);
        group.run(run);
    }
    // Drops whatever hook a group left behind, since it could refer to objects that are gone once
    // this function returns.
    network.setBeforeReply(nullptr);
    return run.results();
}

QByteArray output(const std::map<QString, bool>& results)
{
    QJsonObject object;
    for (const auto& [name, passed] : results) {
        object.insert(name, passed);
    }
    // A JSON object keeps its keys sorted.
    QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // The indented form already ends with a newline. Stripping first and adding one afterwards
    // gives exactly one, whatever the serializer appends.
    while (text.endsWith('\n')) {
        text.chop(1);
    }
    return text + '\n';
}

int run(int argc, char** argv)
{
    // No window system at all: nothing of the checks draws, and a GUI application would make Qt set up a
    // runtime folder when the session has none.
    QCoreApplication application(argc, argv);
    // Stays empty until the checks are done, which is how an event loop that ended early is told
    // apart: it yields 2.
    std::optional<int> status;
    // Queued so that the checks run inside `exec`: `QCoreApplication::exit` has no effect before
    // the loop has started, and the loop would then never end.
    QTimer::singleShot(0, &application, [&status] {
        const std::map<QString, bool> results = runChecks(QDir::tempPath());
        const QByteArray text = output(results);
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        std::fflush(stdout);
        // One false entry is enough for status 1; the JSON printed above names which one.
        const bool allPassed =
            std::all_of(results.begin(), results.end(), [](const auto& result) { return result.second; });
        status = allPassed ? 0 : 1;
        QCoreApplication::exit(*status);
    });
    QCoreApplication::exec();
    return status.value_or(2);
}

}  // namespace ReliabilityCheck
