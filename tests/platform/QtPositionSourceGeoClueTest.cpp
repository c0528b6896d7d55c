// The position backend through Qt's GeoClue plugin, against a stand-in GeoClue on a private bus that the
// process takes for its system bus.

#include <atomic>
#include <mutex>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/fake/FakeClock.h"
#include "platform/linux/QtPositionSource.h"
#include "support/PrivateBus.h"

namespace {

const QString geoclue = QStringLiteral("org.freedesktop.GeoClue2");
const QString managerPath = QStringLiteral("/org/freedesktop/GeoClue2/Manager");
const QString clientPath = QStringLiteral("/org/freedesktop/GeoClue2/Client/1");
const QString locationPath = QStringLiteral("/org/freedesktop/GeoClue2/Client/1/Location/1");
// The waits end as soon as their condition holds; the bound only matters on a loaded machine, where the
// private bus and the positioning plugin's calls have taken over 10 s.
constexpr int patience = 20'000;

}  // namespace

/// GeoClue's "(tt)" time of a reading: seconds and microseconds since the epoch.
struct StandInStamp
{
    quint64 seconds = 0;
    quint64 microseconds = 0;
};
// Lets a QVariant hold the stamp, as a D-Bus property value must be. The macro specializes a
// template of Qt's global namespace, so it has to stand outside the unnamed namespace, which is
// closed above for it.
Q_DECLARE_METATYPE(StandInStamp)

QDBusArgument& operator<<(QDBusArgument& argument, const StandInStamp& stamp)
{
    // The begin and end calls wrap the two numbers in one D-Bus structure. Without them they would
    // be two separate values and the signature would be "tt" instead of "(tt)".
    argument.beginStructure();
    argument << stamp.seconds << stamp.microseconds;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StandInStamp& stamp)
{
    argument.beginStructure();
    argument >> stamp.seconds >> stamp.microseconds;
    argument.endStructure();
    return argument;
}

namespace {

class StandInManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Manager")
    Q_PROPERTY(uint AvailableAccuracyLevel READ availableAccuracyLevel)

public:
    // Atomic, so that a test may set it from its own thread whichever thread answers the bus
    // calls.
    std::atomic<bool> refuse{false};

    uint availableAccuracyLevel() const { return 8; }

public slots:

    QDBusObjectPath GetClient()
    {
        if (refuse) {
            // Once an error reply is sent, Qt D-Bus ignores the slot's return value, so the empty
            // path below never reaches the caller.
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Location services are off"));
            return {};
        }
        return QDBusObjectPath(clientPath);
    }
};

// Keeps what the plugin writes to the client's properties and counts its Start calls, so that a
// test can read both back. It sends no location by itself: the test emits LocationUpdated through
// the bus when it wants one.
class StandInClient : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Client")
    Q_PROPERTY(QDBusObjectPath Location READ location)
    Q_PROPERTY(uint DistanceThreshold READ distanceThreshold WRITE setDistanceThreshold)
    Q_PROPERTY(uint TimeThreshold READ timeThreshold WRITE setTimeThreshold)
    Q_PROPERTY(QString DesktopId READ desktopId WRITE setDesktopId)
    Q_PROPERTY(uint RequestedAccuracyLevel READ requestedAccuracyLevel WRITE setRequestedAccuracyLevel)
    Q_PROPERTY(bool Active READ active)

public:
    // Tests wait on this count to know that the plugin has finished its setup calls and asked for
    // readings.
    std::atomic<int> starts{0};

    QDBusObjectPath location() const { return QDBusObjectPath(locationPath); }

    uint distanceThreshold() const { return m_distance; }

    void setDistanceThreshold(uint value) { m_distance = value; }

    uint timeThreshold() const { return m_time; }

    void setTimeThreshold(uint value) { m_time = value; }

    QString desktopId() const
    {
        // A QString cannot be atomic like the numbers beside it, so the mutex keeps this copy from
        // overlapping a write in setDesktopId.
        const std::lock_guard lock(m_mutex);
        return m_desktopId;
    }

    void setDesktopId(const QString& value)
    {
        const std::lock_guard lock(m_mutex);
        m_desktopId = value;
    }

    uint requestedAccuracyLevel() const { return m_accuracy; }

    void setRequestedAccuracyLevel(uint value) { m_accuracy = value; }

    // Derived from the count, which Stop leaves alone: the client reads as active from its first
    // Start on.
    bool active() const { return starts > 0; }

public slots:

    void Start() { ++starts; }

    void Stop() {}

signals:
    void LocationUpdated(const QDBusObjectPath& oldLocation, const QDBusObjectPath& newLocation);

private:
    mutable std::mutex m_mutex;
    QString m_desktopId;
    std::atomic<uint> m_distance{0};
    std::atomic<uint> m_time{0};
    std::atomic<uint> m_accuracy{0};
};

// One fixed reading, which the plugin fetches property by property after LocationUpdated names
// this object's path. The test compares the resulting fix with these same numbers.
class StandInLocation : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.GeoClue2.Location")
    Q_PROPERTY(double Latitude READ latitude)
    Q_PROPERTY(double Longitude READ longitude)
    Q_PROPERTY(double Accuracy READ accuracy)
    Q_PROPERTY(double Altitude READ altitude)
    Q_PROPERTY(double Speed READ speed)
    Q_PROPERTY(double Heading READ heading)
    Q_PROPERTY(QString Description READ description)
    Q_PROPERTY(StandInStamp Timestamp READ timestamp)

public:
    double latitude() const { return 45.764; }

    double longitude() const { return 4.8357; }

    double accuracy() const { return 4000; }

    // GeoClue's way of saying "unknown".
    double altitude() const { return -1.7976931348623157e+308; }

    // For speed and heading, GeoClue's "unknown" is -1, unlike the lowest double used for
    // altitude.
    double speed() const { return -1; }

    double heading() const { return -1; }

    QString description() const { return QStringLiteral("Wi-Fi"); }

    // 2 March 2026, 06:00:00 UTC and 250,000 microseconds, that is 06:00:00.250. The fraction
    // shows whether the sub-second part survives the way to the fix.
    StandInStamp timestamp() const { return StandInStamp{1772431200, 250000}; }
};

class QtPositionSourceGeoClueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ZELMAR_REQUIRE_BUS(bus);
        // The plugin opens the process's system bus itself, from the environment: that works only in a
        // process where nothing opened it before (ctest runs each test in its own).
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().toUtf8());
        const QString system = QDBusConnection::systemBus().baseService();
        if (system.isEmpty()
            || !bus.connect(QStringLiteral("check")).interface()->isServiceRegistered(system)) {
            GTEST_SKIP() << "the system bus was opened before this test";
        }
        // Has to come before the location is served, since its Timestamp property can only be sent
        // once Qt D-Bus knows how to write the type.
        qDBusRegisterMetaType<StandInStamp>();
        // The bus takes over each object and gives back a plain pointer for the test to use; null
        // means that it could not be served.
        manager = bus.serve(std::make_unique<StandInManager>(), geoclue, managerPath);
        client = bus.serve(std::make_unique<StandInClient>(), geoclue, clientPath);
        ASSERT_NE(bus.serve(std::make_unique<StandInLocation>(), geoclue, locationPath), nullptr);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(client, nullptr);
    }

    PrivateBus bus;
    StandInManager* manager = nullptr;
    StandInClient* client = nullptr;
    FakeClock clock;
};

TEST_F(QtPositionSourceGeoClueTest, TheFirstReadingGrantsThePermissionAndComesWithItsPlaceAndTime)
{
    QtPositionSource source(QStringLiteral("zelmar"), clock);
    ASSERT_EQ(source.permission(), PositionSource::Permission::notDetermined);
    // Watches before the request is made, so that no reading can slip by unseen.
    QSignalSpy positioned(&source, &PositionSource::positioned);

    source.requestPermission();
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->starts > 0; }, patience));
    EXPECT_EQ(client->desktopId(), QStringLiteral("zelmar"));
    // The plugin listens to the client's updates a moment after it starts the client, later on a loaded
    // machine: the update is sent again until it is heard, as the service sends one per move.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each round sends one update, then waits up to a second for the reading. A round
            // without one returns false, and the outer wait starts another until its own bound is
            // reached. The old path "/" is GeoClue's way of saying that there was no earlier
            // location.
            EXPECT_TRUE(bus.emitSignal(geoclue,
                                       clientPath,
                                       QStringLiteral("org.freedesktop.GeoClue2.Client"),
                                       QStringLiteral("LocationUpdated"),
                                       {QVariant::fromValue(QDBusObjectPath(QStringLiteral("/"))),
                                        QVariant::fromValue(QDBusObjectPath(locationPath))}));
            return QTest::qWaitFor([&] { return positioned.count() > 0; }, 1000);
        },
        patience));

    // The first argument of the first signal: repeated updates may have brought more than one
    // reading.
    const auto fix = positioned.front().front().value<LocationFix>();
    EXPECT_DOUBLE_EQ(fix.latitude, 45.764);
    EXPECT_DOUBLE_EQ(fix.longitude, 4.8357);
    EXPECT_DOUBLE_EQ(fix.accuracy, 4000);
    EXPECT_EQ(fix.date, QDateTime::fromSecsSinceEpoch(1772431200, Qt::UTC).addMSecs(250));
    EXPECT_EQ(source.permission(), PositionSource::Permission::granted);
}

TEST_F(QtPositionSourceGeoClueTest, ARefusalOfTheServiceIsADeniedPermission)
{
    // Set before the source exists, so that the plugin's first GetClient is refused however early
    // it comes.
    manager->refuse = true;
    QtPositionSource source(QStringLiteral("zelmar"), clock);
    QSignalSpy failed(&source, &PositionSource::failed);
    source.requestPermission();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, patience));
    EXPECT_EQ(source.permission(), PositionSource::Permission::denied);
}

}  // namespace

#include "QtPositionSourceGeoClueTest.moc"
