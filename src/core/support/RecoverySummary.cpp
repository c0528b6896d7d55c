/*
 * Reduces facts the caller has already gathered to one state each: pending outranks existence,
 * readability counts only for an existing record, and no record means unverified.
 */
#include "core/support/RecoverySummary.h"

namespace RecoverySummary {

Local local(bool pending, bool exists, bool readable)
{
    if (pending) {
        return Local::pending;
    }
    if (exists) {
        return readable ? Local::readable : Local::unreadable;
    }
    return Local::absent;
}

Cloud cloud(const std::optional<ConnectionRecord>& record)
{
    if (!record) {
        return Cloud::unverified;
    }
    return record->outcome == ConnectionRecord::Outcome::failure ? Cloud::retry : Cloud::verifiedHere;
}

}  // namespace RecoverySummary
