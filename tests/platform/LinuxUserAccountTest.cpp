#include "platform/linux/LinuxUserAccount.h"

#include <QDBusObjectPath>
#include <QTemporaryDir>

#include "support/PrivateBus.h"

namespace {

// No real account has this id, so the password database knows nothing of it.
constexpr uid_t unknownUid = 4000000123U;

class StandInAccounts : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Accounts")

public slots:

    // Builds a path for any id without checking it. The test serves a user object at the path of
    // unknownUid alone, so asking for another id would lead to no object.
    QDBusObjectPath FindUserById(qint64 uid)
    {
        return QDBusObjectPath(QStringLiteral("/org/freedesktop/Accounts/User%1").arg(uid));
    }
};

class StandInAccountUser : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Accounts.User")
    Q_PROPERTY(QString RealName MEMBER realName)
    Q_PROPERTY(QString IconFile MEMBER iconFile)

public:
    QString realName;
    QString iconFile;
};

// Leaves an empty file at the path, emptying one that is already there; false when it cannot be
// opened.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

TEST(LinuxUserAccount, TakesThePictureFromAccountsServiceThenTheFaceFileWhenTheFileExists)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    QTemporaryDir home;
    const QString icon = home.filePath(QStringLiteral("icon.png"));
    const QString face = home.filePath(QStringLiteral(".face"));
    ASSERT_NE(bus.serve(std::make_unique<StandInAccounts>(),
                        QStringLiteral("org.freedesktop.Accounts"),
                        QStringLiteral("/org/freedesktop/Accounts")),
              nullptr);
    auto* user = bus.serve(std::make_unique<StandInAccountUser>(),
                           QStringLiteral("org.freedesktop.Accounts"),
                           QStringLiteral("/org/freedesktop/Accounts/User%1").arg(unknownUid));
    ASSERT_NE(user, nullptr);
    user->realName = QStringLiteral("Camille Dupré");
    // The service names the icon from the start, but a path counts only once its file exists. The
    // same account is asked three times: first nothing, then .face, then the icon, which takes
    // precedence although .face is still there.
    user->iconFile = icon;
    LinuxUserAccount account(bus.connect(QStringLiteral("client")), unknownUid, home.path());

    EXPECT_EQ(account.fullName(), QStringLiteral("Camille Dupré"));
    EXPECT_EQ(account.picturePath(), std::nullopt) << "neither file exists yet";
    ASSERT_TRUE(touch(face));
    EXPECT_EQ(account.picturePath(), face);
    ASSERT_TRUE(touch(icon));
    EXPECT_EQ(account.picturePath(), icon);
}

TEST(LinuxUserAccount, ReadsThePasswordDatabaseWithoutAnyService)
{
    QTemporaryDir home;
    // Id 0 is looked up in the machine's own password database. The fresh home has no .face, hence
    // no picture.
    LinuxUserAccount root(QDBusConnection(QStringLiteral("no such bus")), 0, home.path());
    // Debian's root entry reads "root" in its comment field.
    EXPECT_EQ(root.fullName(), QStringLiteral("root"));
    EXPECT_EQ(root.picturePath(), std::nullopt);

    // An id found nowhere gives an empty name, and without a home folder there is no place to look
    // for a picture.
    LinuxUserAccount nobody(QDBusConnection(QStringLiteral("no such bus")), unknownUid, QString());
    EXPECT_EQ(nobody.fullName(), QString());
    EXPECT_EQ(nobody.picturePath(), std::nullopt);
}

}  // namespace

#include "LinuxUserAccountTest.moc"
