#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "app/viewmodels/pages/connections/ConnectionsModel.h"
#include "app/views/kit/PageWidget.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RitualBoldButton;
class RitualFlowHeader;
class ToneLabel;

/// The connections page of the film layout: the grid of tools with the key protection and the guide below
/// it, then the three stages of the chosen tool. Every block is read from `ConnectionsModel`.
class ConnectionsPage final : public PageWidget
{
    Q_OBJECT

public:
    ConnectionsPage(PageContext& context, QWidget* parent = nullptr);
    ~ConnectionsPage() override;

    ConnectionsModel& model() { return *m_model; }

    QStackedWidget& screens() { return *m_screens; }

    /// The grid's cards, in the order of the tools.
    const std::vector<QAbstractButton*>& toolCards() const { return m_toolCards; }

    /// The guide's card headers, in the order of the connection kinds.
    const std::vector<QAbstractButton*>& guideHeaders() const { return m_guideHeaders; }

    QPushButton& allToolsButton() { return *m_allTools; }

    RitualBoldButton& backButton() { return *m_back; }

    RitualBoldButton& forwardButton() { return *m_forward; }

    RitualFlowHeader& header() { return *m_header; }

    ToneLabel& hint() { return *m_hint; }

    /// The content of the stage on show.
    QWidget& stageContent() { return *m_content; }

    /// The named control of the stage on show (object name), or null.
    template <typename T>
    T* control(const QString& name) const
    {
        return m_content->findChild<T*>(name);
    }

protected:
    void sync() override;
    void showEvent(QShowEvent* event) override;

private:
    ConnectionsPage(ConnectionsModel* model, QWidget* parent);
    QWidget* gridScreen();
    QWidget* toolScreen();
    void buildGuide();
    void buildStage(SetupTool tool, int stage);
    void refreshStage();
    QWidget* configurationBlock(SetupTool tool);
    /// The task connectors' settings for a task tool's stage; null without a delivery service.
    QWidget* taskConnectorsView(SetupTool tool, int stage);
    QWidget* diagnosticsCard(ConnectionKind kind, bool actions);

    ConnectionsModel* m_model = nullptr;
    QStackedWidget* m_screens = nullptr;
    std::vector<QAbstractButton*> m_toolCards;
    std::vector<QAbstractButton*> m_guideHeaders;
    QVBoxLayout* m_guideBody = nullptr;
    std::optional<ConnectionKind> m_guideShown;
    bool m_guideBuilt = false;
    QPushButton* m_allTools = nullptr;
    RitualFlowHeader* m_header = nullptr;
    ToneLabel* m_hint = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    RitualBoldButton* m_back = nullptr;
    RitualBoldButton* m_forward = nullptr;
    std::optional<std::pair<SetupTool, int>> m_built;
    /// The stage's widgets that read the model again at each change.
    std::vector<std::function<void()>> m_refreshers;
};
