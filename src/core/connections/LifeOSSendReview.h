#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/connections/LifeOSItem.h"

struct AppState;
struct Config;

/// The frozen choice behind a resend confirmation: exactly these pending LifeOS requests, for this
/// destination and this key. Nothing is sent from it once any of them changed.
struct LifeOSSendReview
{
    /// New for every review.
    QUuid id = QUuid::createUuid();
    QString destinationID;
    /// Copies of the chosen pending requests, in pending order.
    std::vector<LifeOSItem> items;
    /// Fingerprint of the LifeOS key when the review was made.
    QString keyFingerprint;

    bool operator==(const LifeOSSendReview&) const = default;

    /// The review of the selected pending requests; nothing unless LifeOS is enabled with a key and a
    /// destination, every selected id is still pending and every chosen request was queued for that
    /// destination.
    static std::optional<LifeOSSendReview>
    make(const std::set<QUuid>& selectedIDs, const Config& config, const AppState& state);

    /// True while LifeOS is enabled with the same destination and key, and the chosen requests are still
    /// pending exactly as they were.
    bool isCurrent(const Config& config, const AppState& state) const;

    std::set<QUuid> selectedIDs() const;
    /// The distinct days of the items, ascending.
    QStringList days() const;
};
