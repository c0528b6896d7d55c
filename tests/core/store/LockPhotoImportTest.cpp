/*
 * Checks how LockPhotoImport copies a chosen picture into a folder under a new name. The extension
 * rule and the refusals are tested directly. The module's own selfCheck is tested twice: with the
 * regular import, where each result must pass, and with imports broken on purpose, where the
 * matching result must fail. It reports a map from check name to outcome, so a test can look up
 * the one entry it expects to turn false.
 */
#include "core/store/LockPhotoImport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Import = std::function<decltype(LockPhotoImport::importPhoto)>;

// An empty map passes as well, which is why the caller also checks the number of results.
bool allPass(const std::map<QString, bool>& results)
{
    return std::all_of(results.begin(), results.end(), [](const auto& entry) { return entry.second; });
}

}  // namespace

// The text after the last dot is lower-cased and kept if it has at most 12 characters, all of them
// letters or digits; otherwise "jpg" is used. The 12 letters a to l stay, while a to m makes 13
// and falls back. The hyphen in "jp-g" rules it out, but accented letters count as letters.
TEST(LockPhotoImport, ExtensionIsKeptOnlyWhenShortAndAlphanumeric)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/Photo.HEIC", "heic"},
        {"/a/photo.tar.gz", "gz"},
        {"/a/photo", "jpg"},
        {"/a/p.abcdefghijklm", "jpg"},
        {"/a/p.abcdefghijkl", "abcdefghijkl"},
        {"/a/p.jp-g", "jpg"},
        {"/a/p.été", "été"},
    };
    for (const auto& [source, extension] : cases) {
        EXPECT_EQ(LockPhotoImport::extensionFor(QString::fromUtf8(source)), QString::fromUtf8(extension))
            << source;
    }
}

TEST(LockPhotoImport, SelfCheckPassesAndLeavesNothingBehind)
{
    QTemporaryDir root;
    const std::map<QString, bool> results = LockPhotoImport::selfCheck(root.path());
    EXPECT_EQ(results.size(), 6U);
    EXPECT_TRUE(allPass(results));
    // selfCheck works inside the folder it is given, so it has to clear away its own test files.
    EXPECT_TRUE(QDir(root.path()).isEmpty());
}

// Each import below has one defect and is otherwise usable, and only the check meant for that
// defect is looked up. This shows that the checks can fail at all.
TEST(LockPhotoImport, SelfCheckCatchesImportsThatLoseOrDamagePhotos)
{
    QTemporaryDir root;
    // Removes the photo in use, as an import that "replaces" it would.
    const Import deletesOld = [](const QString& source,
                                 const QString& folder,
                                 const std::optional<QString>& old,
                                 const LockPhotoImport::Copy& copy) {
        // `old` names a file inside `folder`, not a full path. The regular import then runs as
        // usual, so the lost photo is the only difference.
        if (old) {
            QFile::remove(QDir(folder).filePath(*old));
        }
        return LockPhotoImport::importPhoto(source, folder, old, copy);
    };
    auto results = LockPhotoImport::selfCheck(root.path(), deletesOld);
    EXPECT_FALSE(results[QStringLiteral("photo_import_preserves_previous_and_shared_files")]);

    // Always writes to one name of its own.
    const Import fixedName =
        [](const QString& source,
           const QString& folder,
           const std::optional<QString>&,
           const LockPhotoImport::Copy& copy) -> Result<QString, LockPhotoImport::ImportError> {
        const QString destination = QDir(folder).filePath(QStringLiteral("lock-photo.png"));
        // Without this, a copy that refuses to overwrite, as QFile::copy does, would fail on the
        // second import and hide the reused name.
        QFile::remove(destination);
        if (!copy(source, destination)) {
            return make_unexpected(LockPhotoImport::ImportError::copyFailed);
        }
        return QStringLiteral("lock-photo.png");
    };
    results = LockPhotoImport::selfCheck(root.path(), fixedName);
    EXPECT_FALSE(results[QStringLiteral("photo_import_rapid_copies_have_unique_names")]);

    // Leaves the partial file of a failed copy behind.
    const Import leavesPartial =
        [](const QString& source,
           const QString& folder,
           const std::optional<QString>&,
           const LockPhotoImport::Copy& copy) -> Result<QString, LockPhotoImport::ImportError> {
        // count() includes "." and "..", so an empty folder gives lock-photo-2.png and the next
        // import lock-photo-3.png. The names differ as the folder fills, which leaves the partial
        // file as the defect under test.
        const QString name = QStringLiteral("lock-photo-%1.png").arg(QDir(folder).count());
        // Returns without deleting whatever the failed copy had already written at that path.
        if (!copy(source, QDir(folder).filePath(name))) {
            return make_unexpected(LockPhotoImport::ImportError::copyFailed);
        }
        return name;
    };
    results = LockPhotoImport::selfCheck(root.path(), leavesPartial);
    EXPECT_FALSE(results[QStringLiteral("photo_import_partial_failure_cleans_only_new_file")]);
    // All three runs shared this root, so selfCheck must clean up even after imports that leave
    // files behind.
    EXPECT_TRUE(QDir(root.path()).isEmpty());
}

TEST(LockPhotoImport, RefusesLinksAndFoldersAndKeepsTheFolderIntact)
{
    QTemporaryDir root;
    const QString photos = QDir(root.path()).filePath(QStringLiteral("photos"));
    QDir().mkpath(photos);
    const QString source = QDir(root.path()).filePath(QStringLiteral("a.png"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three bytes that form no picture are enough, as the import at the end must succeed without a
    // valid image.
    file.write("png");
    file.close();
    const QString link = QDir(root.path()).filePath(QStringLiteral("link.png"));
    // The target is a readable file that imports well under its own path, so the refusal below can
    // only be about the link.
    ASSERT_TRUE(QFile::link(source, link));

    EXPECT_EQ(LockPhotoImport::importPhoto(link, photos, std::nullopt).error(),
              LockPhotoImport::ImportError::unsupported);
    // The folder is passed as its own source; being a folder, it is unsupported, whereas a path
    // with nothing there is unreadable.
    EXPECT_EQ(LockPhotoImport::importPhoto(photos, photos, std::nullopt).error(),
              LockPhotoImport::ImportError::unsupported);
    EXPECT_EQ(LockPhotoImport::importPhoto(
                  QDir(root.path()).filePath(QStringLiteral("none.png")), photos, std::nullopt)
                  .error(),
              LockPhotoImport::ImportError::unreadable);
    EXPECT_TRUE(QDir(photos).isEmpty());

    // The same file that was refused through the link is accepted directly. The result is the new
    // name, with a fixed prefix and the source's extension.
    const auto name = LockPhotoImport::importPhoto(source, photos, std::nullopt);
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->startsWith(QStringLiteral("lock-photo-")));
    EXPECT_TRUE(name->endsWith(QStringLiteral(".png")));
}
