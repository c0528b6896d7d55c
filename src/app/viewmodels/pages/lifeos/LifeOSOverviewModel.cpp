/*
 * Reads one day of LifeOS on request and keeps the result for as long as the settings it was read
 * with hold. A reading passes from the availability check to the context's hook, whose answer is
 * kept and logged only if the stored key is unchanged and LifeOS is still enabled. A change of key
 * or a switch-off drops the overview at once. The flagged requests are worked out on each call
 * from the overview and the store's sent items.
 */
#include "app/viewmodels/pages/lifeos/LifeOSOverviewModel.h"

#include "app/viewmodels/pages/lifeos/LifeOSRows.h"
#include "app/viewmodels/shared/PageContext.h"
#include "core/policy/DayClock.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

LifeOSOverviewModel::LifeOSOverviewModel(PageContext& context, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_key(context.store.config().lifeOSKey)
    , m_enabled(context.store.config().lifeOSEnabled)
{
    connect(&context.store, &Store::configChanged, this, &LifeOSOverviewModel::configChanged);
    connect(&context.store, &Store::stateChanged, this, &LifeOSOverviewModel::changed);
    connect(&context.store, &Store::credentialErrorChanged, this, &LifeOSOverviewModel::changed);
}

void LifeOSOverviewModel::configChanged()
{
    const Config& config = m_context.store.config();
    const bool keyChanged = config.lifeOSKey != m_key;
    // Only the passage from on to off counts: switching on, or changing another setting, leaves
    // the overview in place.
    const bool switchedOff = m_enabled && !config.lifeOSEnabled;
    m_key = config.lifeOSKey;
    m_enabled = config.lifeOSEnabled;
    if (keyChanged || switchedOff) {
        clear();
    }
    emit changed();
}

void LifeOSOverviewModel::clear()
{
    // The loading flag is left alone, since a reading still under way lowers it itself when its
    // answer comes.
    m_overview.reset();
    m_failed = false;
}

bool LifeOSOverviewModel::canRead() const
{
    const Config& config = m_context.store.config();
    // The last term tests that the context has a reading hook at all, which lets the reading call
    // it without another check.
    return !m_loading && config.lifeOSEnabled && !config.lifeOSKey.isEmpty()
           && !m_context.store.credentialError() && m_context.readLifeOSDay;
}

QString LifeOSOverviewModel::dayToRead() const
{
    const Config& config = m_context.store.config();
    return DayClock::dayKey(m_context.now(),
                            DayClock::resetField(config.resetHour, 24),
                            DayClock::resetField(config.resetMinute, 60),
                            m_context.calendar());
}

void LifeOSOverviewModel::read()
{
    if (!canRead()) {
        return;
    }
    // Raised before the signal and the call, so that a second press finds the reading refused
    // until the first has answered.
    m_loading = true;
    clear();
    emit changed();
    // The key as stored, untrimmed: the result is kept only while it is still the stored one.
    const QString key = m_context.store.config().lifeOSKey;
    m_context.readLifeOSDay(
        dayToRead(), key, this, [this, key](std::optional<LifeOSOverview> overview, bool transport) {
            Store& store = m_context.store;
            if (store.config().lifeOSKey == key && store.config().lifeOSEnabled) {
                if (overview) {
                    // Taken out before the move below, which leaves the local overview unfit to be
                    // read.
                    const bool complete = overview->complete;
                    m_overview = std::move(overview);
                    [[maybe_unused]] const bool logged = store.recordConnection(
                        ConnectionKind::lifeos, u"read"_s, complete, complete ? u"ok"_s : u"partial"_s);
                } else {
                    // No overview means a failed reading; the transport flag only chooses the
                    // logged reason, network or invalid response.
                    m_failed = true;
                    [[maybe_unused]] const bool logged =
                        store.recordConnection(ConnectionKind::lifeos,
                                               u"read"_s,
                                               false,
                                               transport ? u"network"_s : u"invalid-response"_s);
                }
            }
            // Outside the check above, so that an answer dropped for a changed key still allows a
            // new reading.
            m_loading = false;
            emit changed();
        });
}

std::vector<LifeOSItem> LifeOSOverviewModel::flagged() const
{
    std::vector<LifeOSItem> items;
    if (!m_overview) {
        return items;
    }
    for (const LifeOSItem& item : m_context.store.state().lifeOSSent) {
        // With an overview of the 5th, a sent item of the 4th is passed over, and so is an
        // intention of the 5th; another item of the 5th is listed only if the overview differs
        // from it.
        if (item.day == m_overview->day && item.kind != u"intention"_s && m_overview->differs(item)) {
            items.push_back(item);
        }
    }
    return items;
}

QString LifeOSOverviewModel::flaggedText(const LifeOSItem& item)
{
    return item.title + u" · "_s
           + tr("Différent ou absent de l’aperçu actuel. Vérifie dans LifeOS avant de renvoyer.");
}

std::optional<QUrl> LifeOSOverviewModel::plannerURL() const
{
    return m_overview ? LifeOSStatus::plannerDay(m_overview->day) : std::nullopt;
}

QString LifeOSOverviewModel::taskSymbol(const LifeOSOverview::TaskItem& task)
{
    return task.status == u"done"_s ? u"checkmark.circle"_s : u"circle"_s;
}
