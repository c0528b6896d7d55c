/*
 * Splits the outlets of a session between two owners: publishing, the LifeOS flush and the day
 * line go to the services given here, and the rest is forwarded unchanged to `m_others`. Nothing
 * is stored or checked on the way, so results, failures and the timing of callbacks are those of
 * the object behind each call.
 */
#include "app/services/publish/PublishingOutlets.h"

#include "app/services/lifeos/LifeOSDayReader.h"
#include "app/services/lifeos/LifeOSFlush.h"
#include "app/services/publish/RitualPublisher.h"

// `m_others` is bound once to either the given outlets or the member `m_none`, so no forwarding
// method needs a null check. `m_none` must stay declared before `m_others`, because members are
// built in that order.
PublishingOutlets::PublishingOutlets(RitualPublisher& publisher,
                                     LifeOSFlush& lifeOS,
                                     LifeOSDayReader& reader,
                                     SessionOutlets* others)
    : m_publisher(publisher)
    , m_lifeOS(lifeOS)
    , m_reader(reader)
    , m_others(others ? *others : m_none)
{}

std::optional<QStringList> PublishingOutlets::prepareDeliveries(const RitualResult& result,
                                                                const QString& folderID,
                                                                const QString& occurrenceID,
                                                                const QString& day)
{
    // A null result, which `LocalOutlets` uses for failed preparation, reaches the caller as it
    // is.
    return m_others.prepareDeliveries(result, folderID, occurrenceID, day);
}

void PublishingOutlets::reportUnprepared(const QString& message)
{
    m_others.reportUnprepared(message);
}

void PublishingOutlets::flushDeliveries(const QStringList& ids)
{
    m_others.flushDeliveries(ids);
}

void PublishingOutlets::publish(const RitualResult& result, const Config& config)
{
    m_publisher.publish(result, config);
}

void PublishingOutlets::notifyPartner(const Config& config, int remaining)
{
    m_others.notifyPartner(config, remaining);
}

void PublishingOutlets::backup()
{
    m_others.backup();
}

void PublishingOutlets::appendToNotes(const RitualResult& result)
{
    m_others.appendToNotes(result);
}

void PublishingOutlets::flushLifeOS()
{
    m_lifeOS.flush();
}

void PublishingOutlets::fetchDayLine(const HttpRequest& request, std::function<void(const QByteArray&)> done)
{
    m_reader.fetch(request, std::move(done));
}
