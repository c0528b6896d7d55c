#pragma once

#include <functional>
#include <optional>

#include <QSize>
#include <QString>
#include <QStringList>

#include "core/Paths.h"

class QWidget;

/// The screenshot mode: "--captures-demo <folder>" draws the program's own windows over fictional data into
/// PNG files in that folder, then ends. Nothing is put on screen and nothing of the user's is read or
/// written: the data lives in a throw-away folder in the temporary folder, removed at the end.
namespace DemoCaptures {

inline constexpr char argument[] = "--captures-demo";
/// The throw-away folder: this prefix and a fresh UUID, in the temporary folder.
inline constexpr char folderPrefix[] = "zelmar-captures-demo-";

/// Which picture sets a run makes and how: each is an environment variable that is on when present, even
/// empty; only the style, accent and clock ones read their value.
struct Switches
{
    bool glass = false;
    bool extra = false;
    bool onboarding = false;
    bool scroll = false;
    bool flows = false;
    bool composer = false;
    bool experience = false;
    bool gems = false;
    bool password = false;
    bool realAvatar = false;
    bool touchID = false;
    bool help = false;
    bool looks = false;
    bool light = false;
    bool film = false;
    bool compact = false;
    bool narrow = false;
    bool simple = false;
    std::optional<QString> style;
    std::optional<QString> accent;
    std::optional<QString> clock;

    static Switches fromEnvironment();

    /// The main window's frame: compact, else the regular size, else the film sizes (narrow or wide).
    QSize mainWindow() const;
};

/// One run of the mode, on the application object that exists.
struct Request
{
    /// The output folder, which exists.
    QString output;
    Switches switches;
    /// The user's own locations, which the throw-away folder must stay out of.
    Paths real;
    /// Where the throw-away folder is made.
    QString temporaryRoot;
    /// Called with each picture's name and the widget drawn, just before it is written (tests read it).
    std::function<void(const QString& name, QWidget& shown)> inspect = {};
};

struct Outcome
{
    /// 0 every picture written, 1 a picture failed (the earlier ones stay), 3 refused: the throw-away folder
    /// or the output folder would lie among the user's own.
    int status = 0;
    /// Why a picture failed, or why the output folder was refused.
    QString failure;
    /// The names of the pictures written, in order, without ".png".
    QStringList written;
};

/// The size a main window of `window` points is laid out at: the pages are made for windows at least as wide
/// as the main window's opening width, so a narrower one is enlarged to it, its proportions kept; the
/// picture stays the size asked.
QSize layoutSize(QSize window);

/// Whether "--captures-demo" is among the arguments.
bool isAsked(int argc, char** argv);

/// The whole mode, before any application object exists: the offscreen platform unless another is set,
/// French texts, the pictures, and the line that tells the outcome. The exit status: 0 written, 1 failed,
/// 2 no folder after the argument, 3 refused (an output folder among the program's own says so). A signal
/// that ends the run removes the throw-away folder first.
int run(int argc, char** argv);

/// Makes every picture `request` asks for.
Outcome capture(const Request& request);

/// The folder after the argument with a leading "~" taken as the home folder; nothing when the argument
/// comes last.
std::optional<QString> outputFolder(const QStringList& arguments);

}  // namespace DemoCaptures
