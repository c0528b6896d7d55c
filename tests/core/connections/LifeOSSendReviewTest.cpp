/*
 * Checks how a selection of pending LifeOS items is frozen before sending and when it goes stale.
 * make takes the chosen ids with the Config and AppState, and returns nothing unless the whole
 * selection can go to the configured destination. The result keeps the items, the destination and
 * a fingerprint of the key, which isCurrent later compares with the settings and pending list it
 * is given.
 */
#include "core/connections/LifeOSSendReview.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/connections/LifeOSConnection.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace {

// Sets no id, so the tests rely on LifeOSItem giving each item its own; equal ids would collapse
// in the set that ids builds.
LifeOSItem pending(const QString& title, const QString& day, std::optional<QString> destination = u"D1"_s)
{
    LifeOSItem item;
    item.title = title;
    item.day = day;
    item.destinationID = std::move(destination);
    return item;
}

struct SendReviewFixture
{
    Config config;
    AppState state;

    SendReviewFixture()
    {
        config.lifeOSEnabled = true;
        config.lifeOSKey = u"los_key"_s;
        config.lifeOSDestinationID = u"D1"_s;
        // Positions 0 to 2 go to the configured D1, 3 to another destination and 4 to none. B has
        // the earliest day but comes second, which keeps pending order and day order apart.
        state.lifeOSPending = {pending(u"A"_s, u"2024-06-03"_s),
                               pending(u"B"_s, u"2024-06-01"_s),
                               pending(u"C"_s, u"2024-06-03"_s),
                               pending(u"Ailleurs"_s, u"2024-06-03"_s, u"D0"_s),
                               pending(u"Nulle part"_s, u"2024-06-03"_s, std::nullopt)};
    }

    // Positions refer to the list as it is at the call and must be below its size, as operator[]
    // does not check.
    std::set<QUuid> ids(std::initializer_list<size_t> positions) const
    {
        std::set<QUuid> out;
        for (size_t position : positions) {
            out.insert(state.lifeOSPending[position].id);
        }
        return out;
    }
};

TEST(LifeOSSendReview, FreezesTheChosenPendingRequestsInPendingOrder)
{
    const SendReviewFixture f;
    const std::optional<LifeOSSendReview> review =
        LifeOSSendReview::make(f.ids({2, 0, 1}), f.config, f.state);
    ASSERT_TRUE(review);
    EXPECT_EQ(review->destinationID, u"D1"_s);
    EXPECT_EQ(review->keyFingerprint, LifeOSConnection::fingerprint(u"los_key"_s));
    ASSERT_EQ(review->items.size(), 3u);
    EXPECT_EQ(review->items[0], f.state.lifeOSPending[0]);
    EXPECT_EQ(review->items[2], f.state.lifeOSPending[2]);
    EXPECT_EQ(review->selectedIDs(), f.ids({0, 1, 2}));
    // The days 03, 01, 03 come out sorted and without the repeat.
    EXPECT_EQ(review->days(), (QStringList{u"2024-06-01"_s, u"2024-06-03"_s}));
    EXPECT_NE(LifeOSSendReview::make(f.ids({0}), f.config, f.state)->id,
              LifeOSSendReview::make(f.ids({0}), f.config, f.state)->id);
}

TEST(LifeOSSendReview, IsNotMadeWithoutEverythingInPlace)
{
    struct Case
    {
        const char* name;
        std::function<void(SendReviewFixture&)> change;
        std::initializer_list<size_t> chosen;
    };

    // One unfit item refuses the whole selection: A alone would pass, but not together with the
    // item for D0. In the last row B is still pending, and the result is nothing rather than a
    // shorter selection.
    const Case cases[] = {
        {"disabled", [](SendReviewFixture& f) { f.config.lifeOSEnabled = false; }, {0}},
        {"no key", [](SendReviewFixture& f) { f.config.lifeOSKey.clear(); }, {0}},
        {"no destination", [](SendReviewFixture& f) { f.config.lifeOSDestinationID.reset(); }, {0}},
        {"empty destination", [](SendReviewFixture& f) { f.config.lifeOSDestinationID = QString(); }, {0}},
        {"nothing chosen", [](SendReviewFixture&) {}, {}},
        {"another destination", [](SendReviewFixture&) {}, {0, 3}},
        {"no destination on the item", [](SendReviewFixture&) {}, {4}},
        {"one no longer pending",
         [](SendReviewFixture& f) { f.state.lifeOSPending.erase(f.state.lifeOSPending.begin()); },
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendReviewFixture f;
        // Taken before the change: once the first item is erased, positions 0 and 1 would name B
        // and C, which are both still pending.
        const std::set<QUuid> chosen = f.ids(c.chosen);
        c.change(f);
        EXPECT_EQ(LifeOSSendReview::make(chosen, f.config, f.state), std::nullopt);
    }
}

TEST(LifeOSSendReview, GoesStaleWhenAnythingItFroze)
{
    const SendReviewFixture made;
    const LifeOSSendReview review = *LifeOSSendReview::make(made.ids({0, 1}), made.config, made.state);

    struct Case
    {
        const char* name;
        std::function<void(SendReviewFixture&)> change;
        bool current;
    };

    // A new request at the end changes nothing that was frozen, and spaces around the key do not
    // alter its fingerprint. An error on B makes the selection stale although the ids are the
    // same, and so does swapping A and B, although neither item changed.
    const Case cases[] = {
        {"unchanged", [](SendReviewFixture&) {}, true},
        {"key with spaces around", [](SendReviewFixture& f) { f.config.lifeOSKey = u" los_key\n"_s; }, true},
        {"unrelated request added",
         [](SendReviewFixture& f) { f.state.lifeOSPending.push_back(pending(u"Z"_s, u"2024-06-04"_s)); },
         true},
        {"another key", [](SendReviewFixture& f) { f.config.lifeOSKey = u"other"_s; }, false},
        {"another destination", [](SendReviewFixture& f) { f.config.lifeOSDestinationID = u"D2"_s; }, false},
        {"disabled", [](SendReviewFixture& f) { f.config.lifeOSEnabled = false; }, false},
        {"new error", [](SendReviewFixture& f) { f.state.lifeOSPending[1].error = u"HTTP 418"_s; }, false},
        {"sent meanwhile",
         [](SendReviewFixture& f) { f.state.lifeOSPending.erase(f.state.lifeOSPending.begin()); },
         false},
        {"reordered",
         [](SendReviewFixture& f) { std::swap(f.state.lifeOSPending[0], f.state.lifeOSPending[1]); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy keeps the item ids that were frozen from made.
        SendReviewFixture f = made;
        c.change(f);
        EXPECT_EQ(review.isCurrent(f.config, f.state), c.current);
    }
}

}  // namespace
