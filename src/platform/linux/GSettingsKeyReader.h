#pragma once

#include <chrono>

#include <QObject>

#include "platform/DesktopKeyReader.h"
#include "platform/linux/ProgramRunner.h"

/// GNOME's settings through `gsettings get`, run without waiting for it: the answer comes when the program
/// ends. A program that hangs is killed after `timeout`.
class GSettingsKeyReader final : public QObject, public DesktopKeyReader
{
    Q_OBJECT

public:
    explicit GSettingsKeyReader(ProgramRunner runner,
                                std::chrono::milliseconds timeout = std::chrono::seconds(2),
                                QObject* parent = nullptr);
    ~GSettingsKeyReader() override;

    void read(const QString& schema, const QString& key, Done done) override;

private:
    ProgramRunner m_runner;
    std::chrono::milliseconds m_timeout;
};
