#include "platform/linux/MprisMediaControl.h"

#include <atomic>

#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/PrivateBus.h"

namespace {

const QString playerPath = QStringLiteral("/org/mpris/MediaPlayer2");

/// An MPRIS player as far as pausing and resuming go.
class StandInPlayer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)

public:
    explicit StandInPlayer(QString status)
        : m_status(std::move(status))
    {}

    // Counted apart from the status, because pausing a player that is already paused leaves its
    // status unchanged. Atomic so that the test may read it while the slot runs on another thread.
    std::atomic<int> pauses{0};

    QString playbackStatus() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_status;
    }

    void setStatus(const QString& status)
    {
        const QMutexLocker lock(&m_mutex);
        m_status = status;
    }

public slots:

    void Pause()
    {
        // Counted before the status changes, so whoever reads the new status also finds the call
        // counted. The lock is left to setStatus: QMutex is not recursive, and holding it here
        // would deadlock.
        ++pauses;
        setStatus(QStringLiteral("Paused"));
    }

private:
    // Guards m_status; mutable so that the const getter can lock it.
    mutable QMutex m_mutex;
    QString m_status;
};

TEST(MprisMediaControlTest, PausesOnlyWhatPlays)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    auto* music = bus.serve(std::make_unique<StandInPlayer>(QStringLiteral("Playing")),
                            QStringLiteral("org.mpris.MediaPlayer2.music"),
                            playerPath);
    auto* video = bus.serve(std::make_unique<StandInPlayer>(QStringLiteral("Paused")),
                            QStringLiteral("org.mpris.MediaPlayer2.video"),
                            playerPath);
    auto* radio = bus.serve(std::make_unique<StandInPlayer>(QStringLiteral("Playing")),
                            QStringLiteral("org.mpris.MediaPlayer2.radio"),
                            playerPath);
    ASSERT_TRUE(music && video && radio);
    MprisMediaControl media(bus.connect(QStringLiteral("session")), ProgramRunner(QStringList()));

    const QStringList paused = media.pausePlaying();
    EXPECT_EQ(paused.size(), 2);
    EXPECT_EQ(music->playbackStatus(), QStringLiteral("Paused"));
    EXPECT_EQ(radio->playbackStatus(), QStringLiteral("Paused"));
    // The status of `video` would read "Paused" either way; only the count shows that it was left
    // alone.
    EXPECT_EQ(video->pauses, 0);
}

/// A sound tool on its own search path: it keeps the mute in a file and logs each call's arguments, one per
/// line, so that the test sees they arrive separately.
class SoundToolTest : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString tool = QString::fromLatin1(GetParam());
        // Each %1 becomes the folder's path, while printf's %s is no place marker for QString::arg
        // and stays. A call such as `set-mute X 1` logs "set-mute", "X", "1" and an empty line
        // that ends the call. The mute is the mere existence of the file: a third argument of 1
        // creates it, another value removes it.
        const QString script = QStringLiteral(R"(#!/bin/sh
state="%1/muted"
for argument in "$@"; do printf '%s\n' "$argument" >> "%1/calls"; done
echo >> "%1/calls"
case "$1" in
get-volume) if [ -f "$state" ]; then echo "Volume: 0.40 [MUTED]"; else echo "Volume: 0.40"; fi ;;
get-sink-mute) if [ -f "$state" ]; then echo "Mute: yes"; else echo "Mute: no"; fi ;;
set-mute|set-sink-mute) if [ "$3" = 1 ]; then touch "$state"; else rm -f "$state"; fi ;;
*) exit 2 ;;
esac
)")
                                   .arg(folder.path());
        QFile file(folder.filePath(tool));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        // Closed before it is run: this writes out the buffered text, and Linux refuses to execute
        // a file still open for writing.
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    // Gives an empty string when there is no log, as when the tool never ran.
    QString calls() const
    {
        QFile file(folder.filePath(QStringLiteral("calls")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
};

TEST_P(SoundToolTest, ReadsAndSetsTheMuteOfTheDefaultOutput)
{
    MprisMediaControl media(QDBusConnection(QStringLiteral("no bus")), ProgramRunner({folder.path()}));
    ASSERT_TRUE(media.canControlSound());
    EXPECT_EQ(media.outputMuted(), std::optional<bool>(false));
    EXPECT_TRUE(media.setOutputMuted(true));
    EXPECT_EQ(media.outputMuted(), std::optional<bool>(true));
    EXPECT_TRUE(media.setOutputMuted(false));
    EXPECT_EQ(media.outputMuted(), std::optional<bool>(false));
    // The two tools have different names for the default output.
    const QString sink = QString::fromLatin1(GetParam()) == QLatin1String("wpctl")
                             ? QStringLiteral("@DEFAULT_AUDIO_SINK@")
                             : QStringLiteral("@DEFAULT_SINK@");
    // The newline in front makes the match start at the beginning of a line, and the empty line
    // after "1" shows that it was the last argument. Arguments joined by a space would not match.
    EXPECT_TRUE(calls().contains(QStringLiteral("\n") + sink + QStringLiteral("\n1\n\n")))
        << calls().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tools, SoundToolTest, ::testing::Values("wpctl", "pactl"));

TEST(MprisMediaControlTest, NoSoundToolMeansNoSoundControl)
{
    MprisMediaControl media(QDBusConnection(QStringLiteral("no bus")), ProgramRunner(QStringList()));
    EXPECT_FALSE(media.canControlSound());
    // Nothing, rather than false: an unknown mute must differ from an output known to be audible.
    EXPECT_EQ(media.outputMuted(), std::nullopt);
    EXPECT_FALSE(media.setOutputMuted(true));
}

}  // namespace

#include "MprisMediaControlTest.moc"
