/*
 * Checks the update logic in two layers: the pure functions that read a feed, compare versions and
 * word an alert, then the checker that ties them to HTTP. The pure functions are tested with
 * tables of input and expected result. The checker gets a fake client and two hooks, one that says
 * whether checking is blocked and one that collects the alerts. Replies must be queued on the fake
 * before the check that uses them.
 */
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "app/services/updates/Updates.h"
#include "platform/fake/FakeHttpClient.h"

namespace {

TEST(Updates, TheFeedIsReadTolerantly)
{
    // Tolerance differs by field. A build may be a number or a numeric string, so "+7" gives 7,
    // and an unusable one such as true, "6x" or 5.5 falls back to the default. A version or notes
    // value of the wrong type rejects the whole document, while a null version reads as "0".
    const struct
    {
        const char* document;
        std::optional<UpdateInfo> expected;
    } cases[] = {
        {R"({"version":"1.5"})", UpdateInfo{QStringLiteral("1.5"), 0, {}, {}}},
        {R"({"version":null,"build":"61","url":"https://x.test/z","notes":"n","extra":1})",
         UpdateInfo{QStringLiteral("0"), 61, QStringLiteral("https://x.test/z"), QStringLiteral("n")}},
        {R"({"build":"+7"})", UpdateInfo{QStringLiteral("0"), 7, {}, {}}},
        {R"({"build":true})", UpdateInfo{}},
        {R"({"build":"6x"})", UpdateInfo{}},
        {R"({"build":5.5})", UpdateInfo{}},
        {R"({"build":58})", UpdateInfo{QStringLiteral("0"), 58, {}, {}}},
        {R"({"notes":3})", std::nullopt},
        {R"({"version":1.5})", std::nullopt},
        {R"([1])", std::nullopt},
        {"not json", std::nullopt},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Updates::parse(c.document), c.expected) << c.document;
    }
}

// The installed program is version 1.4, build 57, for the whole table. The build decides only when
// the version numbers are equal.
TEST(Updates, VersionsCompareNumberByNumberThenByBuild)
{
    const auto entry = [](const char* version, qint64 build) {
        return UpdateInfo{QString::fromLatin1(version), build, {}, {}};
    };

    // 1.4.0 equals 1.4, so build 58 is newer and 57 is not. 1.10 wins because 10 is compared with
    // 4 as a number, and 1.3.9 loses despite its build 99. "1..4" is newer only if the empty part
    // is skipped: read as 1.0.4 it would be older.
    const struct
    {
        UpdateInfo entry;
        bool newer;
    } cases[] = {
        {entry("1.4.0", 58), true},
        {entry("1.4.0", 57), false},
        {entry("1.10", 0), true},
        {entry("1.3.9", 99), false},
        {entry("2.x", 0), true},
        {entry("1..4", 58), true},
        {entry("1.5", 0), true},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Updates::isNewer(c.entry, QStringLiteral("1.4"), 57), c.newer)
            << c.entry.version.toStdString();
    }
    // Missing trailing parts count as zero on either side, so 2 and 2.0.0 are equal, and equal
    // builds are not newer.
    EXPECT_FALSE(Updates::isNewer(entry("2", 0), QStringLiteral("2.0.0"), 0));
}

// Readiness needs an https feed on a listed host, without a user name or password in the address,
// and a key that decodes to exactly 32 bytes.
TEST(Updates, OnlyATrustedFeedAndAFullKeyWouldBeReady)
{
    const QStringList hosts{QStringLiteral("zelmar.test"), QStringLiteral("www.zelmar.test")};
    // In Base64, 31, 32 and 33 bytes all take 44 characters. The near misses in the table can
    // therefore be told apart only by the decoded length, not by the length of the text.
    const QString key32 = QString::fromLatin1(QByteArray(32, 'k').toBase64());

    const struct
    {
        std::optional<QString> feed;
        std::optional<QString> key;
        bool ready;
    } cases[] = {
        {QStringLiteral("https://zelmar.test/appcast.xml"), key32, true},
        {QStringLiteral("https://www.zelmar.test/appcast.xml"), key32, true},
        {QStringLiteral("http://zelmar.test/appcast.xml"), key32, false},
        {QStringLiteral("https://other.test/appcast.xml"), key32, false},
        {QStringLiteral("https://me:pw@zelmar.test/appcast.xml"), key32, false},
        {QStringLiteral("https://zelmar.test/a"), QString::fromLatin1(QByteArray(31, 'k').toBase64()), false},
        {QStringLiteral("https://zelmar.test/a"), QString::fromLatin1(QByteArray(33, 'k').toBase64()), false},
        {std::nullopt, key32, false},
        {QStringLiteral("https://zelmar.test/a"), std::nullopt, false},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Updates::isReady(c.feed, c.key, hosts), c.ready)
            << c.feed.value_or(QString()).toStdString();
    }
}

TEST(Updates, OnlyAWebAddressIsEverOffered)
{
    // Version 9 is newer than the installed 1.4 in each call, so the address alone decides which
    // alert comes back.
    const auto offered = [](const char* url) {
        return Updates::result(
            UpdateInfo{QStringLiteral("9"), 0, QString::fromLatin1(url), {}}, QStringLiteral("1.4"), 57);
    };
    const Updates::Alert web = offered("https://zelmar.test/download");
    EXPECT_EQ(web.message, QStringLiteral("Zelmar 9 est disponible"));
    EXPECT_EQ(web.informative, QStringLiteral("Tu as la version 1.4."));
    EXPECT_EQ(web.buttons, (QStringList{QStringLiteral("Voir la mise à jour"), QStringLiteral("Plus tard")}));
    EXPECT_EQ(web.open, QUrl(QStringLiteral("https://zelmar.test/download")));
    // Plain http is accepted for the page to open, unlike for the feed in the readiness test.
    EXPECT_TRUE(offered("http://zelmar.test/d").open.has_value());

    // With an address that cannot be offered, the newer version is not announced: the alert says
    // the program is up to date and gives nothing to open.
    for (const char* url :
         {"", "file:///usr/bin/xterm", "javascript:alert(1)", "smb://host/share", "not an address"}) {
        const Updates::Alert alert = offered(url);
        EXPECT_EQ(alert.message, QStringLiteral("Zelmar est à jour")) << url;
        EXPECT_EQ(alert.informative, QStringLiteral("Tu as la dernière version (1.4)."));
        EXPECT_FALSE(alert.open.has_value());
    }
    // No entry at all means the check failed, which must not be worded as being up to date.
    EXPECT_EQ(Updates::result(std::nullopt, QStringLiteral("1.4"), 57).message,
              QStringLiteral("Impossible de vérifier les mises à jour"));
    // A missing build shows as a question mark in the label.
    EXPECT_EQ(Updates::versionLabel(QStringLiteral("1.4.2"), std::nullopt), QStringLiteral("1.4.2 (?)"));
    // The program tells its own version and build, never a missing part.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+ \\([1-9]\\d*\\)$"))
                    .match(Updates::runningLabel())
                    .hasMatch())
        << Updates::runningLabel().toStdString();
}

TEST(UpdateChecker, AsksTheFeedAndShowsWhatItSays)
{
    const QUrl origin(QStringLiteral("https://zelmar.test"));
    const QUrl feed(QStringLiteral("https://zelmar.test/version.json"));
    FakeHttpClient http;
    // The hook captures this flag by reference, so one checker can be tested first blocked and
    // then free.
    bool blocked = true;
    std::vector<Updates::Alert> shown;
    UpdateChecker checker(http,
                          origin,
                          QStringLiteral("1.4"),
                          57,
                          UpdateChecker::Hooks{[&blocked] { return blocked; },
                                               [&shown](const Updates::Alert& alert) {
                                                   shown.push_back(alert);
                                               }});

    // A blocked check reports at once, within the call. That is why the alert is read without
    // waiting, and why no request may have been sent.
    checker.checkForUpdates();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0], Updates::refused());
    EXPECT_TRUE(http.sent().empty());

    blocked = false;
    // The second reply has a usable body but status 500, and the third has status 200 but an empty
    // body. Both must end as a failed check, so neither the status nor the body is enough alone.
    http.queue(feed, HttpResponse{200, {}, R"({"version":"1.5","url":"https://zelmar.test/d"})"});
    http.queue(feed, HttpResponse{500, {}, R"({"version":"1.5"})"});
    http.queue(feed, HttpResponse{200, {}, {}});
    // The three checks start without waiting for one another, and their alerts are expected in the
    // order of the queued replies.
    for (int i = 0; i < 3; ++i) {
        checker.checkForUpdates();
    }
    // Runs the event loop until the alerts arrive. Four is the earlier refusal plus one alert for
    // each of the three checks.
    QTRY_COMPARE(shown.size(), size_t(4));
    EXPECT_EQ(shown[1].message, QStringLiteral("Zelmar 1.5 est disponible"));
    EXPECT_EQ(shown[2].message, QStringLiteral("Impossible de vérifier les mises à jour"));
    EXPECT_EQ(shown[3].message, QStringLiteral("Impossible de vérifier les mises à jour"));

    // Three requests for four checks, as the blocked one sent nothing.
    ASSERT_EQ(http.sent().size(), 3U);
    const HttpRequest& request = http.sent()[0].request;
    EXPECT_EQ(request.path, QStringLiteral("/version.json"));
    EXPECT_EQ(request.timeoutSeconds, 15);
    EXPECT_EQ(request.header("Accept"), QByteArray("application/json"));
    // The version in this header is the one given to the checker, not the one found in the feed.
    EXPECT_EQ(request.header("User-Agent"), QByteArray("Zelmar/1.4"));
}

// The blocking hook answers false here, so the alert can come only from the missing origin. It is
// shown within the call and nothing is sent.
TEST(UpdateChecker, WithoutAFeedItSaysThatNoneIsSet)
{
    FakeHttpClient http;
    std::vector<Updates::Alert> shown;
    UpdateChecker checker(http,
                          std::nullopt,
                          QStringLiteral("1.4"),
                          57,
                          UpdateChecker::Hooks{[] { return false; },
                                               [&shown](const Updates::Alert& alert) {
                                                   shown.push_back(alert);
                                               }});
    checker.checkForUpdates();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_EQ(shown[0], Updates::noFeed());
    EXPECT_EQ(shown[0].informative,
              QStringLiteral("Aucune source de mises à jour n’est réglée pour cette version de Zelmar."));
    EXPECT_TRUE(http.sent().empty());
}

}  // namespace
