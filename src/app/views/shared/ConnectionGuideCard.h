#pragma once

#include <QString>
#include <QWidget>

#include "app/viewmodels/shared/ConnectionGuide.h"
#include "core/connections/ConnectionKind.h"

class AccessibilityPrefs;
class QAbstractButton;

/// One connection of the guide: its header (symbol, name, purpose) opens and closes it; open, it lists the
/// numbered steps, what data it uses and how to stop it, what its test checks, and "Configurer".
class ConnectionGuideCard final : public QWidget
{
    Q_OBJECT

public:
    ConnectionGuideCard(ConnectionKind kind,
                        const QString& symbol,
                        const ConnectionGuide::Texts& texts,
                        bool open,
                        const AccessibilityPrefs* prefs,
                        QWidget* parent = nullptr);

    QAbstractButton& header() { return *m_header; }

signals:
    /// The header was clicked.
    void toggleRequested();
    /// "Configurer" was clicked.
    void configureRequested();

private:
    QAbstractButton* m_header = nullptr;
};
