#include "core/journal/JournalSource.h"

#include "core/store/TextFile.h"

namespace JournalSource {

Reading read(const QString& path)
{
    // Only a regular file within the journal's bound is read: a pipe in its place would hold the reader for
    // good and a device or a sparse file would hand out gigabytes. A dangling link finds nothing, as a
    // journal not written yet; anything else that cannot be read is unreadable.
    Result<QString, TextFile::ReadError> text = TextFile::read(path);
    if (!text) {
        return {text.error() == TextFile::ReadError::missing ? Reading::Outcome::missing
                                                             : Reading::Outcome::unreadable,
                {}};
    }
    return {Reading::Outcome::text, std::move(*text)};
}

}  // namespace JournalSource
