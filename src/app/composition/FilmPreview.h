#pragma once

#include <functional>
#include <memory>
#include <variant>

#include <QMainWindow>
#include <QPalette>
#include <QString>
#include <QStringList>

#include "core/Paths.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"

class FakePlatform;
class MainFrame;
class MainModel;
class NextActionModel;
class NextActionView;
class Store;
class WindowAssembly;
struct PageContext;

/// The developer preview of the whole main window, fully working, on fictional settings and progress in a
/// new private temporary folder: the user's store, folders, keychain and commitment are never read or
/// written, and no lock, tray, timer or notification of the regular application is made.
namespace FilmPreview {

/// The argument that asks for it.
inline constexpr char argument[] = "--preview-film-app";

/// The name of every preview folder starts with this, followed by a random part of its own.
inline constexpr char folderPrefix[] = "zelmar-film-preview-";

/// The code the fictional settings' emergency-code hash was made of.
inline constexpr char fictionalCode[] = "marbles-kiwi";

/// True when the arguments hold exactly `argument`.
bool isAsked(const QStringList& arguments);

/// The fictional settings: an advanced morning ritual of three steps at 07:00, the midday and evening
/// folders switched off, an emergency code, the gradient lock look, dark, with the lavender accent.
Config fictionalSettings();

/// The fictional progress: onboarded, the lock test passed, first started at `now`.
AppState fictionalProgress(const QDateTime& now);

/// Whether `folder` (an existing folder) lies in, or is, one of the folders the program keeps for the user
/// in `real` (store, secrets, preferences, commitment, cloud copy), symbolic links resolved.
bool insideRealFolders(const QString& folder, const Paths& real);

}  // namespace FilmPreview

/// What a preview is made with.
struct FilmPreviewSetup
{
    /// The stand-in system the preview runs on, whose keychain, preferences and desktop are none of the
    /// user's; the running preview puts the system clock and the user's accessibility settings in it.
    FakePlatform& fakes;
    /// The user's own locations, which the preview must stay out of.
    Paths real;
    /// Called with the new folder before anything is written there; tests put obstacles in it.
    std::function<void(const QString&)> beforeStore = {};
};

/// Why a preview did not open: the process's exit status and what it prints on standard output (nothing
/// for a refused folder).
struct FilmPreviewRefusal
{
    int status = 1;
    QString message;
};

/// The preview's data and models over its temporary folder, assembled as the program is over stand-in
/// backends (no network, login agent, helper or lock window reaches the system): the store, the main-window
/// model, the next action and the page context, ready for the window.
class FilmPreviewSession
{
public:
    /// Makes the folder and writes the fictional settings, progress, journal and next action into it.
    static std::variant<std::unique_ptr<FilmPreviewSession>, FilmPreviewRefusal> open(FilmPreviewSetup setup);

    ~FilmPreviewSession();
    FilmPreviewSession(const FilmPreviewSession&) = delete;
    FilmPreviewSession& operator=(const FilmPreviewSession&) = delete;

    /// The temporary folder; it stays on disk when the preview ends.
    QString folder() const;

    Store& store();
    MainModel& model();
    NextActionModel& nextAction();
    PageContext& pages();
    const FilmPreviewSetup& setup() const;

    /// The main window as the assembly makes it; a test run of the lock shows the in-window preview of the
    /// morning ritual, and the status bar stays empty.
    const WindowAssembly& window() const;

    /// Whether the stand-in lock windows were ever raised.
    bool lockRaised() const;

private:
    struct Owned;
    explicit FilmPreviewSession(std::unique_ptr<Owned> owned);

    std::unique_ptr<Owned> m_owned;
};

/// The preview's main window: the main window's pages above the notice of fictional data, with the menus
/// "Zelmar", "Édition", "Fenêtre" (the pages, the first nine on Ctrl+1 … Ctrl+9) and "Apparence".
class FilmPreviewWindow final : public QMainWindow
{
    Q_OBJECT

public:
    /// With `processColours`, the colours chosen become the whole process's, for the sheets and dialogs too
    /// (the running preview); otherwise only the two windows take them.
    explicit FilmPreviewWindow(FilmPreviewSession& session,
                               bool processColours = false,
                               QWidget* parent = nullptr);
    ~FilmPreviewWindow() override;

    MainFrame& frame() { return *m_frame; }

    /// The next-action window, made on first `showAction`.
    NextActionView* actionWindow() const { return m_actionWindow.get(); }

    /// Opens, or brings forward, the next-action window.
    void showAction();

    /// Dark (true) or light colours, for this window and the next-action window.
    void setDark(bool dark);

    bool isDark() const { return m_dark; }

private:
    FilmPreviewSession& m_session;
    MainFrame* m_frame = nullptr;
    std::unique_ptr<NextActionView> m_actionWindow;
    QPalette m_system;
    bool m_processColours = false;
    bool m_dark = true;
};

/// Runs the preview until the user quits it. Returns 0 then, 1 when the fictional data could not be
/// written, 2 when the preview folder lies in the user's own folders; the reason is printed first. Needs
/// the QApplication made and nothing of the regular application started.
int runFilmPreview(FilmPreviewSetup setup);
