#include "app/lock/LockEmergency.h"

#include <algorithm>
#include <limits>

#include <QLoggingCategory>

#include "app/lock/LockController.h"
#include "core/policy/EmergencyInputs.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"

Q_LOGGING_CATEGORY(emergencyLog, "zelmar.emergency")

namespace {

using namespace std::chrono_literals;

/// The count of wrong codes from which the wait stops growing.
constexpr qint64 failuresAtLongestWait = 10;
constexpr std::chrono::seconds longestWait{600};

/// The wait after the n-th wrong code in a row: it doubles from 10 s and stops at 600 s.
std::chrono::seconds waitAfter(qint64 failures)
{
    const qint64 doublings = std::clamp<qint64>(failures, 1, failuresAtLongestWait) - 1;
    return std::min<std::chrono::seconds>(std::chrono::seconds(qint64{10} << doublings), longestWait);
}

}  // namespace

LockEmergency::LockEmergency(LockController& controller,
                             Store& store,
                             Clock& clock,
                             Preferences& preferences,
                             const QTimeZone& homeZone,
                             QObject* parent)
    : QObject(parent)
    , m_controller(controller)
    , m_store(store)
    , m_clock(clock)
    , m_preferences(preferences)
    , m_homeZone(homeZone)
{
    connect(&m_controller, &LockController::isLockedChanged, this, [this] { ++m_sessions; });
}

LockEmergency::~LockEmergency()
{
    if (m_worker) {
        m_worker->wait();
    }
}

std::chrono::milliseconds LockEmergency::remainingWait() const
{
    const QVariant stored = m_preferences.value(QLatin1String(blockedUntilKey));
    const std::chrono::milliseconds sinceBoot = m_clock.sinceBoot();
    if (!m_wait || m_wait->stored != stored) {
        // An end read from the preferences holds only as a length from now: the wall clock may have moved
        // since it was written, forward to skip the wait or back to stretch it.
        std::chrono::milliseconds left{0};
        if (stored.metaType().id() == QMetaType::QDateTime && stored.toDateTime().isValid()) {
            left = std::clamp<std::chrono::milliseconds>(
                std::chrono::milliseconds(m_clock.now().msecsTo(stored.toDateTime())), 0ms, longestWait);
        } else if (stored.isValid()) {
            // A torn or foreign value is read as the strictest wait, never as none.
            left = longestWait;
        }
        m_wait = Wait{stored, sinceBoot + left};
    }
    return std::max(m_wait->endsAt - sinceBoot, 0ms);
}

qint64 LockEmergency::codeFailures() const
{
    const QVariant stored = m_preferences.value(QLatin1String(failuresKey));
    if (!stored.isValid()) {
        return 0;
    }
    bool number = false;
    const qint64 failures = stored.toLongLong(&number);
    // A torn count must not start the waits over from the shortest.
    return number && failures >= 0 ? failures : failuresAtLongestWait;
}

void LockEmergency::keep(const char* key, const QVariant& value)
{
    if (!m_preferences.setValue(QLatin1String(key), value)) {
        qCWarning(emergencyLog) << "A wrong-code record did not reach the preferences file; it holds until"
                                << "Zelmar ends:" << key;
    }
}

void LockEmergency::submitEmergency()
{
    LockModel& model = m_controller.model();
    if (!m_controller.isLocked() || model.askPassword()) {
        return;
    }
    if (model.isTest()) {
        m_controller.unlock(LockController::Outcome::none);
        return;
    }
    // One check at a time: a second press while the first is being worked out changes nothing.
    if (m_worker) {
        return;
    }
    const QDateTime now = m_clock.now();
    if (remainingWait() > 0ms) {
        model.setMessage(tr("Patiente quelques secondes avant de réessayer."));
        return;
    }
    const Config config = m_store.config();
    if (EmergencyInputs::remaining(
            config, m_store.state(), m_store.activeCommitment(), now, Calendar(m_homeZone))
        <= 0) {
        model.setMessage(tr("Plus aucun passage de secours ce mois-ci."));
        return;
    }

    // The slow hash runs on a worker so that the lock keeps drawing and taking keys meanwhile.
    const Emergency::StoredCode stored{config.emergencyCodeHash, config.emergencySalt};
    auto answer = std::make_shared<Answer>();
    m_worker.reset(QThread::create([answer, code = model.code(), stored] {
        answer->right = Emergency::verify(code, stored);
        if (answer->right) {
            answer->upgrade = Emergency::upgraded(code, stored);
        }
    }));
    const quint64 session = m_sessions;
    connect(m_worker.get(), &QThread::finished, this, [this, answer, session] {
        // The thread has done its work; it is deleted once this answer has been handled.
        QThread* done = m_worker.release();
        done->wait();
        done->deleteLater();
        if (session == m_sessions && m_controller.isLocked()) {
            handle(*answer);
        }
        emit answered();
    });
    m_worker->start();
}

void LockEmergency::handle(const Answer& answer)
{
    LockModel& model = m_controller.model();
    const QDateTime now = m_clock.now();
    model.setCode(QString());
    if (!answer.right) {
        // Bounded, so that a count read from a torn file cannot overflow.
        const qint64 failures = std::min(codeFailures(), std::numeric_limits<qint64>::max() - 1) + 1;
        const std::chrono::seconds wait = waitAfter(failures);
        keep(failuresKey, failures);
        keep(blockedUntilKey, now.addSecs(wait.count()));
        m_wait = Wait{m_preferences.value(QLatin1String(blockedUntilKey)), m_clock.sinceBoot() + wait};
        model.setMessage(tr("Code incorrect."));
        return;
    }
    // The wait already lies in the past; only the count starts over.
    keep(failuresKey, qint64{0});
    if (answer.upgrade) {
        Config config = m_store.config();
        config.emergencyCodeHash = answer.upgrade->hash;
        config.emergencySalt = answer.upgrade->salt;
        (void)m_store.update(config);  // the old hash still opens; a failed save is the store's own flag
    }
    // The pass is spent before the session ends, whatever the ending does.
    AppState state = m_store.state();
    state.emergencyUses.push_back(now);
    (void)m_store.update(state);
    (void)m_store.logEmergency(now);
    m_controller.unlock(LockController::Outcome::emergency);
}
