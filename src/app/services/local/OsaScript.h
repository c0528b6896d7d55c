#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QStringList>

/// Runs AppleScript through the `osascript` program found in `PATH`. The script text is fixed by the caller;
/// every value travels as its own argument after "--" and is read inside the script as an item of `argv`, so
/// no value can end a string literal, add a command or be read as an option.
class OsaScript
{
public:
    explicit OsaScript(std::chrono::milliseconds timeout = std::chrono::seconds(60));

    /// The program's path; empty when it is not installed (the usual desktop).
    static QString program();

    /// Whether the program is installed.
    static bool available() { return !program().isEmpty(); }

    /// Runs the script made of `lines` with `values` as its arguments, in its own process, and calls `done`
    /// once, later, unless `context` goes first: what it printed when it ended with status 0 in time, else
    /// nothing (the program missing, failing or hanging, which is then killed).
    void run(const QStringList& lines,
             const QStringList& values,
             QObject* context,
             std::function<void(std::optional<QByteArray>)> done) const;

private:
    std::chrono::milliseconds m_timeout;
};
