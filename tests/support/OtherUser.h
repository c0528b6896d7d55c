#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

/// A second local user for the tests of what someone else may do on the same machine: made for the life of
/// the object and removed after it. Only a test process running as root can make one; elsewhere `made()` is
/// false and such a test is skipped.
class OtherUser
{
public:
    OtherUser()
    {
        if (::geteuid() != 0) {
            return;
        }
        const QString name = QStringLiteral("zelmartest%1").arg(::getpid());
        if (QProcess::execute(QStringLiteral("useradd"),
                              {QStringLiteral("--system"),
                               QStringLiteral("--no-create-home"),
                               QStringLiteral("--user-group"),
                               QStringLiteral("--shell"),
                               QStringLiteral("/usr/sbin/nologin"),
                               name})
            != 0) {
            return;
        }
        m_name = name;
        if (const passwd* entry = ::getpwnam(m_name.toLocal8Bit().constData())) {
            m_uid = entry->pw_uid;
            m_gid = entry->pw_gid;
        }
    }

    ~OtherUser()
    {
        if (!m_name.isEmpty()) {
            QProcess::execute(QStringLiteral("userdel"), {m_name});
        }
    }

    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    bool made() const { return !m_name.isEmpty() && m_uid != 0; }

    uid_t uid() const { return m_uid; }

    gid_t gid() const { return m_gid; }

    /// In a forked child: drops every right of root and becomes this user. False when that fails.
    bool become() const
    {
        return ::setgroups(0, nullptr) == 0 && ::setgid(m_gid) == 0 && ::setuid(m_uid) == 0;
    }

private:
    QString m_name;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
};
