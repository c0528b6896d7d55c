#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QUrl>

class WindowPolicy;

struct PageContext;

/// The webhook's test and example sends, for every page that offers them. A result only counts for the
/// address and key it was sent with: an answer that comes back after either changed is dropped unrecorded.
/// The film layout sends one test at a time and then clears the status line; the classic one sends each
/// press and says the test was for an older address, unless a newer test has been sent since.
class WebhookTester final : public QObject
{
    Q_OBJECT

public:
    WebhookTester(PageContext& context, const WindowPolicy& policy, QObject* parent = nullptr);

    /// The draft's address can be posted to.
    bool usable() const;
    /// A test is on its way (the classic layout: the last one sent).
    bool running() const;
    /// "Envoyer un test" takes a press: a usable address and, in the film layout, no test on its way.
    bool canTest() const;
    /// The line under the test button: "Envoi…", "HTTP n" or the connection failure; nothing before a test.
    std::optional<QString> status() const;
    /// Saves the draft, then posts the fictional result; the status line tells how it went.
    void test();
    /// The example from the diagnostics: recorded only while the stored address and key are unchanged.
    void sendExample();
    /// The body a test sends.
    QString sentData() const;

private:
    /// Posts the sample to `address` with `key`; `done` hears success, code, status.
    void post(const QUrl& address,
              const QString& key,
              std::function<void(bool, QString, std::optional<int>)> done);

    PageContext& m_context;
    const WindowPolicy& m_policy;
};
