#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class QLabel;
class QPushButton;
class WebhookTester;

/// The webhook's test line in the look of its window layout: how the last test went, beside "Envoyer un
/// test".
class WebhookTestRow final : public QWidget
{
    Q_OBJECT

public:
    WebhookTestRow(WebhookTester& tester,
                   WindowStyle look,
                   const AccessibilityPrefs* prefs,
                   QWidget* parent = nullptr);

    QLabel& status() const { return *m_status; }

    QPushButton& testButton() const { return *m_test; }

    /// Shows the tester's state as it is now.
    void sync();

signals:
    /// "Envoyer un test" was pressed; the test goes out once this has been heard, so that a page can save the
    /// address being typed first.
    void testPressed();

private:
    WebhookTester& m_tester;
    QLabel* m_status = nullptr;
    QPushButton* m_test = nullptr;
};
