// The lock-screen scenes of a screenshot run: the lock, its password prompt, the night block and the
// congratulation, and the gallery of looks with its contact sheet.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>

#include <unistd.h>

#include "app/captures/CaptureOutput.h"
#include "app/captures/CaptureSession.h"
#include "app/captures/CaptureWindow.h"
#include "app/captures/CaptureWorld.h"
#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/lock/LockController.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/lock/LockLookNames.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/lock/LockScreenView.h"
#include "core/json/Json.h"
#include "core/policy/Blocks.h"
#include "core/policy/Unlock.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"
#include "platform/linux/LinuxUserAccount.h"

// Gathers what a lock view needs from the run itself: its clock, the fixed time, the glass switch
// and the configured accent. The step palette is worked out once, here, and copied into the
// closure, so a later change of the settings does not reach the pieces. The clock and zone are
// read through `this`, so the environment must not be used once the session is gone.
LockViewEnvironment CaptureSession::lockEnvironment(LockModel& model)
{
    LockViewEnvironment environment;
    environment.clock = &m_clock;
    environment.locale = QLocale(QLocale::French, QLocale::France);
    environment.accent = m_world.store().config().accent;
    environment.fixedTime = m_fixedTime;
    environment.forceGlassFallback = !m_switches.glass;
    const StepPalette palette = StepColours::shown(m_world.store().config());
    environment.pieces = lockScreenPieces(model, nullptr, [this, palette] {
        return StepAreaContext{m_clock, m_zone, palette, false, false};
    });
    return environment;
}

// Puts a newly made lock screen in the capture window at each call, so a scene that needs another
// frame size sets the model first and then calls this. The window must exist already: `lockScreen`
// makes it. It returns only after `waitForPictures`, which lets the caller save the picture
// straight away.
void CaptureSession::showLock(QSize frame)
{
    m_lockWindow->setFrameSize(frame);
    // The screen the lock session puts on the first screen, in French, with the run's fixed time and glass
    // and the demo pictures, whose loading the run waits for.
    QWidget* made = m_demo.lock().makeScreen(0, [this](LockContentInputs& inputs) {
        inputs.pictures = &m_pictures;
        inputs.wallpapers = nullptr;
        inputs.dataFolder = std::nullopt;
        inputs.demo = true;
        inputs.environment.locale = QLocale(QLocale::French, QLocale::France);
        inputs.environment.fixedTime = m_fixedTime;
        inputs.environment.forceGlassFallback = !m_switches.glass;
    });
    // `makeScreen` hands back a plain widget; the concrete type is needed to reach the backdrop
    // whose pictures are waited for.
    auto* screen = qobject_cast<LockScreenView*>(made);
    Q_ASSERT(screen != nullptr);
    m_lockWindow->setContent(screen);
    m_lockWindow->settle(50);
    waitForPictures(*screen);
}

// Waits in two stages: first for the picture worker, then for the pictures the backdrop holds,
// with events handled in between so that the screen can take them in.
void CaptureSession::waitForPictures(LockScreenView& screen)
{
    m_pictures.waitForWorker();
    const LockBackdropState& state = screen.backdrop()->state();
    QElapsedTimer elapsed;
    elapsed.start();
    // A missing picture counts as settled, so a look with neither wallpaper nor photo does not
    // wait. The state is held by reference, so each pass sees what the events handled since the
    // last one have changed.
    const auto settled = [&state] {
        for (const auto& picture : {state.wallpaper, state.photo}) {
            if (picture && !picture->settled()) {
                return false;
            }
        }
        return true;
    };
    // The limit of 10 seconds keeps a picture that never settles from holding up the whole run;
    // the scene is then captured as it stands.
    while (!settled() && elapsed.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    m_lockWindow->settle(100);
}

// Has to run before the other lock scenes, because it sets the model pointer and makes the window
// that they all use. The model is filled before `showLock`, so the screen is made on complete
// data.
CaptureOutput::Outcome CaptureSession::lockScreen()
{
    const Config& config = m_world.store().config();
    m_lockModel = &m_demo.lock().controller().model();
    LockModel& model = *m_lockModel;
    model.setSteps(config.steps);
    const int count = int(config.steps.size());
    model.setRequired(Unlock::required(config.requiredSteps, count));
    model.setIsPreview(true);
    model.setIsTest(true);
    model.setScheme(LockModel::ColorScheme::dark);
    model.setLines({QStringLiteral("Finir la proposition client"),
                    QStringLiteral("Appeler le cabinet comptable"),
                    QString()});
    model.setLook(config.lockLook);
    model.setWhy(config.why);
    model.setStreak(12);
    const Calendar calendar(m_zone);
    const QDate today = calendar.dayOf(m_clock.now());
    std::vector<LockModel::NextRitual> next;
    // Blocks are not rituals and are left out of the list. Each start is placed on today's date in
    // the run's zone, even when that time has passed: with the clock at 20:00, a ritual starting
    // at 12:30 is still given as today 12:30.
    for (const Program& program : config.programs) {
        if (program.isBlock()) {
            continue;
        }
        next.push_back({Json::uuidText(program.id),
                        program.name,
                        calendar.at(today, int(program.startHour), int(program.startMinute)),
                        program.symbol,
                        program.color});
    }
    model.setNextRituals(next);
    // The lock is always dark, whatever the window's appearance.
    m_lockWindow = std::make_unique<CaptureWindow>(CaptureSizes::lockWindow, false);
    m_lockWindow->setPalette(
        AppPalette::make(QStringLiteral("dark"), config.accent, m_lockWindow->palette()));
    showLock(CaptureSizes::lockWindow);
    return saveLock(QStringLiteral("verrou"), CaptureSizes::lock);
}

// Shows the prompt on the screen `lockScreen` left in the window, by changing the model alone.
// Without the switch it returns the default outcome, which counts as success.
CaptureOutput::Outcome CaptureSession::passwordScreen()
{
    if (!m_switches.password) {
        return {};
    }
    LockModel& model = *m_lockModel;
    model.setIsPreview(false);
    model.setAskPassword(true);
    if (m_switches.realAvatar) {
        LinuxUserAccount account(QDBusConnection::systemBus(), getuid(), QDir::homePath());
        const std::optional<QString> picture = account.picturePath();
        // An account without a picture gives a null image, the same value the fictional person
        // gets.
        model.setAvatar(picture ? QImage(*picture) : QImage());
        model.setFullName(account.fullName());
    } else {
        // A fictional person: the account's own name and picture stay out of pictures made to be shared.
        model.setAvatar(QImage());
        model.setFullName(QStringLiteral("Camille"));
    }
    model.setBiometryAvailable(m_switches.touchID);
    model.setShowPasswordHelp(m_switches.help);
    m_lockWindow->settle(150);
    // The outcome is kept rather than returned at once, so the model goes back to its preview
    // state even when saving fails; the next scene starts from that state. The avatar and the name
    // are not put back.
    CaptureOutput::Outcome outcome = saveLock(QStringLiteral("x-verrou-mot-de-passe"), CaptureSizes::lock);
    model.setBiometryAvailable(false);
    model.setShowPasswordHelp(false);
    model.setAskPassword(false);
    model.setIsPreview(true);
    m_lockWindow->settle(50);
    return outcome;
}

// Takes two pictures from the same screen, changing only the model and letting the window settle
// before each one. The block's end lies 15780 seconds ahead, which is 4 h 23 min: with the clock
// at 22:00 it ends at 02:23.
CaptureOutput::Outcome CaptureSession::nightBlockAndCongratulation()
{
    if (!m_switches.extra) {
        return {};
    }
    LockModel& model = *m_lockModel;
    model.setProgramName(QStringLiteral("Blocage de nuit"));
    model.setBlockEnd(m_clock.now().addSecs(15780));
    model.setBlockDifficulty(BlockDifficulty::stricte);
    model.setPausesLeft(4);
    model.setAskingPause(true);
    model.setPauseReason(QStringLiteral("Envoyer le devis promis avant 8 h"));
    m_lockWindow->settle(150);
    if (CaptureOutput::Outcome outcome = saveLock(QStringLiteral("x-blocage"), CaptureSizes::lock);
        !outcome) {
        return outcome;
    }
    // The block's end, name and pause request are cleared before the celebration is switched on,
    // so the second picture is not taken with the block still set.
    model.setBlockEnd(std::nullopt);
    model.setProgramName(std::nullopt);
    model.setAskingPause(false);
    model.setStreakAfter(7);
    model.setCelebrating(true);
    m_lockWindow->settle(150);
    return saveLock(QStringLiteral("x-bravo"), CaptureSizes::lock);
}

// Works in four stages: the presets and the plain backgrounds, one picture each; the night block;
// the contact sheet of the first stage only; then two compact layouts. The first failure ends the
// gallery, and pictures already saved stay.
CaptureOutput::Outcome CaptureSession::lookGallery()
{
    if (!m_switches.looks) {
        return {};
    }
    LockModel& model = *m_lockModel;
    // The scene before this one ends with the celebration on, or with its block still set if a
    // save failed, so both are cleared here.
    model.setBlockEnd(std::nullopt);
    model.setProgramName(std::nullopt);
    model.setCelebrating(false);
    model.setIndex(0);

    struct Entry
    {
        QString file;
        QString label;
        LockLook look;
    };

    std::vector<Entry> entries;
    for (const QString& id : LockLook::presetIDs()) {
        entries.push_back(
            {QStringLiteral("look-") + id, LockLookNames::presetName(id), LockLook::preset(id)});
    }
    for (const QString& kind : {QStringLiteral("traditional"),
                                QStringLiteral("light"),
                                QStringLiteral("wallpaper"),
                                QStringLiteral("color"),
                                QStringLiteral("animated")}) {
        LockLook look = LockLook::withBackground(kind);
        look.showStreak = true;
        // Only these three kinds get a setting of their own; the others keep what `withBackground`
        // gives them, apart from the streak.
        if (kind == QLatin1String("color")) {
            look.color = QStringLiteral("bleu");
        } else if (kind == QLatin1String("wallpaper")) {
            look.blur = false;
        } else if (kind == QLatin1String("animated")) {
            look.gradient = QStringLiteral("lavande");
        }
        entries.push_back({QStringLiteral("fond-") + kind, LockLookNames::backgroundName(kind), look});
    }

    std::vector<std::pair<QString, QString>> sheet;
    for (Entry& entry : entries) {
        // Every entry gets the demo photo, whether or not its background shows one, so no look
        // depends on a photo of its own.
        entry.look.photo = QStringLiteral("lock-photo-demo.jpg");
        model.setLook(entry.look);
        // Only the light background is drawn in the light scheme: `fond-light` is light,
        // `fond-traditional` dark.
        model.setScheme(entry.look.background == QLatin1String("light") ? LockModel::ColorScheme::light
                                                                        : LockModel::ColorScheme::dark);
        showLock(CaptureSizes::gallery);
        if (CaptureOutput::Outcome outcome = saveLock(entry.file, CaptureSizes::gallery); !outcome) {
            return outcome;
        }
        // Added only after the save succeeded, so the contact sheet never names a picture that was
        // not written.
        sheet.emplace_back(entry.label, fileOf(entry.file));
    }

    // The scheme is not set for this picture: it is the one the last entry of the loop, the
    // animated background, left in the model. Changing the order of the entries can therefore
    // change this picture too.
    const Program block = Blocks::make();
    model.setLook(LockLook::forProgram(&block, m_world.store().config().lockLook));
    model.setProgramName(QStringLiteral("Blocage de nuit"));
    model.setBlockEnd(m_clock.now().addSecs(15780));
    model.setPausesLeft(4);
    model.setAskingPause(false);
    showLock(CaptureSizes::gallery);
    if (CaptureOutput::Outcome outcome = saveLock(QStringLiteral("blocage-nuit"), CaptureSizes::gallery);
        !outcome) {
        return outcome;
    }

    if (CaptureOutput::Outcome outcome =
            CaptureOutput::contactSheet(sheet, 4, m_folder, QStringLiteral("planche.png"));
        !outcome) {
        return outcome;
    }
    // The contact sheet does not go through `saveLock`, so its name is added to the written list
    // here, without the extension.
    m_written.append(QStringLiteral("planche"));

    model.setBlockEnd(std::nullopt);
    model.setProgramName(std::nullopt);
    model.setCelebrating(false);
    // The same preset is used twice with only the card's side changed, giving
    // `layout-split-left-compact` and `layout-split-right-compact`.
    for (const QString& position : {QStringLiteral("split-left"), QStringLiteral("split-right")}) {
        LockLook look = LockLook::preset(u"film");
        look.cardPosition = position;
        model.setLook(look);
        model.setScheme(LockModel::ColorScheme::dark);
        showLock(CaptureSizes::compact);
        if (CaptureOutput::Outcome outcome = saveLock(
                QStringLiteral("layout-") + position + QStringLiteral("-compact"), CaptureSizes::compact);
            !outcome) {
            return outcome;
        }
    }
    return {};
}
