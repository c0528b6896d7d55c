/*
 * Works out when the machine booted and when the user's session began. The session start needs the
 * boot time first, then asks logind, then searches the login records, and finally checks the login
 * found against the boot. A source that cannot be read or makes no sense yields nothing, which
 * lets the next one be tried. Moments are made in UTC from seconds or milliseconds since the
 * epoch.
 */
#include "platform/linux/LinuxSessionClock.h"

#include <cstring>

#include <QFile>

#include <utmpx.h>

#include "platform/linux/DBusCalls.h"
#include "platform/linux/Logind.h"

LinuxSessionClock::LinuxSessionClock(QDBusConnection systemBus, Options options)
    : m_systemBus(std::move(systemBus))
    , m_options(std::move(options))
{}

std::optional<QDateTime> LinuxSessionClock::bootTime()
{
    QFile file(m_options.procStatPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // `/proc` files report no size: read line by line up to a sane bound.
    for (int line = 0; line < 10000 && !file.atEnd(); ++line) {
        // A line longer than the limit arrives in pieces, and each piece counts towards the bound
        // of the loop. Pieces that do not begin with the key are skipped like other lines.
        const QByteArray text = file.readLine(4096).trimmed();
        if (!text.startsWith("btime ")) {
            continue;
        }
        bool ok = false;
        // For "btime 1700000000", dropping six characters leaves "1700000000". A value that is no
        // number, or is below 1, ends the search with nothing.
        const qint64 seconds = text.mid(6).trimmed().toLongLong(&ok);
        if (!ok || seconds < 1) {
            return std::nullopt;
        }
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    }
    return std::nullopt;
}

std::optional<QDateTime> LinuxSessionClock::sessionStart()
{
    const std::optional<QDateTime> boot = bootTime();
    if (!boot) {
        return std::nullopt;
    }
    std::optional<QDateTime> login = logindSessionStart();
    if (!login) {
        login = latestLogin(m_options.utmpPath, m_options.loginName);
    }
    // A login counts only when it is later than the boot: with the boot at 10:00, a record of
    // 09:50 gives 10:00 and one of 10:05 gives 10:05. No login at all gives the boot time too.
    return login && *login > *boot ? login : boot;
}

std::optional<QDateTime> LinuxSessionClock::latestLogin(const QString& utmpPath, const QString& loginName)
{
    QFile file(utmpPath);
    if (loginName.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray user = loginName.toLocal8Bit();
    std::optional<QDateTime> latest;
    utmpx entry{};
    // The file is a row of fixed-size binary records; a short read, at the end or in a cut-off
    // record, ends the loop.
    while (file.read(reinterpret_cast<char*>(&entry), sizeof entry) == static_cast<qint64>(sizeof entry)) {
        if (entry.ut_type != USER_PROCESS) {
            continue;
        }
        // These fields are fixed arrays that need not end in a null byte when full, so the length
        // is bounded by the array size.
        const QByteArray name(entry.ut_user,
                              static_cast<qsizetype>(strnlen(entry.ut_user, sizeof entry.ut_user)));
        const QByteArray line(entry.ut_line,
                              static_cast<qsizetype>(strnlen(entry.ut_line, sizeof entry.ut_line)));
        // "tty2" and ":0" pass, while "pts/3" is skipped.
        if (name != user || !(line.startsWith("tty") || line.startsWith(':'))) {
            continue;
        }
        const QDateTime moment = QDateTime::fromSecsSinceEpoch(entry.ut_tv.tv_sec, Qt::UTC);
        if (!latest || moment > *latest) {
            latest = moment;
        }
    }
    return latest;
}

std::optional<QDateTime> LinuxSessionClock::logindSessionStart()
{
    const auto path = Logind::sessionPath(m_systemBus, m_options.sessionId);
    if (!path) {
        return std::nullopt;
    }
    const auto timestamp = DBusCalls::property(
        m_systemBus, Logind::service, *path, Logind::sessionInterface, QStringLiteral("Timestamp"));
    // Only an unsigned 64-bit value is accepted, so a reply of another type is not converted into
    // a wrong moment.
    if (!timestamp || timestamp->metaType().id() != QMetaType::ULongLong) {
        return std::nullopt;
    }
    const qulonglong microseconds = timestamp->toULongLong();
    // Logind counts in microseconds since the epoch. Zero, or anything under one second, is taken
    // as no start time; 1700000000123456 becomes 1700000000123 milliseconds.
    if (microseconds < 1000000) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(microseconds / 1000), Qt::UTC);
}
