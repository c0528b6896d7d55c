/*
 * Loads and saves the document as two files in one folder, the current one and a previous copy.
 * Both directions read through `candidateBytes` and test `declaresNewerFormat` before they accept
 * or replace anything, so a file in a newer format is neither misread nor overwritten. `load`
 * takes the first file holding a valid document and reports what happened in flags. `save` makes
 * its refusals first, then writes the old good bytes to the previous copy and the new document
 * last.
 */
#include "core/nextaction/NextActionStorage.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <optional>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/PrivateFolder.h"

namespace NextActionStorage {

namespace {

enum class Presence
{
    missing,
    link,
    other,
};

// `lstat` does not follow links, so a dangling link counts as a link and not as missing. Any error
// but ENOENT counts as something being there, so a path that cannot be examined is not taken for
// an absent file.
Presence presence(const QString& path)
{
    struct stat info
    {};

    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return errno == ENOENT ? Presence::missing : Presence::other;
    }
    return S_ISLNK(info.st_mode) ? Presence::link : Presence::other;
}

// The bytes of a candidate: no link, a regular file whose size and whose bytes read both stay within the
// limit. Nothing for anything else; the size is tested before reading so that a huge or growing file is never
// pulled into memory.
std::optional<QByteArray> candidateBytes(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);

    struct stat info
    {};

    if (::lstat(native.constData(), &info) != 0 || S_ISLNK(info.st_mode) || !S_ISREG(info.st_mode)
        || info.st_size > maxBytes) {
        return std::nullopt;
    }
    // The path may have changed since `lstat`: O_NOFOLLOW fails on a link put there meanwhile, and
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer.
    const int descriptor = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    QByteArray bytes;
    std::array<char, 16384> buffer{};
    bool failed = false;
    // The size is tested again as bytes arrive, because the file can grow after `lstat`. The total
    // passes the limit by at most one buffer, 16384 bytes, and is then refused below.
    while (bytes.size() <= maxBytes) {
        const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
        // A signal interrupted the read before it got any data; this is no failure, so it is tried
        // again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            failed = true;
            break;
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer.data(), count);
    }
    ::close(descriptor);
    if (failed || bytes.size() > maxBytes) {
        return std::nullopt;
    }
    return bytes;
}

// A version of 2 or more, read from generic JSON so that a newer layout that no longer decodes is still
// recognised. A version written as text declares nothing.
bool declaresNewerFormat(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !parsed.isObject()) {
        return false;
    }
    const QJsonValue version = parsed.object().value(QLatin1String("version"));
    // The fraction is dropped before comparing: 2.7 counts as newer, 1.9 does not.
    return version.isDouble() && std::isfinite(version.toDouble()) && std::trunc(version.toDouble()) >= 2;
}

std::optional<NextActionDocument> validDocument(const QByteArray& bytes)
{
    std::optional<NextActionDocument> document = NextActionDocument::decode(bytes);
    if (!document || !document->isValid()) {
        return std::nullopt;
    }
    return document;
}

QString pathIn(const QString& directory, const char* name)
{
    return QDir(directory).filePath(QLatin1String(name));
}

// With a slash at the end, `lstat` would follow a link to the folder and report the folder itself.
// The root "/" is kept as it is.
QString withoutTrailingSlash(const QString& directory)
{
    QString path = directory;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

}  // namespace

// A blank plan of 25 minutes without a timebox: within the limits, but not ready.
NextActionDocument emptyDocument()
{
    return NextActionDocument::make(NextActionPlan::make({}, {}, NextActionPlan::defaultMinutes),
                                    std::nullopt);
}

LoadResult load(const QString& directory)
{
    const std::array<QString, 2> paths = {pathIn(directory, fileName), pathIn(directory, previousFileName)};
    std::array<std::optional<QByteArray>, 2> bytes = {candidateBytes(paths[0]), candidateBytes(paths[1])};

    LoadResult result;
    result.document = emptyDocument();
    // Both files are tested before either is decoded, so a newer previous copy stops the load even
    // when the current file is good. The caller then gets the empty document with both flags set.
    for (const std::optional<QByteArray>& candidate : bytes) {
        if (candidate && declaresNewerFormat(*candidate)) {
            result.unreadable = true;
            result.futureFormat = true;
            return result;
        }
    }
    for (size_t position = 0; position < bytes.size(); ++position) {
        if (!bytes[position]) {
            continue;
        }
        std::optional<NextActionDocument> document = validDocument(*bytes[position]);
        if (!document) {
            continue;
        }
        // The timebox was still running when last saved. It is paused in the result only; the file
        // keeps its running phase until the next save.
        if (document->timebox && document->timebox->phase() == FocusPhase::running) {
            result.interrupted = true;
            document->timebox = document->timebox->restored();
        }
        result.document = *document;
        result.recoveredBackup = position == 1;
        return result;
    }
    // Reached when neither file gave a valid document. If both are missing there was nothing to
    // read, which is not an error; if either exists, its content could not be used.
    result.unreadable = presence(paths[0]) != Presence::missing || presence(paths[1]) != Presence::missing;
    return result;
}

Result<void, SaveError> save(const NextActionDocument& document, const QString& directory)
{
    if (!document.isValid()) {
        return make_unexpected(SaveError::invalidValue);
    }
    const std::array<QString, 2> paths = {pathIn(directory, fileName), pathIn(directory, previousFileName)};
    if (presence(paths[0]) == Presence::link || presence(paths[1]) == Presence::link
        || presence(withoutTrailingSlash(directory)) == Presence::link) {
        return make_unexpected(SaveError::noWritePermission);
    }
    std::optional<QByteArray> current;
    // A file that exists but cannot be read within the limits, or declares a newer format, stops
    // the save before anything is written. One that is readable but damaged passes and may be
    // replaced.
    for (size_t position = 0; position < paths.size(); ++position) {
        if (presence(paths[position]) == Presence::missing) {
            continue;
        }
        std::optional<QByteArray> bytes = candidateBytes(paths[position]);
        if (!bytes || declaresNewerFormat(*bytes)) {
            return make_unexpected(SaveError::noWritePermission);
        }
        if (position == 0) {
            current = std::move(bytes);
        }
    }

    std::optional<PrivateFolder> folder = PrivateFolder::open(directory, true);
    if (!folder) {
        return make_unexpected(SaveError::fileSystem);
    }
    // The replaced file becomes the previous copy only when it was a good document, byte for byte, so a
    // damaged current file never pushes out the last good copy.
    if (current && validDocument(*current)) {
        if (!folder->write(QLatin1String(previousFileName), *current)) {
            return make_unexpected(SaveError::fileSystem);
        }
    }
    if (!folder->write(QLatin1String(fileName), document.encode())) {
        return make_unexpected(SaveError::fileSystem);
    }
    return {};
}

}  // namespace NextActionStorage
