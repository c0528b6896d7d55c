/*
 * Shares the pause being planned through Qt properties, so that the page and the code applying the
 * change see the same values. Signals carry no value; listeners read it back through the getters.
 */
#pragma once

#include <optional>

#include <QDateTime>
#include <QObject>
#include <QString>

/// The vacation pause being planned on the schedule page: its start, its end and the message of its last
/// change.
class VacationPause final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime pauseStart READ pauseStart WRITE setPauseStart NOTIFY pauseStartChanged)
    Q_PROPERTY(QDateTime pauseEnd READ pauseEnd WRITE setPauseEnd NOTIFY pauseEndChanged)
    Q_PROPERTY(std::optional<QString> pauseMessage READ pauseMessage WRITE setPauseMessage NOTIFY
                   pauseMessageChanged)

public:
    using QObject::QObject;

    const QDateTime& pauseStart() const { return m_pauseStart; }

    const QDateTime& pauseEnd() const { return m_pauseEnd; }

    const std::optional<QString>& pauseMessage() const { return m_pauseMessage; }

    void setPauseStart(QDateTime pauseStart);
    void setPauseEnd(QDateTime pauseEnd);
    void setPauseMessage(std::optional<QString> pauseMessage);

signals:
    void pauseStartChanged();
    void pauseEndChanged();
    void pauseMessageChanged();

private:
    // Both dates are default-constructed, hence invalid until set; check `isValid()` before
    // calculating with them.
    QDateTime m_pauseStart;
    QDateTime m_pauseEnd;
    // None until a message is set, and none again once cleared.
    std::optional<QString> m_pauseMessage;
};
