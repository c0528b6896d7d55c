#pragma once

#include <map>

#include "platform/ShortcutRunner.h"
#include "platform/linux/ProgramRunner.h"

class QProcess;

/// Shortcuts through the `shortcuts` program on the search path: `shortcuts list`, `shortcuts run NAME`,
/// the name always one argument of its own, never through a shell.
class CommandShortcutRunner final : public ShortcutRunner
{
    Q_OBJECT

public:
    explicit CommandShortcutRunner(ProgramRunner programs = ProgramRunner(), QObject* parent = nullptr);
    ~CommandShortcutRunner() override;

    bool isAvailable() const override;
    QStringList list() const override;
    [[nodiscard]] Result<quint64, QString> start(const QString& name) override;
    void terminate(quint64 run) override;

private:
    ProgramRunner m_programs;
    quint64 m_lastRun = 0;
    std::map<quint64, QProcess*> m_runs;
};
