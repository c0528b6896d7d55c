#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "app/views/lock/LockPicture.h"
#include "app/views/lock/LockViewKit.h"
#include "platform/LockWindowHost.h"

class LockBackdrop;
class LockModel;
class LockPictures;
class LockView;
class WallpaperSource;

/// The content of one lock window or preview: the look's backdrop over the whole window and, on the window
/// that carries it, the lock interface above.
class LockScreenView final : public QWidget
{
    Q_OBJECT

public:
    struct Pictures
    {
        LockPictures* source = nullptr;
        /// The desktop picture of this window's screen.
        std::optional<QString> wallpaperFile;
        /// The data folder that holds the imported photo.
        std::optional<QString> dataFolder;
        /// Previews and screenshots use the demo pictures.
        bool demo = false;
        /// The longest side of each picture: a miniature needs far fewer pixels than a lock window.
        int maxPixel = LockPicture::maxPixel;

        /// What a preview shows: the desktop picture that `desktopPicture` names and the look's own photo
        /// from `dataFolder`, or the demo pictures when no function is given.
        static Pictures forPreview(LockPictures* source,
                                   const std::function<std::optional<QString>()>& desktopPicture,
                                   std::optional<QString> dataFolder,
                                   int maxPixel = LockPicture::maxPixel);
    };

    LockScreenView(LockModel& model,
                   Pictures pictures,
                   const LockViewEnvironment& environment,
                   bool showsLock,
                   QWidget* parent = nullptr);

    LockBackdrop* backdrop() const { return m_backdrop; }

    /// Null on the windows that show the backdrop alone.
    LockView* view() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void syncBackdrop();

    LockModel& m_model;
    Pictures m_pictures;
    const LockViewEnvironment m_environment;
    LockBackdrop* m_backdrop = nullptr;
    LockView* m_view = nullptr;
};

/// What the lock windows are built from.
struct LockContentInputs
{
    LockModel* model = nullptr;
    LockPictures* pictures = nullptr;
    /// Finds each screen's desktop picture; none: every screen goes without.
    const WallpaperSource* wallpapers = nullptr;
    std::optional<QString> dataFolder;
    /// The demo pictures instead of the desktop's and the imported photo, as screenshots show them.
    bool demo = false;
    LockViewEnvironment environment;
};

/// The lock window content for each screen, for the lock controller: the interface on the first screen,
/// the backdrop alone on the others. Everything the inputs point to must outlive the windows.
LockWindowHost::ContentFactory makeLockContent(LockContentInputs inputs);
