#pragma once

#include <optional>

#include "core/connections/ConnectionLog.h"

/// The recovery states the recovery section puts into words.
namespace RecoverySummary {

/// The local recovery record.
enum class Local
{
    pending,
    readable,
    absent,
    unreadable,
};

/// The last cloud backup check.
enum class Cloud
{
    unverified,
    verifiedHere,
    retry,
};

Local local(bool pending, bool exists, bool readable);

/// `record`: the newest cloud backup record of the connection log, if any.
Cloud cloud(const std::optional<ConnectionRecord>& record);

}  // namespace RecoverySummary
