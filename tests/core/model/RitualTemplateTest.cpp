/*
 * Checks a fixed catalogue of ritual templates: its ids and their order, the app one entry depends
 * on, and the steps the entries build. The catalogue is one shared list handed out by reference,
 * while steps() makes new Step values on each call, so the tests compare steps by content and look
 * at their ids apart. Tests of single templates find them through byId, and some loops add the
 * entry's id to the failure output.
 */
#include "core/model/RitualTemplate.h"

#include <set>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Returns a reference into the shared catalogue, so nothing is copied. The id is compared as
// Latin-1, which is enough for the ASCII ids used here.
const RitualTemplate& byId(const char* id)
{
    for (const RitualTemplate& entry : RitualTemplate::all()) {
        if (entry.id == QLatin1String(id)) {
            return entry;
        }
    }
    // ADD_FAILURE records the failure and lets the function go on; the fatal macros do a bare
    // return, which a function with a result can't use. The first template is then returned just
    // to have a valid reference, so after an unknown id later failures in the same test may
    // concern the wrong entry.
    ADD_FAILURE() << "no template " << id;
    return RitualTemplate::all().front();
}

}  // namespace

TEST(RitualTemplateTest, CatalogueHasSeventeenUniqueTemplatesInOrder)
{
    const std::vector<RitualTemplate>& all = RitualTemplate::all();
    const QStringList expected{u"premier-matin"_s,
                               u"nuit"_s,
                               u"respirer"_s,
                               u"priorites"_s,
                               u"trois"_s,
                               u"agenda"_s,
                               u"lifeos"_s,
                               u"todo"_s,
                               u"mails"_s,
                               u"intention"_s,
                               u"productif"_s,
                               u"gratitude"_s,
                               u"corps"_s,
                               u"tracker"_s,
                               u"lecture"_s,
                               u"langue"_s,
                               u"revue"_s};
    QStringList ids;
    for (const RitualTemplate& entry : all) {
        ids.append(entry.id);
        EXPECT_FALSE(entry.name.isEmpty());
        EXPECT_FALSE(entry.symbol.isEmpty());
        EXPECT_FALSE(entry.summary.isEmpty());
        EXPECT_FALSE(entry.steps().empty());
    }
    // One comparison of the lists covers count, order and uniqueness, since the 17 expected ids
    // all differ.
    EXPECT_EQ(ids, expected);
    // The same list on every call, not a new one.
    EXPECT_EQ(&RitualTemplate::all(), &all);
}

TEST(RitualTemplateTest, OnlyLifeOSRequiresAnApplication)
{
    for (const RitualTemplate& entry : RitualTemplate::all()) {
        SCOPED_TRACE(entry.id.toStdString());
        if (entry.id == u"lifeos"_s) {
            EXPECT_EQ(entry.requiresApp, u"com.lifeos.app"_s);
        } else {
            EXPECT_FALSE(entry.requiresApp);
        }
    }
}

TEST(RitualTemplateTest, EveryCallBuildsFreshStepIds)
{
    for (const RitualTemplate& entry : RitualTemplate::all()) {
        SCOPED_TRACE(entry.id.toStdString());
        std::vector<Step> first = entry.steps();
        const std::vector<Step> second = entry.steps();
        // Fatal on purpose: the loop below indexes second with the size of first.
        ASSERT_EQ(first.size(), second.size());
        std::set<QUuid> ids;
        for (size_t i = 0; i < first.size(); ++i) {
            ids.insert(first[i].id);
            ids.insert(second[i].id);
            // Both ids are in the set by now, so the first can be overwritten. With the ids made
            // equal, the comparison after the loop tests the remaining fields.
            first[i].id = second[i].id;
        }
        // Two steps per call must give four ids. A repeat, within one call or between the two,
        // would leave fewer in the set.
        EXPECT_EQ(ids.size(), 2 * first.size());
        EXPECT_EQ(first, second);
    }
}

TEST(RitualTemplateTest, StepsAreBuiltAsTheTemplatesSay)
{
    const std::vector<Step> premier = byId("premier-matin").steps();
    ASSERT_EQ(premier.size(), 1u);
    EXPECT_EQ(premier[0].kind, StepKind::bullets);
    // This text has the typographic apostrophe, the one of trois below the straight one. The
    // comparison is exact, so the two can't be swapped.
    EXPECT_EQ(premier[0].items, QStringList{QStringLiteral("Ce qui compte aujourd’hui")});

    const std::vector<Step> trois = byId("trois").steps();
    ASSERT_EQ(trois.size(), 1u);
    EXPECT_EQ(trois[0].items.first(), QStringLiteral("Ce qui compte aujourd'hui"));

    const std::vector<Step> nuit = byId("nuit").steps();
    ASSERT_EQ(nuit.size(), 2u);
    EXPECT_EQ(nuit[0].kind, StepKind::timer);
    EXPECT_EQ(nuit[0].minutes, 2);
    EXPECT_EQ(nuit[0].color, u"menthe"_s);
    EXPECT_TRUE(nuit[0].items.isEmpty());
    EXPECT_EQ(nuit[1].kind, StepKind::write);
    EXPECT_EQ(nuit[1].title, u"Pourquoi maintenant ?"_s);
    EXPECT_EQ(nuit[1].minWords, 25);
    EXPECT_TRUE(nuit[1].prompt.startsWith(u"Pourquoi as-tu besoin de l'ordinateur"_s));

    const std::vector<Step> lifeos = byId("lifeos").steps();
    ASSERT_EQ(lifeos.size(), 2u);
    EXPECT_EQ(lifeos[0].kind, StepKind::openApp);
    // The same bundle id that requiresApp holds for this template, so the app it needs is the app
    // it opens.
    EXPECT_EQ(lifeos[0].bundleID, u"com.lifeos.app"_s);
    EXPECT_EQ(lifeos[0].appName, u"LifeOS"_s);
    EXPECT_EQ(lifeos[0].minutes, 5);
    EXPECT_TRUE(lifeos[0].autoStart);
    EXPECT_EQ(lifeos[1].items, (QStringList{u"Priorité 1"_s, u"Priorité 2"_s, u"Priorité 3"_s}));

    const std::vector<Step> agenda = byId("agenda").steps();
    ASSERT_EQ(agenda.size(), 2u);
    EXPECT_EQ(agenda[0].kind, StepKind::openURL);
    EXPECT_TRUE(agenda[0].url.startsWith(u"https://"_s));
    EXPECT_EQ(agenda[0].minutes, 2);
    EXPECT_TRUE(agenda[0].autoStart);

    const std::vector<Step> tracker = byId("tracker").steps();
    ASSERT_EQ(tracker.size(), 2u);
    EXPECT_TRUE(tracker[0].url.isEmpty());
    EXPECT_EQ(tracker[1].minWords, 20);

    const std::vector<Step> corps = byId("corps").steps();
    ASSERT_EQ(corps.size(), 2u);
    EXPECT_EQ(corps[0].kind, StepKind::checklist);
    EXPECT_EQ(corps[0].title, u"Corps"_s);
    EXPECT_EQ(corps[0].items.size(), 3);
    EXPECT_EQ(corps[1].title, u"Humeur"_s);

    const std::vector<Step> revue = byId("revue").steps();
    ASSERT_EQ(revue.size(), 2u);
    EXPECT_EQ(revue[0].bundleID, u"com.apple.iCal"_s);
    EXPECT_EQ(revue[0].appName, u"Calendrier"_s);
    EXPECT_EQ(revue[1].minWords, 15);

    EXPECT_TRUE(byId("langue").steps()[0].url.startsWith(u"https://"_s));
    EXPECT_EQ(byId("lecture").steps()[0].minutes, 10);
    EXPECT_EQ(byId("mails").steps()[1].items, (QStringList{u"Mail 1"_s, u"Mail 2"_s, u"Mail 3"_s}));

    // Only list and checklist steps carry lines.
    for (const RitualTemplate& entry : RitualTemplate::all()) {
        for (const Step& step : entry.steps()) {
            const bool lines = step.kind == StepKind::bullets || step.kind == StepKind::checklist;
            // Comparing two booleans checks both directions: a bullets step without items fails,
            // and so does a timer step with some.
            EXPECT_EQ(!step.items.isEmpty(), lines) << entry.id.toStdString();
            EXPECT_TRUE(step.enabled);
            EXPECT_TRUE(step.breathingGuide);
        }
    }
}
