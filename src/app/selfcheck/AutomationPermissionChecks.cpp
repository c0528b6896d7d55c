/*
 * Checks two things about automation: the code and success flag that a system status turns into,
 * and the applications that a connection kind lists as its targets. Both come in as function
 * pointers, so the same assertions can run against another table, while the group's own entry
 * passes those of LocalDeliveries. Outcomes go into the run by name; the store and the network are
 * not touched.
 */
#include <algorithm>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/services/local/LocalDeliveries.h"

using namespace Qt::Literals::StringLiterals;

void CheckGroups::automationPermission(CheckRun& run)
{
    automationPermissionOf(run, &LocalDeliveries::permission, &LocalDeliveries::bundleIDs);
}

void CheckGroups::automationPermissionOf(CheckRun& run,
                                         LocalDeliveries::Permission (*permission)(int),
                                         QStringList (*targets)(ConnectionKind))
{
    struct StatusRow
    {
        const char* name;
        int status;
        const char* code;
    };

    // Only 0 is a consent; an unlisted status is "unavailable", not a refusal.
    for (const StatusRow& row : {StatusRow{"allowed", 0, "ok"},
                                 StatusRow{"denied", -1743, "permission"},
                                 StatusRow{"consent", -1744, "consent-required"},
                                 StatusRow{"closed", -600, "app-closed"},
                                 StatusRow{"unknown", -50, "automation-unavailable"}}) {
        // The row's name completes the result's name: -1743 is recorded as apple_permission_denied
        // and passes only with the code "permission" and success false.
        const LocalDeliveries::Permission result = permission(row.status);
        run.set(u"apple_permission_"_s + QString::fromLatin1(row.name),
                result.code == QLatin1String(row.code) && result.success == (row.status == 0));
    }

    // Consent is asked only of the applications the notes and the partner's message drive.
    const bool othersHaveNone =
        std::all_of(ConnectionKinds::all.begin(), ConnectionKinds::all.end(), [targets](ConnectionKind kind) {
            return kind == ConnectionKind::notes || kind == ConnectionKind::partner
                   || targets(kind).isEmpty();
        });
    // The notes list must match exactly, while the partner's list may hold more than the
    // identifier looked for.
    run.set(u"apple_permission_targets_only_notes_and_messages"_s,
            targets(ConnectionKind::notes) == QStringList{u"com.apple.Notes"_s}
                && targets(ConnectionKind::partner).contains(u"com.apple.MobileSMS"_s) && othersHaveNone);
}
