/*
 * Types into a PlaceSearch and moves a fake clock to see when it asks the geocoder and what it
 * does with the answer. A changed text waits for a typing pause, for any search still unanswered
 * and for the spacing since the last one; submit skips the typing pause. Answers arrive only when
 * a test calls answerSearch, where an empty list means nothing found and std::nullopt means
 * failure.
 */
#include "app/viewmodels/location/PlaceSearch.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeGeocoder.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Numbers the titles from 0, so a test can tell which answers were kept and in what order.
std::vector<Geocoding::Place> places(int count, const QString& prefix)
{
    std::vector<Geocoding::Place> found;
    for (int i = 0; i < count; ++i) {
        found.push_back(
            Geocoding::Place{prefix + QString::number(i), u"France"_s, Coordinate{45, 4 + i * 0.1}});
    }
    return found;
}

class PlaceSearchTest : public testing::Test
{
protected:
    /// Types `text` as a person would: one character at a time, `gap` apart.
    void type(const QString& text, std::chrono::milliseconds gap = 100ms)
    {
        // The gap also passes after the last character, so on return the text is already one gap
        // old.
        for (qsizetype i = 1; i <= text.size(); ++i) {
            search.setQuery(text.left(i));
            clock.advance(gap);
        }
    }

    // The search uses the clock and the geocoder, so it is declared last and destroyed first.
    FakeClock clock;
    FakeGeocoder geocoder;
    PlaceSearch search{&geocoder, clock};
};

TEST_F(PlaceSearchTest, SearchesOnlyOnceTheTypingPauses)
{
    type(u"Lyon"_s);
    // Each character restarts the wait, and 100 ms between characters is shorter than the pause.
    EXPECT_EQ(geocoder.searchCount(), 0);
    clock.advance(PlaceSearch::typingPause);
    EXPECT_EQ(geocoder.pendingSearches(), QStringList{u"Lyon"_s});

    geocoder.answerSearch(places(12, u"Lyon "_s));
    // Of twelve places, only the first five are kept, titles 0 to 4.
    ASSERT_EQ(search.results().size(), 5u);
    EXPECT_EQ(search.results().front().title, u"Lyon 0"_s);
    EXPECT_EQ(search.results().back().title, u"Lyon 4"_s);
}

TEST_F(PlaceSearchTest, OneSearchAtATimeAndAStaleAnswerIsDropped)
{
    type(u"Par"_s);
    clock.advance(PlaceSearch::typingPause);
    ASSERT_EQ(geocoder.pendingSearches(), QStringList{u"Par"_s});

    // More typing while "Par" is asked: nothing more goes out until it answers.
    search.setQuery(u"Paris"_s);
    // Longer than both the typing pause and the spacing, so only the unanswered search can be
    // holding the next one back.
    clock.advance(5s);
    EXPECT_EQ(geocoder.searchCount(), 1);

    QSignalSpy results(&search, &PlaceSearch::resultsChanged);
    // The answer is for "Par" while the text is now "Paris", so it is dropped without a signal.
    // Its arrival still frees the way, and the waiting search goes out at once.
    geocoder.answerSearch(places(3, u"Par "_s));
    EXPECT_EQ(results.count(), 0);
    EXPECT_TRUE(search.results().empty());
    EXPECT_EQ(geocoder.pendingSearches(), QStringList{u"Paris"_s});

    geocoder.answerSearch(places(2, u"Paris "_s));
    ASSERT_EQ(search.results().size(), 2u);
    EXPECT_EQ(search.results().front().title, u"Paris 0"_s);
}

TEST_F(PlaceSearchTest, SearchesStayASecondApart)
{
    search.setQuery(u"Nice"_s);
    clock.advance(PlaceSearch::typingPause);
    geocoder.answerSearch(places(1, u"Nice"_s));
    search.setQuery(u"Nice, France"_s);
    clock.advance(PlaceSearch::typingPause);
    // The typing pause is over, but the spacing since the first search is not.
    EXPECT_EQ(geocoder.searchCount(), 1);
    // The first search went out at the end of the first pause.
    clock.advance(PlaceSearch::searchSpacing - PlaceSearch::typingPause - 1ms);
    EXPECT_EQ(geocoder.searchCount(), 1);
    clock.advance(1ms);
    EXPECT_EQ(geocoder.pendingSearches(), QStringList{u"Nice, France"_s});
}

TEST_F(PlaceSearchTest, AFailedSearchOrABlankTextShowsNoSuggestions)
{
    search.setQuery(u"Brest"_s);
    clock.advance(PlaceSearch::typingPause);
    geocoder.answerSearch(places(2, u"Brest"_s));
    ASSERT_EQ(search.results().size(), 2u);

    search.setQuery(u"Brest, Bretagne"_s);
    // Two seconds cover both the typing pause and the spacing between searches.
    clock.advance(2s);
    geocoder.answerSearch(std::nullopt);
    // A failure also removes the two suggestions of the previous text, which no longer match.
    EXPECT_TRUE(search.results().empty());

    search.setQuery(u"Brest"_s);
    clock.advance(2s);
    geocoder.answerSearch(places(2, u"Brest"_s));
    search.setQuery(u"   "_s);
    // The clock has not moved: a blank text clears the list at once, without waiting for the
    // pause.
    EXPECT_TRUE(search.results().empty());
    clock.advance(5s);
    // Three searches for the three real texts. The repeated one was asked again, and the blank one
    // never was.
    EXPECT_EQ(geocoder.searchCount(), 3);
}

// Return searches at once; a search that fails, or a searched text that finds nothing, says so, and the next
// text clears what was said.
TEST_F(PlaceSearchTest, ReturnSearchesAtOnceAndAnEmptyOrFailedAnswerSaysSo)
{
    search.setQuery(u"Saint-Ouen"_s);
    search.submit();
    // Sent without moving the clock, so submit does not wait for the typing pause.
    EXPECT_EQ(geocoder.pendingSearches(), QStringList{u"Saint-Ouen"_s});
    geocoder.answerSearch(places(0, QString()));
    EXPECT_EQ(search.message(), u"Lieu introuvable, essaie une autre écriture."_s);

    // Typed, not asked for: an empty answer is only the absence of suggestions.
    search.setQuery(u"Saint-Ouen-"_s);
    // Cleared by the change of text itself, before any new search goes out.
    EXPECT_EQ(search.message(), std::nullopt);
    clock.advance(2s);
    geocoder.answerSearch(places(0, QString()));
    EXPECT_EQ(search.message(), std::nullopt);

    search.setQuery(u"Lyon"_s);
    clock.advance(2s);
    geocoder.answerSearch(std::nullopt);
    EXPECT_TRUE(search.results().empty());
    ASSERT_TRUE(search.message().has_value());
    // Unlike an empty answer, a failure is reported even when the user was only typing.
    EXPECT_TRUE(search.message()->startsWith(u"Recherche impossible"_s));

    search.setQuery(u"Lyon 2"_s);
    search.submit();
    geocoder.answerSearch(places(2, u"Lyon "_s));
    EXPECT_EQ(search.results().size(), 2u);
    EXPECT_EQ(search.message(), std::nullopt);
}

TEST(PlaceSearchWithoutGeocoder, FindsNothingAsksNothingAndSaysSoOnReturn)
{
    FakeClock clock;
    // A null geocoder is a supported state: the text is still kept, but there is nobody to ask.
    PlaceSearch search(nullptr, clock);
    search.setQuery(u"Lyon"_s);
    clock.advance(5s);
    EXPECT_TRUE(search.results().empty());
    EXPECT_EQ(search.query(), u"Lyon"_s);
    // Typing stays silent; the user is told only after asking with submit.
    EXPECT_EQ(search.message(), std::nullopt);
    search.submit();
    EXPECT_TRUE(search.message().has_value());
}

}  // namespace
