#pragma once

#include <functional>
#include <vector>

#include "app/views/classic/ClassicForm.h"
#include "core/connections/ConnectionKind.h"
#include "core/model/Config.h"

class ConnectionsModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
struct PageContext;

/// The connections page of the classic layout: one form for every connection over the same model as the
/// film page, with the key protection, the guide, the state of each connection, the recovery of copies and
/// the LifeOS overview embedded. Each connection's section is named by its connection's identifier, which
/// the guide, the state cards and the settings search scroll to.
class ClassicConnectionsPage final : public ClassicForm
{
    Q_OBJECT

public:
    explicit ClassicConnectionsPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicConnectionsPage() override;

    ConnectionsModel& model() { return *m_model; }

    /// The section of `kind`.
    QGroupBox* section(ConnectionKind kind) const;

    /// Brings the section of `kind` to the middle of the visible area.
    void centreOn(ConnectionKind kind);

    QLineEdit& webhookAddress() { return *m_webhookAddress; }

    QPushButton& webhookTest() { return *m_webhookTest; }

    QLabel& webhookStatus() { return *m_webhookStatus; }

    QLabel& maskedKey() { return *m_maskedKey; }

    QPushButton& showKey() { return *m_showKey; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildGuide();
    void buildStates();
    void buildCloudAndNotes();
    void buildWebhookAndKey();
    void buildLifeOS();
    void buildPartnerAndReview();
    void buildSentData();
    QGroupBox* connectionSection(ConnectionKind kind, const QString& title);
    QCheckBox* checkBox(QGroupBox* section, const QString& title, bool Config::*field);
    QLineEdit* field(QGroupBox* section,
                     const QString& label,
                     const QString& placeholder,
                     QString Config::*field,
                     bool secret);
    void sync();

    ConnectionsModel* m_model;
    std::vector<std::function<void()>> m_refreshers;
    QVBoxLayout* m_guideBody = nullptr;
    QLineEdit* m_webhookAddress = nullptr;
    QPushButton* m_webhookTest = nullptr;
    QLabel* m_webhookStatus = nullptr;
    QLabel* m_maskedKey = nullptr;
    QPushButton* m_showKey = nullptr;
};
