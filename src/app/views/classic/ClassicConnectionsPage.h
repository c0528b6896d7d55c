#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <vector>

#include <QPointer>

#include "app/views/classic/ClassicForm.h"
#include "app/views/shared/KeyRow.h"
#include "app/views/shared/WebhookTestRow.h"
#include "core/connections/ConnectionKind.h"
#include "core/model/Config.h"

class ConnectionsModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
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

    QPushButton& webhookTest() { return m_webhookTest->testButton(); }

    QLabel& webhookStatus() { return m_webhookTest->status(); }

    QLabel& maskedKey() { return m_key->masked(); }

    QPushButton& showKey() { return m_key->showButton(); }

    /// The pause in the typing after which a typed text goes to the settings.
    static constexpr std::chrono::milliseconds typingPause{500};

    /// Hands what was typed and not handed yet to the settings, which the window then saves.
    void commitTyping();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildGuide();
    void buildStates();
    void buildCloudAndNotes();
    void buildWebhook();
    void buildKey();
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
    /// Keeps `widget`, with the keyboard (a field typed in, a button pressed), at its place on screen while
    /// the page changes around it.
    void holdInPlace(QWidget* widget);

    ConnectionsModel* m_model;
    std::vector<std::function<void()>> m_refreshers;
    QTimer* m_typingPause = nullptr;
    /// The fields typed in since the last pause, each with how it writes its text.
    std::map<QLineEdit*, std::function<void()>> m_typed;
    QPointer<QWidget> m_held;
    /// Where `m_held` stands in the visible area.
    int m_heldAt = 0;
    bool m_holdPending = false;
    bool m_holding = false;
    QVBoxLayout* m_guideBody = nullptr;
    QLineEdit* m_webhookAddress = nullptr;
    WebhookTestRow* m_webhookTest = nullptr;
    KeyRow* m_key = nullptr;
};
