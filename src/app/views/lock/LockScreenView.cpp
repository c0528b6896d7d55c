/*
 * Fills one lock window, or a preview, with a backdrop and, where asked, the lock itself on top.
 * Changes to the model's look or visibility lead to `syncBackdrop()`, which gathers a complete
 * state and hands it to the backdrop. `makeLockContent()` turns a set of inputs into the factory
 * that creates such a view for a window index.
 */
#include "app/views/lock/LockScreenView.h"

#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockView.h"
#include "platform/WallpaperSource.h"

LockScreenView::LockScreenView(LockModel& model,
                               Pictures pictures,
                               const LockViewEnvironment& environment,
                               bool showsLock,
                               QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_pictures(std::move(pictures))
    , m_environment(environment)
{
    // Created before the lock view, so it lies beneath it. The clock is dereferenced here and must
    // not be null.
    m_backdrop = new LockBackdrop(*m_environment.clock, this);
    if (showsLock) {
        m_view = new LockView(model, m_environment, this);
    }
    connect(&model, &LockModel::lookChanged, this, &LockScreenView::syncBackdrop);
    connect(&model, &LockModel::visibleChanged, this, &LockScreenView::syncBackdrop);
    syncBackdrop();
}

void LockScreenView::syncBackdrop()
{
    LockBackdropState state;
    state.look = m_model.look();
    state.animating = m_model.visible();
    state.reduceMotion = m_environment.reduceMotion();
    state.reduceTransparency = m_environment.reduceTransparency();
    // No compositor is assumed: lock windows are opaque and draw the backdrop a preview draws.
    state.live = false;
    // Without a picture source the state goes out with neither wallpaper nor photo set here.
    if (m_pictures.source != nullptr) {
        auto [wallpaper, photo] = m_pictures.source->forLook(state.look,
                                                             m_pictures.wallpaperFile,
                                                             m_pictures.dataFolder,
                                                             m_pictures.demo,
                                                             m_pictures.maxPixel);
        state.wallpaper = std::move(wallpaper);
        state.photo = std::move(photo);
    }
    m_backdrop->setState(std::move(state));
}

void LockScreenView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout is used: both children are given the full area by hand.
    m_backdrop->setGeometry(rect());
    if (m_view != nullptr) {
        m_view->setGeometry(rect());
    }
}

// Demo mode depends on whether a desktop picture function was passed, not on its answer: a
// function that returns nothing still gives `demo` false.
LockScreenView::Pictures
LockScreenView::Pictures::forPreview(LockPictures* source,
                                     const std::function<std::optional<QString>()>& desktopPicture,
                                     std::optional<QString> dataFolder,
                                     int maxPixel)
{
    if (!desktopPicture) {
        return {source, std::nullopt, std::move(dataFolder), true, maxPixel};
    }
    return {source, desktopPicture(), std::move(dataFolder), false, maxPixel};
}

LockWindowHost::ContentFactory makeLockContent(LockContentInputs inputs)
{
    return [inputs = std::move(inputs)](int index) -> QWidget* {
        // Both are dereferenced when the view is built, so without them the factory returns null.
        if (inputs.model == nullptr || inputs.environment.clock == nullptr) {
            return nullptr;
        }
        LockScreenView::Pictures pictures;
        pictures.source = inputs.pictures;
        pictures.wallpaperFile =
            inputs.wallpapers != nullptr ? inputs.wallpapers->pictureFile(index) : std::nullopt;
        pictures.dataFolder = inputs.dataFolder;
        pictures.demo = inputs.demo;
        // Only index 0 gets the lock; other windows show the backdrop alone.
        return new LockScreenView(*inputs.model, pictures, inputs.environment, index == 0);
    };
}
