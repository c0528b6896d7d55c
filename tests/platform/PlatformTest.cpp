/*
 * Checks that the fake platform hands out, through its Platform structure, the very objects a test
 * steers, that the fake instance channel sorts incoming messages and records outgoing ones, and
 * that the Linux factory fills in its facilities on given paths. The last test works on real files
 * below a temporary folder and points XDG_RUNTIME_DIR there while it runs.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/fake/FakePlatform.h"
#include "platform/linux/LinuxPlatform.h"

namespace {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

TEST(FakePlatform, HandsOutItsFakesAsThePlatformsFacilities)
{
    const std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    Platform& platform = fake->platform();

    // Comparing addresses proves that both sides share one object; with mere copies, the settings
    // made below would not reach code that holds only the Platform.
    EXPECT_EQ(platform.clock.get(), &fake->clock());
    EXPECT_EQ(platform.preferences.get(), &fake->preferences());
    EXPECT_EQ(platform.keychain.get(), &fake->keychain());
    EXPECT_EQ(platform.instance.get(), &fake->instance());
    EXPECT_EQ(platform.sound.get(), &fake->sound());
    EXPECT_EQ(platform.accessibility.get(), &fake->accessibility());
    EXPECT_EQ(platform.wallpaper.get(), &fake->wallpaper());

    // What a test sets on a fake is what the code under test sees.
    fake->accessibility().setReduceMotion(true);
    fake->wallpaper().setPicture(1, u"/pictures/right.jpg"_s);
    fake->clock().advance(2s);
    EXPECT_TRUE(platform.accessibility->reduceMotion());
    EXPECT_EQ(platform.wallpaper->pictureFile(1), u"/pictures/right.jpg"_s);
    // Only index 1 was given a picture, so index 0 has to answer nothing instead of borrowing it.
    EXPECT_EQ(platform.wallpaper->pictureFile(0), std::nullopt);
    // The 2s advance equals 2000ms, which also shows that the fake clock starts from zero.
    EXPECT_EQ(platform.clock->sinceBoot(), 2000ms);
    EXPECT_TRUE(platform.sound->playCompletion());
    EXPECT_EQ(fake->sound().playCount(), 1);
}

TEST(FakeInstanceChannel, CarriesTheSameMessagesAsTheRealOne)
{
    FakeInstanceChannel channel;
    QStringList received;
    QObject::connect(
        &channel, &InstanceChannel::showRequested, &channel, [&] { received.append(u"show"_s); });
    QObject::connect(
        &channel, &InstanceChannel::quitRequested, &channel, [&] { received.append(u"quit"_s); });
    QObject::connect(&channel, &InstanceChannel::addressReceived, &channel, [&](const QString& address) {
        received.append(address);
    });

    EXPECT_TRUE(channel.receive(u"show"_s));
    EXPECT_TRUE(channel.receive(u"zelmar://essai"_s));
    // Matching is case-sensitive, and a refused text emits no signal, so it is absent from the
    // list below.
    EXPECT_FALSE(channel.receive(u"SHOW"_s));
    EXPECT_TRUE(channel.receive(u"quit"_s));
    EXPECT_EQ(received, QStringList({u"show"_s, u"zelmar://essai"_s, u"quit"_s}));

    channel.setClaim(InstanceChannel::Claim::taken);
    EXPECT_EQ(channel.claim(0ms), InstanceChannel::Claim::taken);
    EXPECT_TRUE(channel.send(u"show"_s));
    // An unanswered message makes send() return false but is still recorded, hence both texts in
    // sent().
    channel.setAnswering(false);
    EXPECT_FALSE(channel.send(u"quit"_s));
    EXPECT_EQ(channel.sent(), QStringList({u"show"_s, u"quit"_s}));
}

TEST(LinuxPlatform, BuildsEveryFacilityOnTheGivenPaths)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // This has to come before the claim, since the socket is expected in the runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.path()));
    const Paths paths = Paths::under(root.path());

    Platform platform = makeLinuxPlatform(paths, QTimeZone("Europe/Paris"));
    ASSERT_TRUE(platform.clock && platform.preferences && platform.keychain && platform.instance
                && platform.sound && platform.accessibility && platform.wallpaper && platform.events
                && platform.idle && platform.displayAwake && platform.notifications && platform.account
                && platform.sessionClock);

    // Storing a value first is what entitles the next line to expect the file on disk.
    ASSERT_TRUE(platform.preferences->setValue(u"codeFailures"_s, 2));
    EXPECT_TRUE(QFile::exists(paths.userDefaultsFile()));
    EXPECT_EQ(platform.instance->claim(0ms), InstanceChannel::Claim::first);
    EXPECT_TRUE(QFile::exists(paths.storeDirectory() + u"/instance.lock"_s));
    EXPECT_TRUE(QFile::exists(root.path() + u"/zelmar/instance.socket"_s));
    qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
