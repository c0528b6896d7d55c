#include "app/lock/NightPauses.h"

#include <algorithm>

#include <QLocale>

#include "app/lock/LockController.h"
#include "core/policy/BlockPauses.h"
#include "core/policy/Blocks.h"
#include "core/store/Store.h"
#include "core/text/Graphemes.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"
#include "platform/NotificationPoster.h"

using namespace std::chrono_literals;

namespace {

/// Timers do not run while the machine sleeps: the relock wait is cut into steps this long, each of which
/// looks at the clocks again, so a pause that ended during sleep relocks soon after waking.
constexpr std::chrono::milliseconds relockStep = 5s;

}  // namespace

NightPauses::NightPauses(Services services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_relockTimer(services.clock.makeTimer(this))
{
    connect(m_relockTimer.get(), &Timer::fired, this, &NightPauses::relockIfDue);
}

NightPauses::~NightPauses() = default;

void NightPauses::requestPause()
{
    LockController& lock = m_services.lock;
    LockModel& model = lock.model();
    // The model keeps its last values after a session: a late press must not pause a block that is over.
    if (!lock.isLocked() || !model.blockEnd()) {
        return;
    }
    if (model.isTest()) {
        lock.unlock(LockController::Outcome::none);
        return;
    }
    switch (model.blockDifficulty()) {
    case BlockDifficulty::souple:
        startPause();
        return;
    case BlockDifficulty::stricte:
        if (Graphemes::count(model.pauseReason().trimmed()) < Blocks::minReasonLength) {
            model.setMessage(Blocks::message(PauseError::reasonTooShort));
            return;
        }
        model.setMessage(std::nullopt);
        model.setPauseCountdownEnd(m_services.clock.now().addSecs(Blocks::pauseDelaySeconds));
        return;
    case BlockDifficulty::sansissue:
        return;
    }
}

void NightPauses::startPause()
{
    LockController& lock = m_services.lock;
    LockModel& model = lock.model();
    if (!lock.isLocked()) {
        return;
    }
    if (model.isTest()) {
        lock.unlock(LockController::Outcome::none);
        return;
    }
    Store& store = m_services.store;
    const QDateTime now = m_services.clock.now();
    const Calendar calendar(m_services.homeZone);
    const Result<AppState, PauseError> paused =
        Blocks::startPause(model.pauseReason(), now, store.config(), store.state(), calendar);
    model.setPauseCountdownEnd(std::nullopt);
    if (!paused) {
        model.setMessage(Blocks::message(paused.error()));
        return;
    }

    // The pause is kept before the lock lifts; a failed write is the store's own flag to show.
    (void)store.update(*paused);
    const std::vector<NightPause>& pauses = paused->nightPauses;
    const QString reason =
        pauses.empty() || pauses.back().reason.isEmpty() ? QStringLiteral("—") : pauses.back().reason;
    const QString time = QLocale().toString(calendar.timeOf(now), QLocale::ShortFormat);
    (void)store.appendJournal(tr("Pause de nuit"), tr("Pause de 15 min à %1 : %2").arg(time, reason), now);

    m_relockAt = paused->blockPauseUntil.value_or(now.addSecs(qint64{Blocks::pauseMinutes} * 60));
    m_services.notifier.post(warningIdentifier,
                             tr("L'ordinateur se reverrouille dans 1 minute"),
                             tr("Enregistre ce que tu fais : la pause de nuit se termine."),
                             m_relockAt.addSecs(-Blocks::relockWarningSeconds));
    armRelock();

    model.setAskingPause(false);
    lock.unlock(LockController::Outcome::none);
}

std::optional<QDateTime> NightPauses::relockAt() const
{
    if (!m_relockTimer->isActive()) {
        return std::nullopt;
    }
    return m_relockAt;
}

void NightPauses::armRelock()
{
    // A second after the pause's end, so that the block is surely active again when the check runs.
    const qint64 wait = std::max<qint64>(m_services.clock.now().msecsTo(m_relockAt) + 1000, 1000);
    m_relockAt = m_services.clock.now().addMSecs(wait);
    m_relockBootDue = m_services.clock.sinceBoot() + std::chrono::milliseconds(wait);
    m_relockTimer->start(std::min(std::chrono::milliseconds(wait), relockStep), Timer::Mode::once);
}

void NightPauses::relockIfDue()
{
    Clock& clock = m_services.clock;
    const std::chrono::milliseconds left = m_relockBootDue - clock.sinceBoot();
    if (left > 0ms && clock.now() < m_relockAt) {
        m_relockTimer->start(std::min(left, relockStep), Timer::Mode::once);
        return;
    }
    // Raises the block again when it is still active; a block that ended meanwhile stays down.
    m_services.lock.checkAndLock();
}
