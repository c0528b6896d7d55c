#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>

class Store;

/// Why the store folder cannot hold the user's data.
struct StoreFolderProblem
{
    enum class Reason
    {
        /// It does not exist and could not be made (a file stands where a folder on its way should be).
        missing,
        symbolicLink,
        notFolder,
        otherOwner,
        unwritable,
    };

    QString path;
    Reason reason = Reason::missing;

    bool operator==(const StoreFolderProblem&) const = default;

    /// The French sentence that tells the user, with the path and the reason.
    QString message() const;

    /// What is wrong with the folder at `path`, or nothing when the store can use it. The folder itself is
    /// looked at, never followed when it is a link.
    static std::optional<StoreFolderProblem> inspect(const QString& path);
};

/// Tells the user, once per run, that the store folder cannot be used, instead of letting every save fail
/// without a word: at start-up, and again whenever a save of the settings or the progress fails.
class StoreFolderWatch : public QObject
{
    Q_OBJECT

public:
    using Tell = std::function<void(const StoreFolderProblem&)>;

    StoreFolderWatch(Store& store, Tell tell, QObject* parent = nullptr);

    /// Looks at the folder now; tells the first problem found and nothing after it.
    void check();

    bool told() const { return m_told; }

private:
    Store& m_store;
    Tell m_tell;
    bool m_told = false;
};
