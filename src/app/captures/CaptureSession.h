#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QDateTime>
#include <QSize>
#include <QStringList>
#include <QTimeZone>

#include "app/captures/CaptureOutput.h"
#include "app/captures/DemoCaptures.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockViewKit.h"
#include "app/views/window/MainFrame.h"
#include "core/model/Step.h"

class CaptureFolder;
class CaptureWindow;
class CaptureWorld;
class Clock;
class LockModel;
class LockScreenView;
class ProgramAssembly;

/// The sizes of the pictures and of the windows they show.
namespace CaptureSizes {
/// Main-window pictures (the regular window's, enlarged).
inline constexpr QSize page(939, 1100);
inline constexpr QSize lockWindow(1000, 793);
inline constexpr QSize lock(1200, 951);
inline constexpr QSize gallery(1400, 1100);
inline constexpr QSize compact(1000, 1100);
inline constexpr QSize experienceWindow(1000, 700);
inline constexpr QSize experience(1200, 840);
}  // namespace CaptureSizes

/// One run's windows, models and pictures: the main window's scenes, then the lock's, in the order a run
/// makes them. Every window and model of a scene is made over the demo world, assembled as the program is;
/// nothing a picture shows can start anything.
class CaptureSession
{
public:
    /// `demo` is assembled; `folder` is the request's output folder, opened and checked.
    CaptureSession(const DemoCaptures::Request& request,
                   const CaptureFolder& folder,
                   CaptureWorld& demo,
                   const QTimeZone& zone,
                   std::optional<QDateTime> fixedTime);
    ~CaptureSession();
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    /// Every scene asked for, in order; stops at the first picture that fails.
    CaptureOutput::Outcome run();

    const QStringList& written() const { return m_written; }

private:
    /// The picture `name` in the output folder, for reading it back.
    QString fileOf(const QString& name) const;

    /// Shows the window to the request's inspector, then writes it; the wide pictures' width applies.
    CaptureOutput::Outcome saveWindow(CaptureWindow& window, const QString& name, QSize pixels);

    /// The lock window's screen, square, at `pixels`.
    CaptureOutput::Outcome saveLock(const QString& name, QSize pixels);

    /// What the main window of `world` is made with: the program's hooks, which start nothing here, with the
    /// run's fixed time and glass.
    MainFrame::Hooks frameHooks(CaptureWorld& world);

    void makeMainWindow();

    /// A world of a scene's own, assembled over a copy of the demo data in the folder `name` inside the demo
    /// folder: what the scene puts in its window model is neither shown by the main window nor stored with
    /// the demo data. Null when the copy failed.
    std::unique_ptr<CaptureWorld> sceneWorld(const QString& name);

    /// The main window shows `world`'s model and store.
    void showMainWindowOf(CaptureWorld& world);

    /// The first start over a blank store: the three stages of the setup in a window of their own, then
    /// the Today page and the folders as a new user sees them.
    CaptureOutput::Outcome firstRun();

    /// The four base pages, then the eight further ones; each followed by its scrolled pages when asked.
    CaptureOutput::Outcome mainPages();

    /// The morning, evening and night-block folders, with their editor's stages when asked.
    CaptureOutput::Outcome folderPages();

    /// Saves `count` stages of a flow, each set by `show` (stage from 0), as `<name>-1` … `<name>-<count>`.
    CaptureOutput::Outcome stages(const QString& name, int count, const std::function<void(int)>& show);

    /// Every stage of the staged pages, of the lock-screen settings and of each connection tool.
    CaptureOutput::Outcome pageFlows();

    /// The folder editor's four stages and, with the advanced options, their three stages.
    CaptureOutput::Outcome folderStages(const QString& name);

    /// The composer sheets of the morning folder, over a model of their own whose draft holds one step more
    /// (never saved), three stages each.
    CaptureOutput::Outcome composerSheets();

    /// How a scene's view stands in the experience window.
    enum class Framing
    {
        /// The view takes the whole window.
        fill,
        /// The view keeps its own size, in the window's middle.
        centred,
    };

    /// `view` in the experience window, in the dark colours over the window's background.
    CaptureOutput::Outcome
    experienceScene(QWidget* view, const QString& name, Framing framing = Framing::fill);

    /// The tour of four pages and the first experience of Zelmar: the setup, the lock's steps, a resumed
    /// ritual, LifeOS receiving the priorities, a settings restore and the measure of a step adjustment.
    CaptureOutput::Outcome experienceSeries();

    /// "experience-07": the before-and-after measure of `intention`, shortened from 50 words to its own.
    CaptureOutput::Outcome adjustmentScene(const Step& intention);

    /// Every milestone badge, earned and not, large and small, in the light and the dark colours.
    CaptureOutput::Outcome milestoneBadges();

    /// What the experience's lock views are drawn with: the demo data's accent, the fixed time when asked,
    /// step pieces that send nowhere.
    LockViewEnvironment lockEnvironment(LockModel& model);

    /// Puts a new lock screen, as the lock session draws it over its model, in the lock window, with the
    /// run's fixed time, glass and demo pictures, and waits for its pictures.
    void showLock(QSize frame);

    /// Until the backdrop pictures have loaded (ten seconds at most).
    void waitForPictures(LockScreenView& screen);

    /// The morning ritual's lock in its test run, over the demo pictures; the lock session's model, set for
    /// the picture, serves the scenes after it.
    CaptureOutput::Outcome lockScreen();

    /// The password prompt, with a fictional name unless the real account is asked for.
    CaptureOutput::Outcome passwordScreen();

    CaptureOutput::Outcome nightBlockAndCongratulation();

    /// Every preset look and background kind, the night block's look, the contact sheet of the gallery and
    /// the two side-by-side layouts at a compact size.
    CaptureOutput::Outcome lookGallery();

    const DemoCaptures::Request& m_request;
    const CaptureFolder& m_folder;
    const DemoCaptures::Switches& m_switches;
    CaptureWorld& m_demo;
    ProgramAssembly& m_world;
    Clock& m_clock;
    const QTimeZone& m_zone;
    std::optional<QDateTime> m_fixedTime;
    QStringList m_written;
    std::unique_ptr<CaptureWindow> m_mainWindow;
    LockModel* m_lockModel = nullptr;
    LockPictures m_pictures;
    std::unique_ptr<CaptureWindow> m_lockWindow;
    std::unique_ptr<CaptureWindow> m_experienceWindow;
};
