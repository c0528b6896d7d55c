#pragma once

#include <QStringList>

#include "platform/SoundPlayer.h"
#include "platform/linux/ProgramRunner.h"

/// Plays the freedesktop sound theme's "complete" sound through the first player found: canberra-gtk-play
/// (which knows the sound theme), else paplay or pw-play with the theme's file. Without either, nothing
/// plays.
class CommandSoundPlayer final : public SoundPlayer
{
public:
    /// `dataFolders` are the folders the sound theme is looked for in (`$XDG_DATA_DIRS`).
    CommandSoundPlayer(ProgramRunner runner, QStringList dataFolders);

    /// The folders of `XDG_DATA_HOME` and `XDG_DATA_DIRS`, with the usual defaults.
    static QStringList sessionDataFolders();

    bool isAvailable() const override;
    [[nodiscard]] bool playCompletion() override;

private:
    struct Command
    {
        QString program;
        QStringList arguments;
    };

    std::optional<Command> command() const;

    ProgramRunner m_runner;
    QStringList m_dataFolders;
};
