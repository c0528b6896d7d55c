#pragma once

#include <QDBusConnection>

#include <sys/types.h>

#include "platform/UserAccount.h"

/// The account from the password database and from AccountsService, whichever knows: the full name from
/// the password entry's comment field, else AccountsService's `RealName`; the picture from AccountsService's
/// `IconFile`, else `~/.face`. A picture file that does not exist is no picture.
class LinuxUserAccount final : public UserAccount
{
public:
    LinuxUserAccount(QDBusConnection systemBus, uid_t uid, QString home);

    QString fullName() override;
    std::optional<QString> picturePath() override;

private:
    std::optional<QVariant> accountsProperty(const QString& name);

    QDBusConnection m_systemBus;
    uid_t m_uid;
    QString m_home;
};
