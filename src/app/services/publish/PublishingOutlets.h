#pragma once

#include "app/lock/LockServices.h"

class LifeOSDayReader;
class LifeOSFlush;
class RitualPublisher;

/// What a finished session hands to the daily note, the webhook and LifeOS. Every other outlet (task
/// deliveries, notes, backup, partner) is passed on to `others`, so that the owner composes both into the
/// one set of outlets the lock session takes.
class PublishingOutlets final : public SessionOutlets
{
public:
    /// `others` may be null: those outlets then do nothing. Every argument must outlive this object.
    PublishingOutlets(RitualPublisher& publisher,
                      LifeOSFlush& lifeOS,
                      LifeOSDayReader& reader,
                      SessionOutlets* others = nullptr);

    std::optional<QStringList> prepareDeliveries(const RitualResult& result,
                                                 const QString& folderID,
                                                 const QString& occurrenceID,
                                                 const QString& day) override;
    void reportUnprepared(const QString& message) override;
    void flushDeliveries(const QStringList& ids) override;
    void publish(const RitualResult& result, const Config& config) override;
    void notifyPartner(const Config& config, int remaining) override;
    void backup() override;
    void appendToNotes(const RitualResult& result) override;
    void flushLifeOS() override;
    void fetchDayLine(const HttpRequest& request, std::function<void(const QByteArray&)> done) override;

private:
    RitualPublisher& m_publisher;
    LifeOSFlush& m_lifeOS;
    LifeOSDayReader& m_reader;
    SessionOutlets m_none;
    SessionOutlets& m_others;
};
