#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/nextaction/NextActionDocument.h"

namespace {

const QDateTime kPlanStart = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);

QDateTime afterPlanStart(double seconds)
{
    return kPlanStart.addMSecs(static_cast<qint64>(seconds * 1000));
}

}  // namespace

TEST(NextActionPlan, CutsByUserCharactersAndClampsMinutes)
{
    const NextActionPlan long_ = NextActionPlan::make(QString(600, u'a'), QString(5000, u'b'), 0);
    EXPECT_EQ(long_.text.size(), 500);
    EXPECT_EQ(long_.destination.size(), 4096);
    EXPECT_EQ(long_.minutes, 1);
    EXPECT_EQ(NextActionPlan::make({}, {}, -5).minutes, 1);
    EXPECT_EQ(NextActionPlan::make({}, {}, 181).minutes, 180);

    // Each emoji is two UTF-16 units and four bytes, yet one character.
    QString emoji;
    for (int i = 0; i < 500; ++i) {
        emoji += QString::fromUtf8("\xF0\x9F\x9A\x80");
    }
    EXPECT_EQ(NextActionPlan::make(emoji, {}, 25).text, emoji);

    NextActionPlan decoded;
    decoded.minutes = 181;
    EXPECT_FALSE(decoded.isValid());
    decoded.minutes = 0;
    EXPECT_FALSE(decoded.isValid());

    const NextActionPlan blank = NextActionPlan::make(QStringLiteral(" \n\t "), {}, 25);
    EXPECT_TRUE(blank.isValid());
    EXPECT_FALSE(blank.isReady());
}

TEST(NextActionPlan, DestinationRule)
{
    const struct
    {
        const char* destination;
        bool opens;
    } cases[] = {
        {"https://exemple.fr/doc", true},
        {"HTTPS://exemple.fr", true},
        {"file:///usr/share/applications/firefox.desktop", true},
        {"file:///home/moi/Documents/", true},
        {"http://exemple.fr", false},
        {"https://moi@exemple.fr", false},
        {"https://moi:secret@exemple.fr", false},
        {"https:///chemin", false},
        {"/home/moi/notes.txt", false},
        {"~/notes.txt", false},
        {"mailto:moi@exemple.fr", false},
        {"moi@exemple.fr", false},
        {"", false},
        {"   ", false},
    };

    for (const auto& test : cases) {
        const NextActionPlan plan =
            NextActionPlan::make(QStringLiteral("x"), QString::fromUtf8(test.destination), 5);
        EXPECT_EQ(plan.destinationURL().has_value(), test.opens) << test.destination;
    }
}

TEST(FocusTimebox, CountsOnlyForwardTimeAndEndsCompletedWhenTimeRanOut)
{
    FocusTimebox box = FocusTimebox::start(QStringLiteral("Écrire"), 25, kPlanStart);
    EXPECT_EQ(box.seconds, 1500);
    EXPECT_TRUE(box.isValid());

    // A moment before the start counts nothing, and a checkpoint there moves nothing.
    EXPECT_EQ(box.elapsed(afterPlanStart(-10)), 0);
    box.checkpoint(afterPlanStart(-10));
    EXPECT_EQ(box.runningSince(), kPlanStart);
    EXPECT_EQ(box.elapsed(), 0);
    box.checkpoint(afterPlanStart(30));
    EXPECT_EQ(box.elapsed(), 30);
    EXPECT_EQ(box.remaining(afterPlanStart(1e6)), 0);
    EXPECT_EQ(box.elapsed(afterPlanStart(1e6)), 1500);

    box.pause(afterPlanStart(40));
    EXPECT_EQ(box.phase(), FocusPhase::paused);
    EXPECT_EQ(box.elapsed(afterPlanStart(5000)), 40);
    box.pause(afterPlanStart(50));
    EXPECT_EQ(box.elapsed(), 40);
    box.stop(afterPlanStart(60));
    EXPECT_EQ(box.phase(), FocusPhase::stopped);
    EXPECT_EQ(box.elapsed(), 40);
    box.resume(afterPlanStart(70));
    EXPECT_EQ(box.phase(), FocusPhase::stopped);

    FocusTimebox minute = FocusTimebox::start(QStringLiteral("Courte"), 1, kPlanStart);
    FocusTimebox stopped = minute;
    minute.pause(afterPlanStart(90));
    EXPECT_EQ(minute.phase(), FocusPhase::completed);
    EXPECT_EQ(minute.elapsed(), 60);
    stopped.stop(afterPlanStart(90));
    EXPECT_EQ(stopped.phase(), FocusPhase::completed);
    minute.resume(afterPlanStart(100));
    EXPECT_EQ(minute.phase(), FocusPhase::completed);
}

TEST(FocusTimebox, RestoredRunningCopyIsPausedAtItsStoredTime)
{
    FocusTimebox box = FocusTimebox::start(QStringLiteral("Relire"), 25, kPlanStart);
    box.checkpoint(afterPlanStart(300));
    const FocusTimebox restored = box.restored();
    EXPECT_EQ(restored.phase(), FocusPhase::paused);
    EXPECT_FALSE(restored.runningSince());
    EXPECT_EQ(restored.elapsed(afterPlanStart(1e7)), 300);
}

TEST(NextActionDocument, JsonFormAndValidity)
{
    FocusTimebox box = FocusTimebox::start(QStringLiteral("Relire"), 2, kPlanStart);
    NextActionDocument document =
        NextActionDocument::make(NextActionPlan::make(QStringLiteral("Relire"), {}, 2), box);
    const QJsonObject running = QJsonDocument::fromJson(document.encode()).object();
    EXPECT_EQ(
        running.value(QLatin1String("timebox")).toObject().value(QLatin1String("runningSince")).toDouble(),
        Json::secondsSince2001(kPlanStart));
    EXPECT_EQ(running.value(QLatin1String("timebox")).toObject().value(QLatin1String("id")).toString(),
              Json::uuidText(box.id));
    EXPECT_EQ(NextActionDocument::decode(document.encode()), document);

    document.timebox->pause(afterPlanStart(10));
    EXPECT_FALSE(QJsonDocument::fromJson(document.encode())
                     .object()
                     .value(QLatin1String("timebox"))
                     .toObject()
                     .contains(QLatin1String("runningSince")));
    EXPECT_EQ(NextActionDocument::decode(document.encode()), document);

    const QByteArray plan = R"("plan":{"text":"a","destination":"","minutes":5})";
    const auto withTimebox = [&](const char* timebox) {
        return NextActionDocument::decode("{\"version\":1," + plan + ",\"timebox\":" + timebox + "}");
    };
    EXPECT_TRUE(NextActionDocument::decode("{\"version\":1," + plan + ",\"extra\":3}"));
    EXPECT_FALSE(NextActionDocument::decode("{\"version\":1," + plan + "}")->timebox);
    EXPECT_FALSE(NextActionDocument::decode("{\"version\":\"1\"," + plan + "}"));
    const char* id = "\"id\":\"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0\"";
    EXPECT_FALSE(withTimebox(R"({"id":"nope","action":"a","seconds":60,"elapsed":0,"phase":"paused"})"));
    EXPECT_FALSE(withTimebox(
        QByteArray(QByteArray("{") + id + R"(,"action":"a","seconds":60,"elapsed":0,"phase":"done"})")
            .constData()));

    const struct
    {
        const char* rest;
        bool valid;
    } timeboxes[] = {
        {R"("seconds":60,"elapsed":0,"phase":"paused")", true},
        {R"("seconds":59.5,"elapsed":0,"phase":"paused")", false},
        {R"("seconds":10800.5,"elapsed":0,"phase":"paused")", false},
        {R"("seconds":60,"elapsed":-1,"phase":"paused")", false},
        {R"("seconds":60,"elapsed":61,"phase":"completed")", false},
        {R"("seconds":60,"elapsed":0,"phase":"running")", false},
        {R"("seconds":60,"elapsed":0,"phase":"paused","runningSince":5)", false},
        {R"("seconds":60,"elapsed":0,"phase":"running","runningSince":5)", true},
    };

    for (const auto& test : timeboxes) {
        const QByteArray json = QByteArray(QByteArray("{") + id + ",\"action\":\"a\"," + test.rest + "}");
        const std::optional<NextActionDocument> decoded = withTimebox(json.constData());
        ASSERT_TRUE(decoded) << test.rest;
        EXPECT_EQ(decoded->isValid(), test.valid) << test.rest;
    }

    NextActionDocument future = document;
    future.version = 2;
    EXPECT_FALSE(future.isValid());
    future.version = 0;
    EXPECT_FALSE(future.isValid());
}
