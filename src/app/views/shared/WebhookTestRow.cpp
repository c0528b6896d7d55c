/*
 * Shows the outcome of a webhook test beside the button that starts one. The row keeps no state of
 * its own: it copies the tester's state into its widgets when sync() is called, and it does not
 * listen to the tester, so its owner calls sync() after a change. The tester is held by reference
 * and must outlive the row.
 */
#include "app/views/shared/WebhookTestRow.h"

#include <optional>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/viewmodels/shared/WebhookTester.h"
#include "app/views/kit/PageKit.h"

using namespace Qt::StringLiterals;

WebhookTestRow::WebhookTestRow(WebhookTester& tester,
                               WindowStyle look,
                               const AccessibilityPrefs* prefs,
                               QWidget* parent)
    : QWidget(parent)
    , m_tester(tester)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (look == WindowStyle::classic) {
        // The form deepens its placeholder colour so that the secondary texts stay readable.
        m_status = new QLabel(this);
        m_status->setWordWrap(true);
        m_status->setForegroundRole(QPalette::PlaceholderText);
    } else {
        m_status = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, this);
    }
    m_status->setObjectName(u"webhookStatus"_s);
    row->addWidget(m_status, 1);
    m_test = new QPushButton(tr("Envoyer un test"), this);
    m_test->setObjectName(u"webhookTest"_s);
    connect(m_test, &QPushButton::clicked, this, [this] {
        // Directly connected slots have finished by the time emit returns, so what they save is in
        // place before test() runs.
        emit testPressed();
        m_tester.test();
    });
    // Right-aligned so that it keeps its size while no status line shows beside it.
    row->addWidget(m_test, 0, look == WindowStyle::classic ? Qt::AlignRight : Qt::Alignment());
    sync();
}

void WebhookTestRow::sync()
{
    const std::optional<QString> line = m_tester.status();
    m_status->setText(line.value_or(QString()));
    // Without a status the label is hidden, not just emptied.
    m_status->setVisible(line.has_value());
    m_test->setEnabled(m_tester.canTest());
}
