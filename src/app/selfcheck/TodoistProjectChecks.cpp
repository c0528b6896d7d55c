#include <algorithm>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/selfcheck/TaskFixtures.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using ProjectReply = ReliabilityNetwork::Reply;

// Keeps the listing's order, so comparing the result also checks the order across pages.
QStringList projectIDs(const TodoistProjectListing& listing)
{
    QStringList ids;
    for (const TodoistProjectChoice& choice : listing.projects) {
        ids.push_back(choice.id);
    }
    return ids;
}

/// The listing only ever reads.
bool onlyReads(const std::vector<ReliabilityNetwork::Recorded>& recorded)
{
    // True for an empty list as well, so it does not prove that a request was made.
    return std::all_of(recorded.begin(), recorded.end(), [](const ReliabilityNetwork::Recorded& request) {
        return request.method == "GET";
    });
}

}  // namespace

void CheckGroups::todoistProjects(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    TaskFixtures& tasks = run.tasks();

    // Two pages; a personal project stays, an archived one goes.
    network.setResponses({
        {u"/api/v1/projects?limit=200"_s,
         ProjectReply::withStatus(
             200,
             R"({"results":[{"id":"personal","name":"Personal","can_assign_tasks":false},)"
             R"({"id":"archived","name":"Old","is_archived":true}],"next_cursor":"next-page"})")},
        {u"/api/v1/projects?limit=200&cursor=next-page"_s,
         ProjectReply::withStatus(200,
                                  R"({"results":[{"id":"second","name":"Second"}],"next_cursor":null})")},
    });
    network.clearRecorded();
    std::optional<TodoistProjectListing> listing = tasks.projects();
    std::vector<ReliabilityNetwork::Recorded> recorded = network.recorded();
    // Two requests show that the cursor was followed; "archived" must be missing while the ids of
    // both pages are joined.
    run.set(u"todoist_projects_read_pagination_and_personal_projects"_s,
            listing && projectIDs(*listing) == QStringList{u"personal"_s, u"second"_s} && !listing->partial
                && recorded.size() == 2 && onlyReads(recorded));

    // Removes the two scripted pages, so the refusal set next is the reply left for the listing.
    network.setResponses({});
    network.setReply(ProjectReply::withStatus(401));
    network.clearRecorded();
    listing = tasks.projects();
    // The listing itself must arrive, empty and with a notice; no answer at all fails the check.
    run.set(u"todoist_projects_denied_never_confirmed"_s,
            listing && listing->projects.empty() && !listing->notice.isEmpty()
                && onlyReads(network.recorded()));

    // Every page names the same next one: the listing ends as partial instead of going round.
    network.setReply(ProjectReply::withStatus(200, R"({"results":[],"next_cursor":"repeated"})"));
    network.clearRecorded();
    listing = tasks.projects();
    // The first request has no cursor and is given "repeated"; the second, sent with it, is given
    // "repeated" again, so the listing must stop after two.
    run.set(u"todoist_projects_cursor_loop_stops_as_partial"_s,
            listing && listing->partial && network.recorded().size() == 2);
}
