#pragma once

#include <optional>

#include <QObject>

/// What a check of the login agent found.
struct LoginAgentAnswer
{
    /// The agent that starts Zelmar with the session and again whenever it ends is loaded in this session;
    /// nothing when the check could not run.
    std::optional<bool> loaded;
    /// The desktop's autostart entry starts Zelmar with the session (without starting it again if it ends).
    bool autostart = false;

    bool operator==(const LoginAgentAnswer&) const = default;
};

/// Asks the session whether Zelmar's login agent is loaded. Each check runs away from the GUI thread and
/// ends with one `answered`; checks may overlap, each answer comes when its check ends.
class LoginAgent : public QObject
{
    Q_OBJECT

public:
    ~LoginAgent() override = default;

    virtual void check() = 0;

signals:
    void answered(LoginAgentAnswer answer);

protected:
    explicit LoginAgent(QObject* parent = nullptr)
        : QObject(parent)
    {}
};
