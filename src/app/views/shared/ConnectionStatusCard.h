#pragma once

#include <QWidget>

#include "app/theme/FilmTheme.h"
#include "core/connections/ConnectionKind.h"

class AccessibilityPrefs;
class ConnectionEvidence;
class QVBoxLayout;
class ToneLabel;

/// The state of one connection as the log tells it: its header with "Réglages" or "Configurer", its
/// readiness and message, the evidence of each stage with what to do after a failure, and, with `actions`,
/// the tests a configured connection offers. Asking for the settings is left to the page that hosts it.
class ConnectionStatusCard final : public QWidget
{
    Q_OBJECT

public:
    ConnectionStatusCard(ConnectionEvidence& model,
                         ConnectionKind kind,
                         bool actions,
                         const AccessibilityPrefs* prefs,
                         QWidget* parent = nullptr);

    /// Builds the card again from the model, drawn for `appearance`.
    void refresh(Appearance appearance);

    /// A line in the warning colour, as the connection cards write what needs the user.
    static ToneLabel* warning(const QString& text, const AccessibilityPrefs* prefs, int pixels = 12);

    /// What the line over the cards says while the connection log cannot be kept on disk: one line for all
    /// the cards, since the log is one.
    static QString logWarningText();
    static QString logWarningSymbol();

signals:
    /// "Réglages", "Configurer" or a fix was clicked: the page shows the connection's settings.
    void configureRequested();

private:
    ConnectionEvidence& m_model;
    ConnectionKind m_kind;
    bool m_actions;
    const AccessibilityPrefs* m_prefs;
    QVBoxLayout* m_layout = nullptr;
};
