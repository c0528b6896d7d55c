#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "core/connections/ConnectionKind.h"
#include "core/model/Config.h"

struct PageContext;

/// The outside tools the connections page offers, in the order of its grid. The identifiers of the tools that
/// stand for a connection kind or a task connector are those of the kind or the connector.
enum class SetupTool
{
    icloud,
    lifeos,
    obsidian,
    notes,
    things,
    todoist,
    reminders,
    webhook,
    partner,
    claude,
    api,
};

namespace SetupTools {
inline constexpr std::array<SetupTool, 11> all = {
    SetupTool::icloud,
    SetupTool::lifeos,
    SetupTool::obsidian,
    SetupTool::notes,
    SetupTool::things,
    SetupTool::todoist,
    SetupTool::reminders,
    SetupTool::webhook,
    SetupTool::partner,
    SetupTool::claude,
    SetupTool::api,
};
QString id(SetupTool tool);
/// The tool named exactly by `id` (case included), or nothing.
std::optional<SetupTool> fromId(QStringView id);
QString name(SetupTool tool);
QString symbol(SetupTool tool);
/// The connection kind of the same identifier; the task connectors and the API key have none.
std::optional<ConnectionKind> kind(SetupTool tool);
}  // namespace SetupTools

/// The drafted settings of the connections that need no more than switches, fields and a folder (the synced
/// folder, Obsidian, the notes, LifeOS, the partner, the keys), with the header and footer of each tool's
/// block, for either layout. Every edit goes to the window's draft, which the window saves.
class ConnectionSettings final : public QObject
{
    Q_OBJECT

public:
    explicit ConnectionSettings(PageContext& context, QObject* parent = nullptr);

    const Config& draft() const;
    void set(bool Config::*field, bool on);
    void setText(QString Config::*field, const QString& text);

    /// The LifeOS key and destination take changes (and the LifeOS status shows): the drafted switch is on.
    bool lifeOSEditable() const;

    /// The synced folder the copies go to exists.
    static bool cloudAvailable(const PageContext& context);
    bool cloudAvailable() const;

    static QString header(SetupTool tool);
    /// What the tool does with the settings, as the block's footer says it.
    QString footer(SetupTool tool) const;

    /// The chosen folder's own name, "Aucun" when none.
    QString obsidianFolderName() const;
    /// A chosen folder switches the daily note on; an empty choice (cancelled) changes nothing.
    void chooseObsidianFolder(const QString& path);
    /// Asks for the daily notes' folder through the window's dialogs, opening at the drafted one, and
    /// takes the answer as `chooseObsidianFolder` does.
    void askObsidianFolder();
    /// The LifeOS destinations: stored value and label, in the picker's order.
    static std::vector<std::pair<QString, QString>> lifeOSTargets();

private:
    PageContext& m_context;
};
