/*
 * Empties the queue of pending items as a chain of requests, each started by the reply to the one
 * before. `flush` fixes the account and the selection, `nextDay` works through the planner days,
 * `nextTask` through the tasks, and `finish` ends every path. The members describing the flush are
 * shared by all these steps, so the busy flag must stay set from the first step to the last. Items
 * are looked up in the store again at each step, since replies and the user can change it
 * meanwhile.
 */
#include "app/services/lifeos/LifeOSFlush.h"

#include <algorithm>

#include "core/connections/LifeOSOutbox.h"
#include "core/connections/LifeOSReceipt.h"
#include "core/connections/LifeOSTasks.h"
#include "core/store/Store.h"
#include "platform/Clock.h"

namespace {

// Tasks are sent one by one; an item of any other kind is grouped into its day's planner request.
const QString taskKind = QStringLiteral("tache");
const QString planningKind = QStringLiteral("planning");
const QString intentionKind = QStringLiteral("intention");
const QString lifeosSendOperation = QStringLiteral("send");

}  // namespace

LifeOSFlush::LifeOSFlush(Store& store, OutboundLink link, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_link(std::move(link))
{}

void LifeOSFlush::flush(const std::optional<std::set<QUuid>>& selectedIDs)
{
    // Must come before anything else: the members set below belong to the flush already running.
    if (m_flushing) {
        return;
    }
    // Set before the checks because `finish` is the common way out. A flush refused at once still
    // signals busy and then idle.
    setFlushing(true);
    const Config config = m_store.config();
    m_key = config.lifeOSKey.trimmed();
    // A key that would split the request cannot be sent at all: as good as none.
    if (m_store.credentialError() || m_store.stateWriteFailed() || !config.lifeOSEnabled
        || !OutboundCall::sendableKey(m_key)) {
        finish();
        return;
    }
    m_destinationID = config.lifeOSDestinationID;
    m_selectedIDs = selectedIDs;
    // The set keeps each day once and sorts them as text: items for "2025-03-04", "2025-03-03" and
    // "2025-03-04" give two requests, the 3rd first.
    std::set<QString> days;
    for (const LifeOSItem& item : m_store.state().lifeOSPending) {
        if (item.kind != taskKind && chosen(item)) {
            days.insert(item.day);
        }
    }
    m_days.assign(days.begin(), days.end());
    nextDay();
}

bool LifeOSFlush::chosen(const LifeOSItem& item) const
{
    if (m_selectedIDs && !m_selectedIDs->contains(item.id)) {
        return false;
    }
    return LifeOSOutbox::eligible(item, m_destinationID);
}

// Reads the settings afresh and compares them with what `flush` kept. Both keys are trimmed, so
// added spaces do not count as a change. It is asked before sending and again when the reply
// comes, as the settings may be edited while a request is out.
bool LifeOSFlush::accountUnchanged() const
{
    const Config config = m_store.config();
    return !m_store.credentialError() && config.lifeOSEnabled && config.lifeOSKey.trimmed() == m_key
           && config.lifeOSDestinationID == m_destinationID;
}

HttpRequest LifeOSFlush::request(const char* path, const QByteArray& body) const
{
    HttpRequest request;
    request.method = HttpRequest::Method::post;
    request.path = QString::fromLatin1(path);
    request.timeoutSeconds = 15;
    request.headers = {{"Content-Type", "application/json"},
                       {"User-Agent", "Zelmar/1.0"},
                       {"Authorization", "Bearer " + m_key.toUtf8()}};
    request.body = body;
    return request;
}

// Sorts a reply into success with a body, or an error text with a log code: 403 gives "refused",
// 503 "service-unavailable", 404 "invalid-response". On success the code stays empty, because only
// the body can tell whether the items were really taken.
LifeOSFlush::Reading LifeOSFlush::read(const HttpReply& reply)
{
    Reading reading;
    if (!reply) {
        reading.error = tr("pas de réseau");
        reading.code = QStringLiteral("network");
        return reading;
    }
    const int status = reply->status;
    if (status >= 200 && status <= 299) {
        reading.success = true;
        reading.body = reply->body;
        return reading;
    }
    reading.error = LifeOSOutbox::explain(status);
    if (status == 401 || status == 403) {
        reading.code = QStringLiteral("refused");
    } else if (status == 429) {
        reading.code = QStringLiteral("rate-limit");
    } else if (status >= 500 && status <= 599) {
        reading.code = QStringLiteral("service-unavailable");
    } else {
        reading.code = QStringLiteral("invalid-response");
    }
    return reading;
}

void LifeOSFlush::nextDay()
{
    if (m_days.empty()) {
        // The tasks as the planner days left them, in stored order.
        m_tasks.clear();
        for (const LifeOSItem& item : m_store.state().lifeOSPending) {
            if (item.kind == taskKind && chosen(item)) {
                m_tasks.push_back(item.id);
            }
        }
        nextTask();
        return;
    }
    // Copied before the pop, which destroys the element a reference would point to.
    const QString day = m_days.front();
    m_days.pop_front();
    sendPlannerDay(day, [this](bool goOn) {
        if (goOn) {
            nextDay();
        } else {
            finish();
        }
    });
}

void LifeOSFlush::sendPlannerDay(const QString& day, std::function<void(bool)> done)
{
    if (m_store.stateWriteFailed() || !accountUnchanged()) {
        done(false);
        return;
    }
    // Collected now rather than in `flush`, so items removed since then are left out. The copies
    // also fix which items the reply is about: one queued for the same day while the request is
    // out is not marked by it.
    std::vector<LifeOSItem> items;
    for (const LifeOSItem& item : m_store.state().lifeOSPending) {
        if (item.day == day && item.kind != taskKind && chosen(item)) {
            items.push_back(item);
        }
    }
    if (items.empty()) {
        // Nothing left for this day is no failure, so the flush goes on.
        done(true);
        return;
    }
    QStringList priorities;
    std::optional<QString> intention;
    // Priorities keep their stored order. Of several intentions only the first goes into the body,
    // but each item still gets its own outcome from the reply.
    for (const LifeOSItem& item : items) {
        if (item.kind == planningKind) {
            priorities.append(item.title);
        } else if (item.kind == intentionKind && !intention) {
            intention = item.title;
        }
    }
    const HttpRequest planner =
        request(LifeOSTasks::plannerEndpoint, LifeOSTasks::plannerBody(day, intention, priorities));
    OutboundCall::send(
        m_link, m_link.origin, planner, this, [this, items, done = std::move(done)](HttpReply reply) {
            const Reading reading = read(reply);
            // A reply obtained with an account that has left the settings neither confirms nor fails.
            if (!accountUnchanged()) {
                done(false);
                return;
            }
            // Starts from the state as it is now, not as it was at sending, so changes made during
            // the wait survive. The loop carries this copy from item to item and it is stored
            // once.
            AppState state = m_store.state();
            const QDateTime now = m_link.clock->now();
            for (const LifeOSItem& item : items) {
                // Judged per item: one 2xx body can confirm some items and not others.
                LifeOSReceipt::Outcome outcome;
                if (reading.success) {
                    outcome = LifeOSReceipt::outcome(reading.body, item);
                } else {
                    outcome.error = reading.error;
                }
                state = LifeOSOutbox::record(item.id, outcome.error, now, std::move(state), outcome.receipt);
            }
            (void)m_store.update(state);  // a failed write is the store's own flag to show
            // An item counts as sent when its id is no longer pending after `record`. If one of
            // three remains after a 200 reply, the log gets "invalid-response" and the flush
            // stops.
            const bool allSent = std::none_of(items.begin(), items.end(), [&](const LifeOSItem& item) {
                return std::any_of(state.lifeOSPending.begin(),
                                   state.lifeOSPending.end(),
                                   [&](const LifeOSItem& pending) { return pending.id == item.id; });
            });
            const QString code = allSent
                                     ? QStringLiteral("ok")
                                     : (reading.success ? QStringLiteral("invalid-response") : reading.code);
            (void)m_store.recordConnection(ConnectionKind::lifeos, lifeosSendOperation, allSent, code);
            done(reading.success && allSent);
        });
}

// Sends at most one task per call; the loop only skips ids that are no longer pending. The reply
// handler calls it again for the next one.
void LifeOSFlush::nextTask()
{
    while (!m_tasks.empty()) {
        const QUuid id = m_tasks.front();
        m_tasks.pop_front();
        const auto& pending = m_store.state().lifeOSPending;
        const auto found = std::find_if(
            pending.begin(), pending.end(), [&](const LifeOSItem& item) { return item.id == id; });
        if (found == pending.end()) {
            continue;
        }
        if (!accountUnchanged()) {
            finish();
            return;
        }
        // A copy, because the pending list may have changed by the time the reply handler needs
        // the item.
        const LifeOSItem item = *found;
        HttpRequest task = request(LifeOSTasks::endpoint, LifeOSTasks::body(item.title, item.day));
        // Taken from the item's own id, so a later retry carries the same value and a service
        // honouring this header can recognise the repeat.
        task.headers.emplace_back("Idempotency-Key",
                                  item.id.toString(QUuid::WithoutBraces).toUpper().toLatin1());
        OutboundCall::send(m_link, m_link.origin, task, this, [this, item](HttpReply reply) {
            const Reading reading = read(reply);
            if (!accountUnchanged()) {
                finish();
                return;
            }
            LifeOSReceipt::Outcome outcome;
            if (reading.success) {
                outcome = LifeOSReceipt::taskOutcome(reading.body, item);
            } else {
                outcome.error = reading.error;
            }
            (void)m_store.update(LifeOSOutbox::record(
                item.id, outcome.error, m_link.clock->now(), m_store.state(), outcome.receipt));
            // An error can be set even on a 2xx reply, when the body does not confirm the task.
            // The item's outcome is stored before the flush ends.
            if (outcome.error) {
                const QString code = reading.success ? QStringLiteral("invalid-response") : reading.code;
                (void)m_store.recordConnection(ConnectionKind::lifeos, lifeosSendOperation, false, code);
                finish();
                return;
            }
            (void)m_store.recordConnection(
                ConnectionKind::lifeos, lifeosSendOperation, true, QStringLiteral("ok"));
            nextTask();
        });
        return;
    }
    finish();
}

// The queues are cleared before the flag drops: a listener of `flushingChanged` may start a new
// flush right away, and clearing afterwards would wipe its work.
void LifeOSFlush::finish()
{
    m_days.clear();
    m_tasks.clear();
    m_selectedIDs.reset();
    setFlushing(false);
}

void LifeOSFlush::setFlushing(bool flushing)
{
    // Signals real changes only, and after the assignment, so listeners read the new value.
    if (m_flushing != flushing) {
        m_flushing = flushing;
        emit flushingChanged();
    }
}
