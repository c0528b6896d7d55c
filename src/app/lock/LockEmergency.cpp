#include "app/lock/LockEmergency.h"

#include "app/lock/LockController.h"
#include "core/policy/EmergencyInputs.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"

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
    , m_backoff(clock, preferences)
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
    if (m_backoff.isBlocked()) {
        // A kept code would take the next typing after it, and even the right code would then fail.
        model.setCode(QString());
        model.setMessage(CodeBackoff::waitText());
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
        m_backoff.recordFailure();
        model.setMessage(tr("Code incorrect."));
        return;
    }
    m_backoff.recordSuccess();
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
