/*
 * Finds out why the store folder cannot be used and reports it once. A change in either
 * write-failed flag of the store makes StoreFolderWatch inspect the folder; a problem found is
 * logged and passed to the callback, whose receiver can turn it into a sentence with message().
 */
#include "app/shell/StoreFolderCheck.h"

#include <utility>

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include "app/shell/ShellLog.h"
#include "core/store/Store.h"

QString StoreFolderProblem::message() const
{
    QString reasonText;
    switch (reason) {
    case Reason::missing:
        reasonText = QCoreApplication::translate("StoreFolder", "il n’existe pas et ne peut pas être créé");
        break;
    case Reason::symbolicLink:
        reasonText = QCoreApplication::translate("StoreFolder", "c’est un lien symbolique");
        break;
    case Reason::notFolder:
        reasonText = QCoreApplication::translate("StoreFolder", "ce n’est pas un dossier");
        break;
    case Reason::otherOwner:
        reasonText = QCoreApplication::translate("StoreFolder", "il appartient à un autre utilisateur");
        break;
    case Reason::unwritable:
        reasonText = QCoreApplication::translate("StoreFolder", "Zelmar ne peut pas y écrire");
        break;
    }
    // Both values go into a single arg() call, so a folder name that itself contains "%2" is left
    // as it is; chained calls would replace it with the reason.
    return QCoreApplication::translate("StoreFolder",
                                       "Zelmar ne peut pas enregistrer tes données dans le dossier %1 : %2.")
        .arg(path, reasonText);
}

std::optional<StoreFolderProblem> StoreFolderProblem::inspect(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status = {};
    // lstat() looks at the link itself; stat() would follow it and the symbolic link case below
    // could not be reached. Any failure counts as missing, including a parent folder that may not
    // be searched.
    if (path.isEmpty() || ::lstat(encoded.constData(), &status) != 0) {
        return StoreFolderProblem{path, Reason::missing};
    }
    if (S_ISLNK(status.st_mode)) {
        return StoreFolderProblem{path, Reason::symbolicLink};
    }
    if (!S_ISDIR(status.st_mode)) {
        return StoreFolderProblem{path, Reason::notFolder};
    }
    if (status.st_uid != ::geteuid()) {
        return StoreFolderProblem{path, Reason::otherOwner};
    }
    // Creating a file in a folder takes both write and search permission, so a folder with only
    // one of them is reported as unwritable.
    if (::access(encoded.constData(), W_OK | X_OK) != 0) {
        return StoreFolderProblem{path, Reason::unwritable};
    }
    return std::nullopt;
}

StoreFolderWatch::StoreFolderWatch(Store& store, Tell tell, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_tell(std::move(tell))
{
    connect(&store, &Store::configWriteFailedChanged, this, &StoreFolderWatch::check);
    connect(&store, &Store::stateWriteFailedChanged, this, &StoreFolderWatch::check);
}

// The signal only prompts a look at the folder. If the folder turns out fine, nothing is told and
// m_told stays false, so a later change is inspected again.
void StoreFolderWatch::check()
{
    if (m_told) {
        return;
    }
    const std::optional<StoreFolderProblem> problem = StoreFolderProblem::inspect(m_store.directory());
    if (!problem) {
        return;
    }
    // Set before the callback runs, so a write failure signalled from inside it cannot report the
    // problem a second time.
    m_told = true;
    qCWarning(shellLog) << "The store folder cannot be used:" << problem->path
                        << static_cast<int>(problem->reason);
    if (m_tell) {
        m_tell(*problem);
    }
}
