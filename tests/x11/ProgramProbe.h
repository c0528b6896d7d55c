#pragma once

#include <algorithm>
#include <functional>
#include <optional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QRect>
#include <QTest>

/// The probe of a running program built with tests (`ZELMAR_TEST_PROBE`): where a shown control lies, every
/// text shown, the text of the control that has the keyboard.
class ProgramProbe
{
public:
    /// `running` says whether the program still runs: a wait ends early once it does not.
    ProgramProbe(QString path, std::function<bool()> running, int patienceMs)
        : m_path(std::move(path))
        , m_running(std::move(running))
        , m_patienceMs(patienceMs)
    {}

    QString path() const { return m_path; }

    /// One question; empty when it cannot be asked.
    QByteArray ask(const QByteArray& request)
    {
        if (m_socket.state() != QLocalSocket::ConnectedState) {
            m_socket.abort();
            m_socket.connectToServer(m_path);
            if (!m_socket.waitForConnected(1000)) {
                return {};
            }
        }
        m_socket.write(request + '\n');
        if (!m_socket.waitForBytesWritten(m_patienceMs)) {
            return {};
        }
        while (!m_socket.canReadLine()) {
            if (!m_socket.waitForReadyRead(m_patienceMs)) {
                return {};
            }
        }
        return m_socket.readLine().trimmed();
    }

    bool shows(const QString& text)
    {
        const QJsonArray texts = QJsonDocument::fromJson(ask("texts")).array();
        return std::any_of(
            texts.begin(), texts.end(), [&](const QJsonValue& shown) { return shown.toString() == text; });
    }

    /// Where the shown control that reads `text` lies, once it is there, can be used and has come to rest (a
    /// stage that slides in moves its controls for a moment).
    std::optional<QRect> control(const QString& text)
    {
        std::optional<QRect> found;
        QByteArray last;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const QByteArray answer = ask("find " + text.toUtf8());
                const QList<QByteArray> parts = answer.split(' ');
                if (parts.size() == 5 && parts[4] == "1" && answer == last) {
                    found = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
                }
                last = answer;
                QTest::qWait(100);
                return found.has_value() || !m_running();
            },
            3 * m_patienceMs));
        return found;
    }

private:
    QString m_path;
    std::function<bool()> m_running;
    int m_patienceMs;
    QLocalSocket m_socket;
};
