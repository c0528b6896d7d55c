/*
 * Plays the completion sound by launching an outside program. command() chooses it afresh on each
 * call, and both isAvailable() and playCompletion() rest on that choice, so they follow the same
 * rules.
 */
#include "platform/linux/CommandSoundPlayer.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString soundFile = QStringLiteral("sounds/freedesktop/stereo/complete.oga");

}  // namespace

CommandSoundPlayer::CommandSoundPlayer(ProgramRunner runner, QStringList dataFolders)
    : m_runner(std::move(runner))
    , m_dataFolders(std::move(dataFolders))
{}

QStringList CommandSoundPlayer::sessionDataFolders()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty()) {
        home = QDir::homePath() + QStringLiteral("/.local/share");
    }
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) {
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    }
    // The user's folder comes first, so its sound wins over a system one. With both variables
    // unset the order is ~/.local/share, /usr/local/share, /usr/share.
    return QStringList{home} + dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

bool CommandSoundPlayer::isAvailable() const
{
    return command().has_value();
}

bool CommandSoundPlayer::playCompletion()
{
    const std::optional<Command> play = command();
    // With no command, launch is not called and the result is false.
    return play && m_runner.launch(play->program, play->arguments);
}

std::optional<CommandSoundPlayer::Command> CommandSoundPlayer::command() const
{
    const QString canberra = QStringLiteral("canberra-gtk-play");
    if (!m_runner.find(canberra).isEmpty()) {
        // This player takes a sound by its id, so it is chosen before a file is looked for.
        return Command{canberra, {QStringLiteral("--id=complete"), QStringLiteral("--description=Zelmar")}};
    }
    QString file;
    for (const QString& folder : m_dataFolders) {
        if (QFileInfo(folder + QLatin1Char('/') + soundFile).isFile()) {
            file = folder + QLatin1Char('/') + soundFile;
            break;
        }
    }
    // The players below need a file to play, so without one they are not even searched for.
    if (file.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& player : {QStringLiteral("paplay"), QStringLiteral("pw-play")}) {
        if (!m_runner.find(player).isEmpty()) {
            // "--" keeps a file name from ever reading as an option.
            return Command{player, {QStringLiteral("--"), file}};
        }
    }
    return std::nullopt;
}
