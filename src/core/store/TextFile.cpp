#include "core/store/TextFile.h"

#include <QFileInfo>
#include <QStringDecoder>

#include "core/store/PrivateFolder.h"
#include "core/store/RegularFile.h"

namespace TextFile {

Result<QString, ReadError> read(const QString& path)
{
    const Result<QByteArray, RegularFile::ReadError> bytes =
        RegularFile::read(path, RegularFile::maxJournalBytes);
    if (!bytes) {
        return make_unexpected(bytes.error() == RegularFile::ReadError::missing ? ReadError::missing
                                                                                : ReadError::unreadable);
    }
    // Stateless: the whole file is the whole input, so a sequence cut off at its end is an error too, not
    // a start kept for a next call that never comes.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError()) {
        return make_unexpected(ReadError::notText);
    }
    return text;
}

bool replace(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    const std::optional<PrivateFolder> folder = PrivateFolder::open(target.path(), false);
    return folder && folder->write(target.fileName(), bytes);
}

bool append(const QString& path, const QByteArray& bytes)
{
    // The same folder checks as every other write of the store.
    const QFileInfo target(path);
    const std::optional<PrivateFolder> folder = PrivateFolder::open(target.path(), false);
    return folder && folder->append(target.fileName(), bytes);
}

}  // namespace TextFile
