#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/theme/StepPalette.h"
#include "app/views/lock/LockPreview.h"

class LockImage;
class LockMiniatures;
class QTimer;
struct PageContext;

/// A still of the lock screen for given inputs, as a page shows many: the page's `LockMiniatures` draws it
/// when it is first painted on screen, and again once its inputs, its size, the pictures it waited for or the
/// colours of the lock change. Until then it keeps showing its last still. It only shows: no lock screen of
/// its own, no input, no timer.
class LockMiniature final : public QWidget
{
    Q_OBJECT

public:
    explicit LockMiniature(LockMiniatures& drawer, QWidget* parent = nullptr);
    ~LockMiniature() override;

    /// Shows the lock screen of these inputs from its first step, nothing done and nothing typed.
    void setInputs(LockPreview::Inputs inputs);

    const LockPreview::Inputs& inputs() const { return m_inputs; }

    /// The still shown; null before the first one is drawn.
    const QImage& still() const { return m_still; }

    /// Whether the still shows the current inputs, pictures and colours at the current size.
    bool current() const;

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class LockMiniatures;
    /// Drawn anew when next on screen.
    void redraw();
    void take(QImage still, std::vector<std::shared_ptr<LockImage>> pictures, int colours);

    /// The drawer and its miniatures belong to the same page, which may delete either first.
    QPointer<LockMiniatures> m_drawer;
    LockPreview::Inputs m_inputs;
    QImage m_still;
    bool m_stillCurrent = false;
    /// The colours of the lock the still was drawn with, as the drawer counts them.
    int m_colours = -1;
    /// The pictures the still shows, held so that one still loading is kept and drawn again once there.
    std::vector<std::shared_ptr<LockImage>> m_pictures;
};

/// Draws the miniatures of a page with one lock screen kept out of sight, each in turn into a still of its
/// shown size: a page of a dozen looks lays out one lock screen instead of a dozen. Only the miniatures that
/// ask, which they do when painted on screen, are drawn, in the order they asked, a few at each turn of the
/// event loop so that the page answers meanwhile.
class LockMiniatures final : public QObject
{
    Q_OBJECT

public:
    /// Drawing goes on within one turn of the event loop until this much time has passed.
    static constexpr std::chrono::milliseconds turn{25};

    /// Draws with what a page of the main window works with: its clock, home zone, accessibility settings,
    /// the stored accent and step colours, and the store's folder for the look's photo.
    explicit LockMiniatures(PageContext& context, QObject* parent = nullptr);
    ~LockMiniatures() override;

    /// Draws every miniature again when next on screen if the colours of the lock changed.
    void follow();

    /// Lets go of the lock screen, made again when a miniature next asks.
    void release();

    /// Draws every miniature that asked at once, instead of over the next turns of the event loop.
    void drawNow();

    /// The lock screen the stills are drawn with, made when first needed; never shown.
    LockPreview& screen();

private:
    friend class LockMiniature;

    /// What the lock's colours are made of besides a look.
    struct Colours
    {
        QString accent;
        StepPalette palette;
        bool increasedContrast = false;
        bool reduceTransparency = false;
        bool reduceMotion = false;

        bool operator==(const Colours&) const = default;
    };

    Colours colours() const;

    int coloursDrawn() const { return m_coloursDrawn; }

    void add(LockMiniature& miniature);
    void remove(LockMiniature& miniature);
    void request(LockMiniature& miniature);
    /// Draws the miniatures that asked, in turn, until `until`; the rest wait for the next turn.
    void drawPending(std::chrono::steady_clock::time_point until);
    void draw(LockMiniature& miniature);

    PageContext& m_context;
    std::unique_ptr<LockPreview> m_screen;
    Colours m_colours;
    /// Counts the changes of colours: a still drawn before the last one is drawn again.
    int m_coloursDrawn = 0;
    std::vector<LockMiniature*> m_miniatures;
    std::vector<QPointer<LockMiniature>> m_queue;
    /// Runs once, at the next turn of the event loop, while miniatures wait to be drawn.
    QTimer* m_turn = nullptr;
};
