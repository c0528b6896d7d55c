#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>
#include <QTimeZone>
#include <QWidget>

#include "app/theme/StepPalette.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/LockViewKit.h"
#include "core/model/LockLook.h"
#include "core/model/Step.h"

class Clock;
class LockImage;
class LockPictures;
class ScaledLockScreen;
struct PageContext;

/// The miniature of the lock screen that the pages show: the lock windows' own screen for a given ritual and
/// look, laid out at a full canvas and reduced to this widget's width. The lock screen is made the first time
/// the miniature is drawn on screen, drawn once per inputs into a still of the shown size, then hidden: the
/// page repaints the still. It only shows: it takes no input, keeps no answer and reaches neither the lock
/// session nor the store.
class LockPreview final : public QWidget
{
    Q_OBJECT

public:
    /// The full-size canvas the lock screen is laid out on.
    static constexpr QSize canvas{1400, 1100};

    /// The longest side of the pictures a miniature draws: room for a miniature 400 pixels wide on a dense
    /// screen, a fraction of a lock window's.
    static constexpr int pictureLimit = 800;

    struct Inputs
    {
        /// None: the default writing step alone.
        std::vector<Step> steps;
        LockLook look;
        /// The folder of the look's photo.
        std::optional<QString> directory;
        QString whyText;
        int streak = 0;
        std::vector<LockModel::NextRitual> next;

        bool operator==(const Inputs&) const = default;
    };

    /// `environment` gives the accessibility settings, the accent and the locale; its pieces and actions are
    /// replaced by the miniature's own. `clock` drives the step widgets and must outlive the miniature.
    /// `initial` is shown first: given the folder the miniature will show, the lock screen is built once.
    LockPreview(Clock& clock,
                const QTimeZone& zone,
                const StepPalette& palette,
                LockViewEnvironment environment,
                Inputs initial,
                QWidget* parent = nullptr);
    ~LockPreview() override;

    /// A miniature with what a page of the main window works with: its clock, home zone, accessibility
    /// settings, the stored accent and step colours, and the store's folder for the look's photo.
    static LockPreview* forPage(PageContext& context, QWidget* parent = nullptr);

    /// Shows the lock screen of these inputs from its first step, nothing done and nothing typed.
    void setInputs(Inputs inputs);

    const Inputs& inputs() const { return m_inputs; }

    /// The preview model the miniature draws.
    const LockModel& model() const { return m_model; }

    /// The reduced lock screen, made now when it was not yet.
    ScaledLockScreen& screen();

    /// The still the miniature shows once its lock screen was drawn; null before.
    const QImage& still() const { return m_still; }

    /// The lock screen of the current inputs drawn at `size`, `ratio` device pixels to a pixel, without
    /// showing it, and clear outside its rounded corners: a miniature kept out of sight draws the stills of
    /// others.
    QImage drawnAt(QSize size, qreal ratio);

    /// The pictures the lock screen draws now, whatever their state.
    std::vector<std::shared_ptr<LockImage>> pictures();

    /// The height of a miniature `width` wide: the canvas reduced.
    static int canvasHeightForWidth(int width);

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildScreen();
    /// Shows the lock screen itself until it has drawn the current inputs.
    void redraw();
    /// Keeps what the lock screen drew as the still and hides it.
    void capture();

    Clock& m_clock;
    QTimeZone m_zone;
    StepPalette m_palette;
    LockViewEnvironment m_environment;
    LockModel m_model;
    LockPictures* m_pictures = nullptr;
    ScaledLockScreen* m_screen = nullptr;
    Inputs m_inputs;
    QImage m_still;
    /// The still shows the current inputs and pictures.
    bool m_stillCurrent = false;
    bool m_capturePending = false;
};
