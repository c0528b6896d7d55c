/*
 * Owns the store, the services that go beyond it, the window's model and the page context, and
 * ties them together. The constructor makes the store and, only with an HTTP client, the task
 * connections and outbound services. A later call to assemble() makes the window, the optional
 * next-action model and the page context, which then gets callbacks into those services. The
 * accessors for services answer null when there is no client. Destruction undoes this by hand,
 * from the page context back towards the store.
 */
#include "app/composition/ProgramAssembly.h"

#include <set>

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "app/services/lifeos/LifeOSDayReader.h"
#include "app/services/lifeos/LifeOSFlush.h"
#include "app/services/lifeos/LifeOSKeyCheck.h"
#include "app/services/local/CloudBackupJob.h"
#include "app/services/local/LocalDeliveries.h"
#include "app/services/local/LocalOutlets.h"
#include "app/services/publish/PublishingOutlets.h"
#include "app/services/publish/RitualPublisher.h"
#include "app/services/review/WeeklyReview.h"
#include "app/services/tasks/RemindersStore.h"
#include "app/services/tasks/SchemeHandlers.h"
#include "app/services/tasks/TaskConnections.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowModel.h"
#include "core/connections/LifeOSTasks.h"
#include "core/net/NetworkClock.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"
#include "platform/NotificationPoster.h"

/// The services that reach past the store, one owner each for the whole world.
struct ProgramAssembly::Outbound
{
    // Members are initialised in the order they are declared, not in the order of this list. The
    // shared link has to precede the services built from it, and deliveries, backup and notices
    // have to precede the local outlets that use them.
    Outbound(Store& store, const AssemblyBackends& backends, TaskConnections& tasks)
        : lifeOSLink{backends.http, QUrl(QString::fromLatin1(LifeOSTasks::origin)), &backends.clock}
        , cloudBackup(store, backends.clock, backends.paths.cloudFolder())
        , notices(backends.notifications != nullptr
                      ? std::make_unique<NotificationPoster>(*backends.notifications, backends.clock)
                      : nullptr)
        , localOutlets(store, tasks, localDeliveries, cloudBackup, notices.get())
        , publisher(store, OutboundLink{backends.http, QUrl(), &backends.clock}, backends.homeZone)
        , lifeOS(store, lifeOSLink)
        , dayReader(lifeOSLink)
        , outlets(publisher, lifeOS, dayReader, &localOutlets)
        , lifeOSKeyCheck(store, lifeOSLink)
        , weeklyReview(store,
                       OutboundLink{backends.http,
                                    QUrl(QString::fromLatin1(WeeklyReview::apiOrigin)),
                                    &backends.clock})
    {}

    OutboundLink lifeOSLink;
    LocalDeliveries localDeliveries;
    CloudBackupJob cloudBackup;
    // Null when the program was given no notifications. The local outlets receive that null
    // pointer.
    std::unique_ptr<NotificationPoster> notices;
    LocalOutlets localOutlets;
    RitualPublisher publisher;
    LifeOSFlush lifeOS;
    LifeOSDayReader dayReader;
    // Joins the publisher, the flush, the day reader and the local outlets declared above, so it
    // has to stay below them.
    PublishingOutlets outlets;
    LifeOSKeyCheck lifeOSKeyCheck;
    WeeklyReview weeklyReview;
};

ProgramAssembly::ProgramAssembly(AssemblyBackends backends, AssemblyOptions options)
    : m_backends(std::move(backends))
    , m_options(std::move(options))
{
    Store::Setup setup;
    setup.paths = m_backends.paths;
    setup.directory = m_options.storeDirectory;
    setup.sealed = m_options.sealed;
    setup.credentialVault = m_options.vault;
    setup.keychainMove = m_options.keychainMove;
    setup.ignoreEngagementFile = m_options.throwAway;
    // The callbacks given to the store refer to the clock and zone reached through the backends
    // member, not to the constructor's parameter, which is gone once construction ends.
    Clock& clock = m_backends.clock;
    setup.now = [&clock] {
        return clock.now();
    };
    const QTimeZone& zone = m_backends.homeZone;
    setup.homeZone = [&zone] {
        return zone;
    };
    m_store = std::make_unique<Store>(std::move(setup), m_backends.keychain);

    // Own scheme handlers are made only when the caller brought none. The plain pointer then names
    // whichever is in use, and only the own ones are deleted here.
    if (m_backends.schemes == nullptr) {
        m_desktopSchemes = std::make_unique<DesktopSchemeHandlers>();
    }
    m_schemes = m_backends.schemes != nullptr ? m_backends.schemes : m_desktopSchemes.get();
    m_reminders = std::make_unique<RemindersStore>();
    // Everything in this block depends on the client. Without it both members stay null, which the
    // accessors and assemble() test for.
    if (m_backends.http != nullptr) {
        // An empty origin from the caller selects the default one. Any other value replaces it.
        m_tasks = std::make_unique<TaskConnections>(OutboundLink{m_backends.http,
                                                                 m_backends.todoistOrigin.isEmpty()
                                                                     ? TaskConnections::todoistOrigin()
                                                                     : m_backends.todoistOrigin,
                                                                 &m_backends.clock},
                                                    *m_schemes,
                                                    *m_reminders);
        // The local outlets take the task connections by reference, so those are made first.
        m_outbound = std::make_unique<Outbound>(*m_store, m_backends, *m_tasks);
    }
}

ProgramAssembly::~ProgramAssembly()
{
    // What reads the store goes before it, the page context first.
    m_pages.reset();
    if (m_window) {
        // The window's model holds a plain pointer to the next-action model, so it is cleared
        // before that model is deleted. The window may be missing if assemble() was never called.
        m_window->model().setNextAction(nullptr);
    }
    m_nextAction.reset();
    m_window.reset();
    // The outbound services refer to the task connections, so they go first. The scheme handlers
    // and reminders used by the connections are left to the members' own destruction.
    m_outbound.reset();
    m_tasks.reset();
}

// Valid only after assemble(), which makes the window this reads from.
MainModel& ProgramAssembly::model()
{
    return m_window->model();
}

// The flush lives inside the outbound services. The pointer lasts no longer than they do, and it
// is null without an HTTP client.
LifeOSFlush* ProgramAssembly::lifeOS()
{
    return m_outbound ? &m_outbound->lifeOS : nullptr;
}

PublishingOutlets* ProgramAssembly::outlets()
{
    return m_outbound ? &m_outbound->outlets : nullptr;
}

WeeklyReview* ProgramAssembly::weeklyReview()
{
    return m_outbound ? &m_outbound->weeklyReview : nullptr;
}

// Builds the window first, then the next-action model that is attached to it, then the page
// context that refers to the window's model. The store already exists from the constructor.
void ProgramAssembly::assemble(std::function<bool()> nextActionRuns)
{
    auto model = std::make_unique<MainModel>(m_store->config(),
                                             MainModel::Services{m_backends.paths,
                                                                 m_backends.clock,
                                                                 m_backends.preferences,
                                                                 m_backends.homeZone,
                                                                 m_backends.fullName,
                                                                 m_options.throwAway,
                                                                 m_backends.location,
                                                                 m_backends.geocoder,
                                                                 m_options.fictional});
    m_window = std::make_unique<WindowModel>(std::move(model), *m_store);
    // When the option is off, no next-action model is made and the window's model is not given
    // one.
    if (m_options.nextAction) {
        const QString folder = m_store->directory();
        std::function<bool()> runs = std::move(nextActionRuns);
        // An empty function would throw when called, so a missing one is replaced by one that
        // answers true.
        if (!runs) {
            runs = [] {
                return true;
            };
        }
        // The journal path is the store's folder joined with the journal's file name, so the model
        // reads the same file that belongs to this store.
        m_nextAction =
            std::make_unique<NextActionModel>(folder,
                                              QDir(folder).filePath(QLatin1String(Store::journalFile)),
                                              std::move(runs),
                                              m_backends.clock);
        m_window->model().setNextAction(m_nextAction.get());
    }
    m_pages = std::make_unique<PageContext>(PageContext{*m_store,
                                                        m_window->model(),
                                                        m_backends.clock,
                                                        m_backends.homeZone,
                                                        m_backends.dialogs,
                                                        m_backends.preferences,
                                                        [this] {
                                                            // The trial is looked up when a page starts it, not
                                                            // when the context is built. This lets setTrial()
                                                            // come after assemble(), and an empty trial does
                                                            // nothing.
                                                            if (m_trial) {
                                                                m_trial();
                                                            }
                                                        },
                                                        m_backends.accessibility});
    m_pages->location = m_backends.location;
    // A file written over a seal key would cost a pass at the next start.
    m_pages->ownFolders = {m_backends.paths.secretsDirectory(),
                           QFileInfo(m_backends.paths.userDefaultsFile()).path()};
    // Without outbound services these callbacks are not set here, so pages have to cope with empty
    // ones.
    if (m_outbound) {
        connectPagesToServices();
    }
}

// Called only when the outbound services exist. They are made only with an HTTP client, so both
// can be dereferenced here. The callbacks hold references to them and are valid only while this
// world keeps them.
void ProgramAssembly::connectPagesToServices()
{
    PageContext& pages = *m_pages;
    Outbound& outbound = *m_outbound;
    HttpClient& http = *m_backends.http;
    Clock& clock = m_backends.clock;
    const QTimeZone& zone = m_backends.homeZone;
    pages.http = &http;
    // The receiver is passed on with the callback, which is moved because it is handed over only
    // once.
    pages.networkNow = [&http](QObject* receiver, std::function<void(std::optional<QDateTime>)> done) {
        NetworkClock::now(http, receiver, std::move(done));
    };
    // The connections page: the webhook test and each connection's own check, through the services.
    pages.webhookAddress = [](const Config& config) {
        return RitualPublisher::webhook(config);
    };
    // The sample is made for the current time in the home zone. If it cannot be turned into JSON,
    // the page gets an empty byte array.
    pages.webhookSample = [&clock, &zone] {
        return RitualPublisher::sample(clock.now(), Calendar(zone)).json().value_or(QByteArray());
    };
    pages.postWebhookSample =
        [&outbound, &clock, &zone](const QUrl& address,
                                   const QString& key,
                                   QObject* receiver,
                                   std::function<void(bool, QString, std::optional<int>)> done) {
            // The test goes to the address and key passed in by the page, not to ones read from
            // the stored settings.
            outbound.publisher.sendResult(RitualPublisher::sample(clock.now(), Calendar(zone)),
                                          address,
                                          key,
                                          [receiver = QPointer<QObject>(receiver), done = std::move(done)](
                                              const RitualPublisher::WebhookOutcome& outcome) {
                                              // The answer can arrive after the page has gone. The
                                              // guarded pointer is null by then, so the result is
                                              // dropped and done is never called.
                                              if (receiver) {
                                                  done(outcome.success, outcome.code, outcome.status);
                                              }
                                          });
        };
    // The name selects one check, and an unknown name does nothing. The callback returns nothing,
    // so the outcome cannot be learned from the call itself.
    pages.connectionTest = [&outbound](const QString& test) {
        if (test == u"icloud-backup") {
            outbound.cloudBackup.run();
        } else if (test == u"icloud-verify") {
            outbound.cloudBackup.verify();
        } else if (test == u"obsidian-folder") {
            outbound.publisher.testObsidian();
        } else if (test == u"lifeos-key") {
            outbound.lifeOSKeyCheck.check();
        } else if (test == u"claude-key") {
            outbound.weeklyReview.checkKey();
        }
    };
    pages.readLifeOSDay = [&outbound](const QString& day,
                                      const QString& key,
                                      QObject* receiver,
                                      std::function<void(std::optional<LifeOSOverview>, bool)> done) {
        outbound.dayReader.read(day,
                                key,
                                [receiver = QPointer<QObject>(receiver), done = std::move(done)](
                                    Result<LifeOSOverview, LifeOSDayReader::Failure> read) {
                                    if (!receiver) {
                                        return;
                                    }
                                    // A read that worked passes the day with false.
                                    if (read) {
                                        done(std::move(*read), false);
                                    } else {
                                        // A failed read passes no day, and the flag says whether
                                        // the network was the cause: true for a network failure,
                                        // false for any other kind.
                                        done(std::nullopt, read.error() == LifeOSDayReader::Failure::network);
                                    }
                                });
    };
    LifeOSFlush& lifeOS = outbound.lifeOS;
    pages.resendLifeOS = [&lifeOS](
                             const std::set<QUuid>& ids, QObject* receiver, std::function<void()> done) {
        // A flush already running sends nothing of this choice: the panel hears at once.
        if (lifeOS.flushing()) {
            done();
            return;
        }
        // Only the chosen entries are sent. The state is tested again straight afterwards because
        // the flush may not have started, or may already be over, and then no change signal would
        // come to call done.
        lifeOS.flush(ids);
        if (!lifeOS.flushing()) {
            done();
            return;
        }
        // The handler has to disconnect itself, but its connection is known only after connect()
        // returns. The shared object is captured first and filled by the assignment, and it lives
        // as long as the handler.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection =
            QObject::connect(&lifeOS, &LifeOSFlush::flushingChanged, receiver, [&lifeOS, connection, done] {
                // The signal also fires when a flush begins, so only the change to not flushing
                // counts. If the receiver is destroyed first, the connection ends with it and done
                // is not called.
                if (!lifeOS.flushing()) {
                    // Disconnecting before done matters: if done starts another flush, the end of
                    // that one would otherwise call it a second time.
                    QObject::disconnect(*connection);
                    done();
                }
            });
    };
}
