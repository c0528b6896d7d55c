#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>

/// A Wayland compositor reduced to what a session-lock client meets: outputs, shared-memory buffers, a seat
/// with a keyboard and a pointer, and the session-lock protocol with the checks the protocol asks of a
/// compositor (a second lock is refused, "locked" comes once every output shows a lock surface, unlocking
/// before "locked" or withdrawing after it is an error). It runs on a thread of its own, so that a client's
/// waits for the compositor never block it; every method may be called from the test's thread.
class StandInCompositor
{
public:
    struct OutputShape
    {
        QSize size;
        int scale = 1;
    };

    explicit StandInCompositor(std::vector<OutputShape> outputs);
    ~StandInCompositor();

    StandInCompositor(const StandInCompositor&) = delete;
    StandInCompositor& operator=(const StandInCompositor&) = delete;

    /// The listening socket as an absolute path, as `WAYLAND_DISPLAY` may name it; empty when it failed.
    QByteArray socket() const;

    bool locked() const;
    /// Lock surfaces alive, over every lock client.
    int lockSurfaces() const;
    /// The last picture the lock surface of output `index` committed, in buffer pixels; null when none.
    QImage shown(int index) const;
    /// The damage, in buffer pixels, of that surface's last picture: what it took from the buffer.
    QRegion lastDamage(int index) const;
    /// The buffer scale that surface committed.
    int shownScale(int index) const;
    /// Requests the protocol forbids, by any client.
    QStringList protocolErrors() const;

    /// Types `text` on the keyboard (US layout): Shift is held for the characters that need it.
    void type(const QString& text);
    /// Presses and releases the key of the keysym named `name` ("Return", "e") with Control and Shift held
    /// as asked.
    void key(const char* name, bool control = false, bool shift = false);
    /// Moves the pointer over `at` (surface coordinates) on output `index` and clicks the left button.
    void click(int index, QPoint at);

    struct State;

private:
    std::unique_ptr<State> m_state;
};
