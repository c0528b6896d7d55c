#pragma once

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include "app/services/publish/OutboundCall.h"

class Store;

/// The language-model API: the weekly review written from the journal, and the key check that lists the
/// models the key may use.
class WeeklyReview : public QObject
{
    Q_OBJECT

public:
    /// The text to show and whether it is a review.
    struct Answer
    {
        QString text;
        bool success = false;

        bool operator==(const Answer&) const = default;
    };

    /// The language-model API's address, fixed in the application; the composition root passes it as the
    /// link's origin.
    static constexpr char apiOrigin[] = "https://api.anthropic.com";

    /// `link.origin` is the language-model API's.
    WeeklyReview(Store& store, OutboundLink link, QObject* parent = nullptr);

    /// The request body: compact JSON with the model, the token allowance, the instruction and the journal.
    static QByteArray body(const QString& journal, const QString& model);

    /// What a reply (or its absence) gives to show.
    static Answer answer(const HttpReply& reply);

    /// The model identifiers of a listing, in reply order; nothing when the body is not JSON.
    static std::optional<QStringList> modelIDs(const QByteArray& body);

    /// Sends the journal for a review and calls `done` once, later.
    void review(const QString& journal,
                const QString& key,
                const QString& model,
                std::function<void(const Answer&)> done);

    /// Checks the stored key by listing its models: publishes them in the store and records the outcome,
    /// unless the key changed meanwhile. Checks may overlap.
    void checkKey();

private:
    void recordCheck(bool success, const QString& code);

    Store& m_store;
    OutboundLink m_link;
};
