/*
 * Tests PamPasswordVerifier through PAM itself, but with accounts that exist only in a temporary
 * folder. The first test writes a service file and a password file there, then starts this same
 * program again with pam_wrapper preloaded, and judges the child by its exit code and output. The
 * PamUnderWrapper tests do the actual checking in that child and skip themselves in an ordinary
 * run; the PAM_WRAPPER variable tells the two runs apart. The last test needs no wrapper, as it
 * asks only whether verifying is possible.
 */
#include "platform/linux/PamPasswordVerifier.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Used as the name of the service file and as the last field of each account line. The two must
// agree, since pam_matrix accepts an account only for the service named on its line.
const QString testService = QStringLiteral("zelmar-test");

/// The folder of pam_wrapper's preload library and of its test module, when installed.
QString wrapperFolder()
{
    for (const char* folder :
         {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib64", "/usr/lib"}) {
        const QString path = QString::fromLatin1(folder);
        // Both files must be in the same folder, because the preload path and the module path are
        // built from the one result.
        if (QFile::exists(path + QStringLiteral("/libpam_wrapper.so"))
            && QFile::exists(path + QStringLiteral("/pam_wrapper/pam_matrix.so"))) {
            return path;
        }
    }
    return {};
}

bool underWrapper()
{
    return qEnvironmentVariable("PAM_WRAPPER") == QLatin1String("1");
}

/// Verifies `password` and waits for the answer; nothing when none came.
std::optional<bool> check(PamPasswordVerifier& verifier, const QString& password)
{
    // Declared before `context` and so destroyed after it: by the time this variable goes, a late
    // answer no longer has a context to be delivered for.
    std::optional<bool> answer;
    QObject context;
    verifier.verify(QString(password), &context, [&answer](bool accepted) { answer = accepted; });
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 15000)) {
        return std::nullopt;
    }
    return answer;
}

// PAM reads its service files from a folder of the test's own only when pam_wrapper is preloaded, which must
// happen when the process starts: this test runs the cases below in a child process of this same program.
TEST(PamPasswordVerifierTest, ChecksPasswordsThroughPamWithATestAccount)
{
    // The child's filter already leaves this test out; the check makes sure that a child never
    // starts another child.
    if (underWrapper()) {
        GTEST_SKIP() << "this is the child run";
    }
    const QString libraries = wrapperFolder();
    if (libraries.isEmpty()) {
        GTEST_SKIP() << "pam_wrapper is not installed (package libpam-wrapper)";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString passdb = folder.filePath(QStringLiteral("passdb"));
    QFile accounts(passdb);
    ASSERT_TRUE(accounts.open(QIODevice::WriteOnly));
    // One account per line as name:password:service, so the first reads "alice:s3cret
    // pass:zelmar-test".
    accounts.write(QStringLiteral("alice:s3cret pass:%1\nbob:bobs-own:%1\n").arg(testService).toUtf8());
    accounts.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("services")));
    // PAM finds a service by its file name, so the file is called exactly like the service given
    // to the verifier.
    QFile service(folder.filePath(QStringLiteral("services/")) + testService);
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    // Both markers are filled in one step, so a percent sign in the first path cannot be taken for
    // a marker. With a single required module, pam_matrix alone decides.
    service.write(QStringLiteral("auth required %1/pam_wrapper/pam_matrix.so passdb=%2\n")
                      .arg(libraries, passdb)
                      .toUtf8());
    service.close();

    QProcess child;
    // Starts from the current environment, so that the child keeps the variables this program
    // itself was run with.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), libraries + QStringLiteral("/libpam_wrapper.so"));
    environment.insert(QStringLiteral("PAM_WRAPPER"), QStringLiteral("1"));
    environment.insert(QStringLiteral("PAM_WRAPPER_SERVICE_DIR"),
                       folder.filePath(QStringLiteral("services")));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PamUnderWrapper.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code is also 0 when tests are skipped or the filter matches none, so the count has
    // to show that both ran and passed. Adding a test to PamUnderWrapper changes this number.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 2 tests"))) << output.toStdString();
}

TEST(PamUnderWrapper, AcceptsOnlyTheAccountsOwnPasswordExactlyAsTyped)
{
    if (!underWrapper()) {
        GTEST_SKIP() << "runs only under pam_wrapper, started by the test above";
    }
    PamPasswordVerifier alice(testService, QStringLiteral("alice"));
    // Each refused entry differs in one way: a trailing space that must not be trimmed, a capital
    // letter, the valid password of another account, and nothing at all.
    const std::pair<const char*, bool> cases[] = {
        {"s3cret pass", true},
        {"s3cret pass ", false},
        {"S3cret pass", false},
        {"bobs-own", false},
        {"", false},
    };
    for (const auto& [password, accepted] : cases) {
        SCOPED_TRACE(password);
        EXPECT_EQ(check(alice, QString::fromUtf8(password)), std::optional<bool>(accepted));
    }
    PamPasswordVerifier nobody(testService, QStringLiteral("carol"));
    // An unknown account is a plain refusal; std::nullopt would mean that no answer came.
    EXPECT_EQ(check(nobody, QStringLiteral("s3cret pass")), std::optional<bool>(false));
}

TEST(PamUnderWrapper, AnAnswerForAContextThatIsGoneIsDropped)
{
    if (!underWrapper()) {
        GTEST_SKIP() << "runs only under pam_wrapper, started by the test above";
    }
    PamPasswordVerifier alice(testService, QStringLiteral("alice"));
    int answers = 0;
    {
        // Destroyed as soon as verify has returned, before this test runs the event loop again.
        QObject context;
        alice.verify(QStringLiteral("s3cret pass"), &context, [&answers](bool) { ++answers; });
    }
    // A later check is answered after the first one: by then the first answer has been handled.
    EXPECT_EQ(check(alice, QStringLiteral("s3cret pass")), std::optional<bool>(true));
    EXPECT_EQ(answers, 0);
}

TEST(PamPasswordVerifierTest, CanVerifyOnlyWithAnInstalledServiceAndAnAccount)
{
    EXPECT_FALSE(PamPasswordVerifier(QStringLiteral("zelmar-no-such-service")).canVerify());
    // Naming an account does not make up for the missing service.
    EXPECT_FALSE(
        PamPasswordVerifier(QStringLiteral("zelmar-no-such-service"), QStringLiteral("alice")).canVerify());
    // The positive case needs a service installed on the machine, and is left out where this file
    // does not exist.
    if (QFile::exists(QStringLiteral("/etc/pam.d/login"))) {
        EXPECT_TRUE(PamPasswordVerifier(QStringLiteral("login"), QStringLiteral("alice")).canVerify());
    }
}

}  // namespace
