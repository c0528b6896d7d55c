#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QStringList>

struct wl_display;

/// A Wayland compositor reduced to what a session-lock client meets: outputs, shared-memory buffers, a seat
/// with a keyboard and a pointer, ordinary windows (any surface given a buffer) and the session-lock protocol
/// with the errors the protocol defines: a second lock is refused, a commit before the first acknowledged
/// configure, a null buffer, a buffer of another size than the one acknowledged, an unknown serial, a second
/// lock surface on one output, unlocking before "locked" or withdrawing after it. Its keys go to the lock
/// while the session is locked, and to the last ordinary window otherwise. It runs on a thread of its own,
/// so that a client's waits for the compositor never block it; every method may be called from the test's
/// thread.
class StandInCompositor
{
public:
    struct OutputShape
    {
        QSize size;
        int scale = 1;
    };

    struct Options
    {
        /// The keyboard's layout, as xkb names it ("us", "fr").
        const char* layout = "us";
        /// "locked" goes as soon as the lock is asked for, as a compositor may; otherwise only once every
        /// output shows a lock surface.
        bool lockedAtOnce = true;
    };

    explicit StandInCompositor(std::vector<OutputShape> outputs);
    StandInCompositor(std::vector<OutputShape> outputs, Options options);
    ~StandInCompositor();

    StandInCompositor(const StandInCompositor&) = delete;
    StandInCompositor& operator=(const StandInCompositor&) = delete;

    /// The listening socket as an absolute path, as `WAYLAND_DISPLAY` may name it; empty when it failed.
    QByteArray socket() const;

    /// Whether the session is locked: it stays so when the client holding the lock dies.
    bool locked() const;
    /// Lock surfaces alive, over every lock client.
    int lockSurfaces() const;
    /// Lock requests received so far, refused ones included.
    int lockRequests() const;
    /// The last picture the lock surface of output `index` committed, in buffer pixels; null when none.
    QImage shown(int index) const;
    /// The damage, in buffer pixels, of that surface's last picture: what it took from the buffer.
    QRegion lastDamage(int index) const;
    /// The buffer scale that surface committed.
    int shownScale(int index) const;
    /// Requests the protocol forbids, by any client.
    QStringList protocolErrors() const;
    /// `release` requests received for keyboards and pointers.
    int inputReleases() const;

    /// Outputs appear, go and change while clients run. `addOutput` gives the new output's index.
    int addOutput(OutputShape shape);
    void removeOutput(int index);
    /// Sends the output's new scale; with a new size the lock surface on it is configured again.
    void changeOutput(int index, OutputShape shape);

    /// While held, the buffers committed are kept (never released) until `holdBuffers(false)`.
    void holdBuffers(bool hold);

    /// Another program takes the session lock (it is refused while one is held) and keeps it.
    bool lockByAnother();
    /// That program unlocks, or dies and leaves the session locked.
    void anotherUnlocks();
    void anotherDies();
    /// The compositor ends the lock that holds the session (it was unlocked some other way).
    void endLock();
    /// The session is locked with no lock client alive: what a lock client that died leaves.
    bool abandoned() const;

    /// Types `text` on the keyboard: Shift is held for the characters that need it.
    void type(const QString& text);
    /// Presses and releases the key of the keysym named `name` ("Return", "e", "dead_circumflex") with
    /// Control and Shift held as asked.
    void key(const char* name, bool control = false, bool shift = false);
    /// Moves the pointer over `at` (surface coordinates) on output `index` and clicks the left button.
    void click(int index, QPoint at);

    /// Runs `work` on the compositor's display under its lock: a test's own globals are added and their
    /// events sent there.
    void withDisplay(const std::function<void(wl_display*)>& work) const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};
