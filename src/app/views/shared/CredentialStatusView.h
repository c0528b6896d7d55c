#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class CredentialStatusModel;
class QPushButton;
class QVBoxLayout;

/// The section "Protection des clés", headed as its window layout heads its sections: the notice of an
/// interrupted restore with "Réessayer la récupération", then either the unreachable key vault with
/// "Réessayer l’accès au trousseau" or the reassuring line.
class CredentialStatusView final : public QWidget
{
    Q_OBJECT

public:
    CredentialStatusView(CredentialStatusModel& model,
                         const AccessibilityPrefs* prefs,
                         WindowStyle look,
                         QWidget* parent = nullptr);

    /// The retry of the shown notice; null when none is shown.
    QPushButton* retryRecoveryButton() const { return m_retryRecovery; }

    QPushButton* retryAccessButton() const { return m_retryAccess; }

private:
    void sync();

    CredentialStatusModel& m_model;
    const AccessibilityPrefs* m_prefs;
    QVBoxLayout* m_body = nullptr;
    QPushButton* m_retryRecovery = nullptr;
    QPushButton* m_retryAccess = nullptr;
};
