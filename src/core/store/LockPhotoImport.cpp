/*
 * Copies a photo into a folder under a fresh random name, and checks that behaviour on a
 * throw-away fixture. An import looks at source and folder first, then builds the name, then hands
 * both paths to a replaceable copy function and removes the destination if that reports failure.
 * The self-check uses the same replaceable copy to simulate a failure midway. Its steps share one
 * fixture folder and build on each other, so their order matters.
 */
#include "core/store/LockPhotoImport.h"

#include <algorithm>
#include <set>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace LockPhotoImport {

bool plainCopy(const QString& source, const QString& destination)
{
    return QFile::copy(source, destination);
}

QString extensionFor(const QString& source)
{
    // Only the part after the last dot counts: "Photo.JPEG" gives "jpeg", "a.tar.gz" gives "gz".
    const QString suffix = QFileInfo(source).suffix().toLower();
    // The empty case needs its own test, since `all_of` is true for no characters. Letters outside
    // the basic Unicode plane are two surrogates here, which are not letters, so such a suffix
    // falls back to "jpg".
    const bool usable =
        !suffix.isEmpty() && suffix.size() <= 12 && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
            return c.isLetterOrNumber() || c.isMark();
        });
    return usable ? suffix : QStringLiteral("jpg");
}

Result<QString, ImportError> importPhoto(const QString& source,
                                         const QString& folder,
                                         const std::optional<QString>& replacing,
                                         const Copy& copy)
{
    (void)replacing;
    const QFileInfo from(source);
    const QFileInfo into(folder);
    // `exists` follows links, so a dangling link looks absent. The extra test lets it through to
    // be refused below as unsupported rather than as unreadable.
    if (!from.exists() && !from.isSymLink()) {
        return make_unexpected(ImportError::unreadable);
    }
    if (!into.exists() && !into.isSymLink()) {
        return make_unexpected(ImportError::unreadable);
    }
    // `isFile` and `isDir` also follow links and would accept a link to a proper target, hence the
    // separate link tests.
    if (from.isSymLink() || !from.isFile() || into.isSymLink() || !into.isDir()) {
        return make_unexpected(ImportError::unsupported);
    }
    const QString name = QStringLiteral("lock-photo-")
                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QLatin1Char('.')
                         + extensionFor(source);
    const QString destination = QDir(folder).filePath(name);
    if (!copy(source, destination)) {
        // Only the file this import created is removed; nothing else of the folder is touched.
        QFile::remove(destination);
        return make_unexpected(ImportError::copyFailed);
    }
    return name;
}

namespace {

// A file that cannot be opened counts as different.
bool readsBack(const QString& path, const QByteArray& expected)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == expected;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // `QFile` buffers, so a full count from `write` does not yet mean the system took the bytes;
    // `flush` brings such an error out.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Nothing for a folder that does not exist, which keeps it apart from an empty one.
std::optional<std::set<QString>> names(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists()) {
        return std::nullopt;
    }
    // Hidden and system entries are included so that leftovers of any kind show up in the
    // comparison.
    const QStringList list =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::set<QString>(list.begin(), list.end());
}

}  // namespace

std::map<QString, bool> selfCheck(const QString& temporaryRoot,
                                  const std::function<decltype(importPhoto)>& import)
{
    std::map<QString, bool> results;
    const QString root = QDir(temporaryRoot)
                             .filePath(QStringLiteral("zelmar-photo-import-")
                                       + QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString photos = QDir(root).filePath(QStringLiteral("photos"));
    const QString sourcePath = QDir(root).filePath(QStringLiteral("fictional-source.png"));
    const QString oldPhoto = QDir(photos).filePath(QStringLiteral("lock-photo-old.png"));
    // The two contents differ, so an import that overwrote the old photo would be noticed when it
    // is read back.
    const QByteArray source("\x01\x02\x03\x04", 4);
    const QByteArray old("\x09\x08\x07", 3);

    // Every return goes through here, so the fixture is removed on failure too. The setup entry
    // appears only when setup failed; results gathered before that are kept.
    const auto finish = [&](bool setupFailed) {
        if (setupFailed) {
            results[QStringLiteral("photo_import_fixture_setup")] = false;
        }
        QDir(root).removeRecursively();
        return results;
    };

    if (!QDir().mkpath(photos) || !write(sourcePath, source) || !write(oldPhoto, old)) {
        return finish(true);
    }
    // Two imports of the same source in a row, both naming the old photo as the one being
    // replaced, must give two files and leave the old one alone.
    const auto first = import(sourcePath, photos, QStringLiteral("lock-photo-old.png"), plainCopy);
    const auto second = import(sourcePath, photos, QStringLiteral("lock-photo-old.png"), plainCopy);
    if (!first || !second) {
        return finish(true);
    }
    results[QStringLiteral("photo_import_preserves_previous_and_shared_files")] =
        readsBack(oldPhoto, old) && readsBack(QDir(photos).filePath(*first), source);
    results[QStringLiteral("photo_import_rapid_copies_have_unique_names")] =
        *first != *second && readsBack(QDir(photos).filePath(*second), source);

    // Taken after both successful imports: the old photo and the two copies. The failing imports
    // below must leave exactly this set.
    const std::optional<std::set<QString>> before = names(photos);
    if (!before) {
        return finish(true);
    }

    // Leaves one byte at the destination and reports failure, like a disk that fills up during the
    // copy.
    const Copy outOfSpace = [](const QString&, const QString& destination) {
        (void)write(destination, QByteArray(1, '\0'));
        return false;
    };
    const auto partial = import(sourcePath, photos, QStringLiteral("lock-photo-old.png"), outOfSpace);
    // Equal names show that the partial file is gone and nothing else was deleted. A vanished
    // folder would give nothing, which does not equal `before`.
    results[QStringLiteral("photo_import_partial_failure_cleans_only_new_file")] =
        !partial && names(photos) == before && readsBack(oldPhoto, old);

    const auto missing = import(QDir(root).filePath(QStringLiteral("missing.png")),
                                photos,
                                QStringLiteral("lock-photo-old.png"),
                                plainCopy);
    results[QStringLiteral("photo_import_missing_source_preserves_all_photos")] =
        !missing && names(photos) == before;

    // The folder exists and is readable, so only its not being a file can refuse it. Any error
    // passes; its kind is not compared.
    results[QStringLiteral("photo_import_rejects_directory_source")] =
        !import(photos, photos, QStringLiteral("lock-photo-old.png"), plainCopy);

    // The link leads to the real photo folder, which accepted imports above, so a refusal comes
    // from the link itself.
    const QString linked = QDir(root).filePath(QStringLiteral("linked-photos"));
    if (!QFile::link(photos, linked)) {
        return finish(true);
    }
    results[QStringLiteral("photo_import_rejects_symlink_destination")] =
        !import(sourcePath, linked, QStringLiteral("lock-photo-old.png"), plainCopy);
    return finish(false);
}

std::map<QString, bool> selfCheck(const QString& temporaryRoot)
{
    // `copy` is handed on as given, so the simulated failure reaches the real import too.
    return selfCheck(temporaryRoot,
                     [](const QString& source,
                        const QString& folder,
                        const std::optional<QString>& replacing,
                        const Copy& copy) { return importPhoto(source, folder, replacing, copy); });
}

}  // namespace LockPhotoImport
