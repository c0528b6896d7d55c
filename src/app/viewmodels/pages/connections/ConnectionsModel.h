#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include "app/viewmodels/pages/PageModel.h"
#include "core/connections/ConnectionKind.h"
#include "core/connections/ConnectionLog.h"
#include "core/connections/ConnectionReadiness.h"

class KeySection;
class ReviewKeyCheck;
class WebhookTester;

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

/// The connections page: a grid of tools, then three stages for the chosen one (set up, check, summary), the
/// state of the key protection, the guide to each connection, and the diagnostics read from the connection
/// log. The tool and the stage are the page's own choices and are not saved.
class ConnectionsModel final : public PageModel
{
    Q_OBJECT

public:
    /// What a stage of a tool shows, top to bottom.
    enum class Section
    {
        configuration,
        diagnostics,
        diagnosticsWithActions,
        lifeOSOverview,
        apiKeyCheck,
        lifeOSHistory,
        cloudRecovery,
        sentData,
        summaryNote,
        taskConnector,
    };

    /// One step of a connection's chain as the log last recorded it.
    struct EvidenceStage
    {
        QString title;
        std::optional<ConnectionRecord> record;
        /// "Non vérifié", the stage's success word, or "Échec".
        QString status;
        bool failed = false;
        /// Operation label, " · ", the moment of the attempt; empty without a record.
        QString line;
        /// For a failure: what went wrong, and what to do.
        QString failure;
        QString remedy;
        /// For a failure after an earlier success: the moment of that success.
        QString lastSuccess;
    };

    /// A one-line message of a diagnostics card.
    struct CardMessage
    {
        QString text;
        bool warning = false;
    };

    /// A connection card of the guide.
    struct GuideTexts
    {
        QString purpose;
        QStringList steps;
        QString privacy;
        QString test;
    };

    explicit ConnectionsModel(PageContext& context, QObject* parent = nullptr);
    ~ConnectionsModel() override;

    // The flow.
    std::optional<SetupTool> selected() const { return m_selected; }

    /// The stage on show, 0 to 2 (a forced capture stage first).
    int displayStage() const;
    /// The tool on show: the forced capture tool when it names one, else the chosen one.
    std::optional<SetupTool> activeTool() const;
    void setCapture(std::optional<int> stage, std::optional<QString> tool);
    void choose(SetupTool tool);
    void showAllTools();
    void back();
    void forward();
    /// Back to the first stage of the same tool.
    void backToConfigure();
    static QStringList stageNames();
    static QString stageHint(int stage);
    /// "Terminer" on the summary, else "Suivant".
    QString forwardTitle() const;
    /// Opens the tool that a pending search names, and clears the search; anything else stays pending.
    void followSearch();

    // What each stage holds.
    static std::vector<Section> sections(SetupTool tool, int stage, bool lifeOSEnabled);
    static QString configurationHeader(SetupTool tool);
    QString configurationFooter(SetupTool tool) const;
    static QString summaryNote();

    // Guide.
    static GuideTexts guide(ConnectionKind kind);

    std::optional<ConnectionKind> openGuide() const { return m_openGuide; }

    void toggleGuide(ConnectionKind kind);

    // Diagnostics.
    bool cloudAvailable() const;
    bool configured(ConnectionKind kind) const;
    ConnectionReadiness readiness(ConnectionKind kind) const;
    CardMessage cardMessage(ConnectionKind kind) const;
    std::vector<EvidenceStage> evidence(ConnectionKind kind) const;
    static QString closingCaption(ConnectionKind kind);
    static QString operationLabel(QStringView operation);
    static QString failureText(QStringView code);
    /// The Apple programs these connections drive do not run here: their checks cannot be made.
    static bool availableHere(ConnectionKind kind);
    static QString unavailableText();

    // Webhook, key and weekly review: shared with every page that shows them.
    WebhookTester& webhook() { return *m_webhook; }

    KeySection& keySection() { return *m_key; }

    ReviewKeyCheck& reviewKey() { return *m_reviewKey; }

    /// The test buttons of a configured connection: label and test name, in order; none for a connection
    /// whose checks cannot run here.
    static std::vector<std::pair<QString, QString>> tests(ConnectionKind kind);
    void runTest(const QString& test);

    // Obsidian, LifeOS and the task connectors.
    /// The chosen folder's own name, "Aucun" when none.
    QString obsidianFolderName() const;
    /// A chosen folder switches the daily note on; an empty choice (cancelled) changes nothing.
    void chooseObsidianFolder(const QString& path);
    /// The LifeOS destinations: stored value and label, in the picker's order.
    static std::vector<std::pair<QString, QString>> lifeOSTargets();
    static QString taskConnectorText();

    // Drafted settings of the configuration blocks.
    const Config& draft() const;
    void set(bool Config::*field, bool on);
    void setText(QString Config::*field, const QString& text);

private:
    std::optional<SetupTool> m_selected;
    int m_stage = 0;
    std::optional<int> m_captureStage;
    std::optional<QString> m_captureTool;
    std::optional<ConnectionKind> m_openGuide;
    WebhookTester* m_webhook = nullptr;
    KeySection* m_key = nullptr;
    ReviewKeyCheck* m_reviewKey = nullptr;
};
