// The fixed program that installs and lifts a commitment's protections as root. It is run only through
// pkexec, with the verb "engage" or "lift"; it takes the calling user from PKEXEC_UID and the commitment from
// its standard input, and every path it touches is built in: nothing the user can write decides where it
// writes. Every path is walked one component at a time without following links, so a link planted at any
// of them is never followed. The one file it did not create, the protected program, must be a root-owned
// copy with a single name in folders only root can change; it is checked and flagged through one open.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonParseError>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/model/Engagement.h"
#include "core/shell/LoginUnit.h"

namespace {

constexpr size_t maxCommitmentBytes = 256 * 1024;
constexpr size_t maxRecordBytes = 4096;

// Built-in locations, relative to the file system's root.
constexpr char recordPath[] = "etc/zelmar/protected-program";
constexpr char stateDir[] = "var/lib/zelmar";
constexpr char commitmentName[] = "engagement.json";
constexpr char unitDir[] = "etc/systemd/user";
constexpr char unitName[] = "com.daverlonix.zelmar.service";
constexpr char wantsDir[] = "etc/systemd/user/graphical-session.target.wants";

/// A file descriptor closed at the end of its scope.
class Fd
{
public:
    explicit Fd(int fd = -1)
        : m_fd(fd)
    {}

    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    Fd(Fd&& other) noexcept
        : m_fd(other.m_fd)
    {
        other.m_fd = -1;
    }

    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }

    ~Fd()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    int get() const { return m_fd; }

    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd;
};

std::vector<std::string> components(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string part =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!part.empty()) {
            parts.push_back(part);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return parts;
}

/// The folder `path` under `root`, each component opened without following a link; created (root-owned,
/// 0755) where missing when `create` is set. ".." is refused.
Fd openDir(int root, const std::string& path, bool create)
{
    Fd current(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    for (const std::string& part : components(path)) {
        if (part == "..") {
            errno = EINVAL;
            return Fd();
        }
        int fd = ::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && create) {
            if (::mkdirat(current.get(), part.c_str(), 0755) != 0 && errno != EEXIST) {
                return Fd();
            }
            fd = ::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) {
            return Fd();
        }
        current = Fd(fd);
    }
    return current;
}

/// The regular file `name` in `dir`, opened for reading without following a link.
Fd openFile(int dir, const char* name)
{
    Fd fd(::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));

    struct stat st
    {};

    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd) {
            errno = EINVAL;
        }
        return Fd();
    }
    return fd;
}

enum class Flag
{
    done,
    missing,
    failed,
};

/// Sets or clears the immutable flag of the open file `fd`.
bool setImmutable(int fd, bool on)
{
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        return false;
    }
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    return ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
}

/// Sets or clears the immutable flag of the regular file `name` in `dir`.
Flag setImmutable(int dir, const char* name, bool on)
{
    Fd fd = openFile(dir, name);
    if (!fd) {
        return errno == ENOENT ? Flag::missing : Flag::failed;
    }
    return setImmutable(fd.get(), on) ? Flag::done : Flag::failed;
}

/// Replaces `name` in `dir` with `bytes`, root-owned, mode 0644, through a new file renamed over it (a link
/// in its place is replaced, never followed).
bool replaceFile(int dir, const char* name, const std::string& bytes)
{
    // A file that stays immutable cannot be replaced: the rename below then fails.
    setImmutable(dir, name, false);
    const std::string temporary = std::string(".") + name + ".new";
    ::unlinkat(dir, temporary.c_str(), 0);
    Fd fd(::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd || ::fchown(fd.get(), 0, 0) != 0 || ::fchmod(fd.get(), 0644) != 0) {
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ::unlinkat(dir, temporary.c_str(), 0);
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0 || ::renameat(dir, temporary.c_str(), dir, name) != 0) {
        ::unlinkat(dir, temporary.c_str(), 0);
        return false;
    }
    ::fsync(dir);
    return true;
}

/// Removes `name` from `dir` after clearing its immutable flag; a missing one is fine.
bool removeFile(int dir, const char* name)
{
    setImmutable(dir, name, false);
    return ::unlinkat(dir, name, 0) == 0 || errno == ENOENT;
}

/// The installed program's absolute path, as `make install-protection` recorded it: from a root-owned file
/// that nobody else may write.
std::optional<std::string> recordedProgram(int root)
{
    const std::string record = recordPath;
    const size_t slash = record.rfind('/');
    Fd dir = openDir(root, record.substr(0, slash), false);
    if (!dir) {
        return std::nullopt;
    }
    Fd fd = openFile(dir.get(), record.substr(slash + 1).c_str());

    struct stat st
    {};

    if (!fd || ::fstat(fd.get(), &st) != 0 || st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return std::nullopt;
    }
    std::string text(maxRecordBytes + 1, '\0');
    const ssize_t n = ::read(fd.get(), text.data(), text.size());
    if (n <= 0 || static_cast<size_t>(n) > maxRecordBytes) {
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    if (text.empty() || text.front() != '/') {
        return std::nullopt;
    }
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return std::nullopt;
        }
    }
    return text;
}

/// The folder and name of an absolute path under the root.
std::pair<std::string, std::string> split(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return {path.substr(0, slash), path.substr(slash + 1)};
}

struct Report
{
    std::vector<std::string> failed;

    void step(bool ok, const std::string& name)
    {
        if (!ok) {
            failed.emplace_back(name);
        }
    }

    int finish() const
    {
        if (failed.empty()) {
            return 0;
        }
        std::string text = "Étapes en échec : ";
        for (size_t i = 0; i < failed.size(); ++i) {
            text += (i == 0 ? "" : ", ") + failed[i];
        }
        std::fprintf(stderr, "%s.\n", text.c_str());
        return 1;
    }
};

bool flagged(Flag flag)
{
    return flag == Flag::done;
}

/// Only root may change it: owned by root, writable by nobody else.
bool rootOnly(const struct stat& st)
{
    return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

/// The recorded program, opened once and checked on that open; `refusal` says why when it is not open.
struct Program
{
    std::string path;
    Fd fd;
    std::string refusal;
};

/// Why root may not act on `path` (an absolute path under `root`); nothing when it may, with `fd` its open.
/// Root would otherwise act on whatever inode sits there: it must be a root-owned regular file with one
/// name (no hard link to another file), and every folder from the root down must be a real folder that only
/// root can change, so that nobody can put another file there.
std::optional<std::string> programRefusal(int root, const std::string& path, Fd& fd)
{
    const auto [folder, name] = split(path);
    Fd dir(::fcntl(root, F_DUPFD_CLOEXEC, 0));
    std::string walked = "/";
    const std::vector<std::string> parts = components(folder);
    for (size_t i = 0;; ++i) {
        struct stat st
        {};

        if (!dir || ::fstat(dir.get(), &st) != 0) {
            return walked + " n’est pas un vrai dossier";
        }
        if (!rootOnly(st)) {
            return "le dossier " + walked + " peut être modifié par un autre compte que root";
        }
        if (i == parts.size()) {
            break;
        }
        walked += (i == 0 ? "" : "/") + parts[i];
        dir =
            Fd(parts[i] == ".."
                   ? -1
                   : ::openat(dir.get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    fd = openFile(dir.get(), name.c_str());
    if (!fd && errno == ENOENT) {
        return path + " est introuvable : relance make install-protection";
    }

    struct stat st
    {};

    if (!fd || ::fstat(fd.get(), &st) != 0) {
        return path + " n’est pas un fichier ordinaire";
    }
    if (st.st_uid != 0) {
        return path + " n’appartient pas à root";
    }
    if (st.st_nlink != 1) {
        return path + " a plusieurs liens physiques";
    }
    if (!rootOnly(st)) {
        return path + " peut être modifié par un autre compte que root";
    }
    return std::nullopt;
}

/// The recorded program, checked.
Program openProgram(int root)
{
    Program program;
    const std::optional<std::string> recorded = recordedProgram(root);
    if (!recorded) {
        program.refusal = "aucun programme protégé n’est enregistré : relance make install-protection";
        return program;
    }
    program.path = *recorded;
    if (const std::optional<std::string> refusal = programRefusal(root, *recorded, program.fd)) {
        program.refusal = *refusal;
        program.fd = Fd();
    }
    return program;
}

/// The step's name, with the reason when the program was refused.
std::string programStep(const char* step, const Program& program)
{
    return program.refusal.empty() ? std::string(step) : std::string(step) + " (" + program.refusal + ")";
}

#ifdef ZELMAR_PROTECTION_TEST_BUILD
/// Lets the test change the program's path between the check and the flag: waits for one byte on the
/// named pipe, when the test names one.
void pauseForTest()
{
    if (const char* pipe = std::getenv("ZELMAR_PROTECTION_TEST_PAUSE")) {
        Fd fd(::open(pipe, O_RDONLY | O_CLOEXEC));
        char byte = 0;
        if (fd) {
            static_cast<void>(::read(fd.get(), &byte, 1));
        }
    }
}
#else
void pauseForTest()
{}
#endif

int engage(int root, uid_t user)
{
    std::string input(maxCommitmentBytes + 1, '\0');
    size_t size = 0;
    while (size < input.size()) {
        const ssize_t n = ::read(STDIN_FILENO, input.data() + size, input.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        size += static_cast<size_t>(n);
    }
    if (size > maxCommitmentBytes) {
        std::fprintf(stderr, "Engagement refusé : il dépasse la taille permise.\n");
        return 2;
    }
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(input.data(), static_cast<qsizetype>(size)), &error);
    const std::optional<Engagement> commitment =
        error.error == QJsonParseError::NoError && document.isObject()
            ? Engagement::fromJson(document.object())
            : std::nullopt;
    const QByteArray encoded = commitment ? commitment->encoded() : QByteArray();
    if (encoded.isEmpty()) {
        std::fprintf(stderr, "Engagement refusé : il est illisible.\n");
        return 2;
    }

    // Nothing is installed for a program that cannot be protected.
    const Program program = openProgram(root);
    if (!program.fd) {
        std::fprintf(
            stderr, "Étapes en échec : %s.\n", programStep("vérifier le programme protégé", program).c_str());
        return 1;
    }

    Fd state = openDir(root, stateDir, true);
    if (!state || !replaceFile(state.get(), commitmentName, encoded.toStdString())) {
        std::fprintf(stderr, "Étapes en échec : installer le fichier d’engagement.\n");
        return 1;
    }
    Report report;
    report.step(flagged(setImmutable(state.get(), commitmentName, true)),
                "verrouiller le fichier d’engagement");

    // Every account reads the machine-wide unit: it starts the program in the committed user's session only.
    Fd units = openDir(root, unitDir, true);
    const bool unitWritten =
        units
        && replaceFile(
            units.get(), unitName, LoginUnit::text(QString::fromStdString(program.path), user).toStdString());
    report.step(unitWritten, "installer le service de démarrage");
    report.step(unitWritten && flagged(setImmutable(units.get(), unitName, true)),
                "verrouiller le service de démarrage");
    Fd wants = openDir(root, wantsDir, true);
    const std::string target = std::string("/") + unitDir + "/" + unitName;
    bool enabled = false;
    if (wants && unitWritten) {
        ::unlinkat(wants.get(), unitName, 0);
        enabled = ::symlinkat(target.c_str(), wants.get(), unitName) == 0;
    }
    report.step(enabled, "activer le service de démarrage");
    pauseForTest();
    report.step(setImmutable(program.fd.get(), true), "verrouiller le programme");
    return report.finish();
}

int lift(int root)
{
    Report report;
    Fd state = openDir(root, stateDir, false);
    report.step(!state ? errno == ENOENT : removeFile(state.get(), commitmentName),
                "retirer le fichier d’engagement");
    Fd wants = openDir(root, wantsDir, false);
    report.step(!wants ? errno == ENOENT : (::unlinkat(wants.get(), unitName, 0) == 0 || errno == ENOENT),
                "désactiver le service de démarrage");
    Fd units = openDir(root, unitDir, false);
    report.step(!units ? errno == ENOENT : removeFile(units.get(), unitName),
                "retirer le service de démarrage");
    // Only the flag is cleared, and only on a program that passes the same checks as when it was set.
    const Program program = openProgram(root);
    report.step(program.fd && setImmutable(program.fd.get(), false),
                programStep("déverrouiller le programme", program));
    return report.finish();
}

}  // namespace

int main(int argc, char** argv)
{
    const char* uidText = std::getenv("PKEXEC_UID");
    if (argc != 2 || uidText == nullptr || *uidText == '\0') {
        std::fprintf(stderr, "Usage : pkexec zelmar-protection engage|lift\n");
        return 2;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long uid = std::strtoul(uidText, &end, 10);
    if (errno != 0 || *end != '\0' || uid > 0xfffffffeUL) {
        std::fprintf(stderr, "PKEXEC_UID illisible.\n");
        return 2;
    }
    ::umask(022);

    std::string rootPath = "/";
#ifdef ZELMAR_PROTECTION_TEST_BUILD
    // Only the test build works under a folder of the test's choosing.
    if (const char* testRoot = std::getenv("ZELMAR_PROTECTION_TEST_ROOT")) {
        rootPath = testRoot;
    }
#endif
    Fd root(::open(rootPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!root) {
        std::fprintf(stderr, "Racine introuvable.\n");
        return 2;
    }
    const std::string verb = argv[1];
    if (verb == "engage") {
        return engage(root.get(), static_cast<uid_t>(uid));
    }
    if (verb == "lift") {
        return lift(root.get());
    }
    std::fprintf(stderr, "Usage : pkexec zelmar-protection engage|lift\n");
    return 2;
}
