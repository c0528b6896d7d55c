/*
 * Freezes the pending requests a user picked for resending and later tells whether that choice
 * still holds. Making a review copies the picked requests out of the state, along with the
 * destination and a fingerprint of the key. The later check runs the same lookup on the current
 * state and compares the results, so it has to be repeated just before the review is acted on.
 */
#include "core/connections/LifeOSSendReview.h"

#include <algorithm>

#include "core/connections/LifeOSConnection.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"

namespace {

// Ids that are no longer pending are simply absent from the result, so the caller has to compare
// sizes to notice them.
std::vector<LifeOSItem> chosen(const std::set<QUuid>& ids, const AppState& state)
{
    std::vector<LifeOSItem> items;
    std::copy_if(state.lifeOSPending.begin(),
                 state.lifeOSPending.end(),
                 std::back_inserter(items),
                 [&](const LifeOSItem& item) { return ids.contains(item.id); });
    return items;
}

}  // namespace

std::optional<LifeOSSendReview>
LifeOSSendReview::make(const std::set<QUuid>& selectedIDs, const Config& config, const AppState& state)
{
    if (!config.lifeOSEnabled || config.lifeOSKey.isEmpty() || !config.lifeOSDestinationID
        || selectedIDs.empty()) {
        return std::nullopt;
    }
    std::vector<LifeOSItem> items = chosen(selectedIDs, state);
    // Three ids picked with one already gone gives 2 against 3: the whole review is refused, not
    // shortened.
    if (items.size() != selectedIDs.size()) {
        return std::nullopt;
    }
    const QString& destination = *config.lifeOSDestinationID;
    if (destination.isEmpty() || !std::all_of(items.begin(), items.end(), [&](const LifeOSItem& item) {
            return item.destinationID == destination;
        })) {
        return std::nullopt;
    }
    LifeOSSendReview review;
    review.destinationID = destination;
    review.items = std::move(items);
    review.keyFingerprint = LifeOSConnection::fingerprint(config.lifeOSKey);
    return review;
}

bool LifeOSSendReview::isCurrent(const Config& config, const AppState& state) const
{
    // The vectors are compared in order and field by field, so an edited, removed or reordered
    // request ends the review.
    return config.lifeOSEnabled && config.lifeOSDestinationID && *config.lifeOSDestinationID == destinationID
           && !keyFingerprint.isEmpty() && keyFingerprint == LifeOSConnection::fingerprint(config.lifeOSKey)
           && chosen(selectedIDs(), state) == items;
}

std::set<QUuid> LifeOSSendReview::selectedIDs() const
{
    std::set<QUuid> ids;
    for (const LifeOSItem& item : items) {
        ids.insert(item.id);
    }
    return ids;
}

QStringList LifeOSSendReview::days() const
{
    // The set drops repeats and sorts as text, which for year-first day keys is also date order.
    std::set<QString> distinct;
    for (const LifeOSItem& item : items) {
        distinct.insert(item.day);
    }
    return QStringList(distinct.begin(), distinct.end());
}
