#pragma once

#include <chrono>
#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringList>

/// Runs the desktop's small command-line tools, found by name in a search path (the user's `PATH` unless
/// told otherwise). Arguments always travel as a list, never through a shell.
class ProgramRunner
{
public:
    /// `searchPath` is the list of folders a program is looked for in; an empty list finds nothing.
    explicit ProgramRunner(QStringList searchPath = userSearchPath(),
                           std::chrono::milliseconds timeout = std::chrono::seconds(2));

    /// The folders of the `PATH` environment variable.
    static QStringList userSearchPath();

    /// The full path of the program; empty when it is not in the search path.
    QString find(const QString& program) const;

    /// Runs the program and returns what it printed, when it ends by itself with status 0 within the time
    /// limit; nothing when it is missing, fails or hangs (then it is killed).
    [[nodiscard]] std::optional<QByteArray> read(const QString& program, const QStringList& arguments) const;

    /// Runs the program and returns whatever it printed, however it ended: a failing status still gives its
    /// output, and past the time limit it is killed and what it printed so far is given. Nothing only when it
    /// is missing or does not start.
    [[nodiscard]] std::optional<QByteArray> readPrinted(const QString& program,
                                                        const QStringList& arguments) const;

    /// Starts the program and leaves it running on its own; true when it started.
    [[nodiscard]] bool launch(const QString& program, const QStringList& arguments) const;

private:
    QStringList m_searchPath;
    std::chrono::milliseconds m_timeout;
};
