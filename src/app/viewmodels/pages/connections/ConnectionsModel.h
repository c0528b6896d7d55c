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
#include "app/viewmodels/shared/ConnectionSettings.h"
#include "core/connections/ConnectionKind.h"
#include "core/connections/ConnectionLog.h"
#include "core/connections/ConnectionReadiness.h"

class WindowPolicy;
class ConnectionEvidence;
class ConnectionGuide;
class KeySection;
class ReviewKeyCheck;
class WebhookTester;

/// The connections page over the shared families of connections; in the film layout, a grid of tools, then
/// three stages for the chosen one (set up, check, summary). The tool and the stage are the page's own
/// choices and are not saved.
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

    /// `policy` decides what the webhook test says of a result it drops.
    explicit ConnectionsModel(PageContext& context, const WindowPolicy& policy, QObject* parent = nullptr);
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
    static QString summaryNote();

    // The families of connections, each shared with every page that shows it.
    ConnectionSettings& settings() { return *m_settings; }

    ConnectionGuide& guide() { return *m_guide; }

    ConnectionEvidence& evidence() { return *m_evidence; }

    WebhookTester& webhook() { return *m_webhook; }

    KeySection& keySection() { return *m_key; }

    ReviewKeyCheck& reviewKey() { return *m_reviewKey; }

    static QString taskConnectorText();

private:
    std::optional<SetupTool> m_selected;
    int m_stage = 0;
    std::optional<int> m_captureStage;
    std::optional<QString> m_captureTool;
    ConnectionSettings* m_settings = nullptr;
    ConnectionGuide* m_guide = nullptr;
    ConnectionEvidence* m_evidence = nullptr;
    WebhookTester* m_webhook = nullptr;
    KeySection* m_key = nullptr;
    ReviewKeyCheck* m_reviewKey = nullptr;
};
