/*
 * Turns changes in the lock's widgets into pictures on the compositor's surfaces. Paint events and
 * update requests gather per surface as a dirty flag and a region, and a zero-length timer draws
 * the dirty surfaces in one later pass. A surface has two shared-memory buffers, each with its own
 * stale region, because a buffer misses whatever was drawn into the other. From commit until its
 * release event a buffer belongs to the compositor; the release also restarts a picture that found
 * no free buffer.
 */
#include <algorithm>
#include <cstring>

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include "platform/linux/WaylandLockConnection.h"

// Drawing the lock's widgets into the shared-memory buffers the lock surfaces show.

void WaylandLockWindowHost::Connection::markDirty(Surface& surface)
{
    surface.dirty = true;
    if (!renderQueued) {
        renderQueued = true;
        // With `queued` as context the call dies with the connection. The flag drops before
        // drawing, so a change noted during the pass queues another.
        QTimer::singleShot(0, &queued, [this] {
            renderQueued = false;
            for (const std::unique_ptr<Surface>& each : surfaces) {
                if (each->dirty) {
                    render(*each);
                }
            }
        });
    }
}

void WaylandLockWindowHost::Connection::markDirty(Surface& surface, const QRegion& changed)
{
    surface.painted += changed;
    markDirty(surface);
}

WaylandLockWindowHost::Connection::Surface*
WaylandLockWindowHost::Connection::surfaceOf(const QWidget* window)
{
    for (const std::unique_ptr<Surface>& surface : surfaces) {
        if (surface->window.get() == window) {
            return surface.get();
        }
    }
    return nullptr;
}

void WaylandLockWindowHost::Connection::askUpdate(const QObject* window, bool paintFollows)
{
    if (Surface* surface = surfaceOf(qobject_cast<const QWidget*>(window))) {
        // Kept once set: a later request with no paint to follow must not cancel the wait for an
        // earlier one's paints.
        surface->updateAsked = surface->updateAsked || paintFollows;
        markDirty(*surface);
    }
}

void WaylandLockWindowHost::Connection::notePaint(const QWidget* widget, const QRegion& region)
{
    // Without this test the paints caused by render() would mark the surface dirty again, and each
    // picture would queue the next.
    if (renderingWindow || widget == nullptr) {
        return;
    }
    if (Surface* surface = surfaceOf(widget->window())) {
        // The region is in the widget's own coordinates: (0,0 20x5) in a child at (40,10) becomes
        // (40,10 20x5) in the window.
        const QPoint offset = widget->mapTo(surface->window.get(), QPoint());
        markDirty(*surface, region.translated(offset));
    }
}

void WaylandLockWindowHost::Connection::watchPaints(QWidget* widget)
{
    widget->installEventFilter(&host);
    // The search goes through all levels of children, but only those that exist now; a child added
    // later needs its own filter.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->installEventFilter(&host);
    }
}

// Prefers an idle buffer of the right size and otherwise rebuilds an idle one. Returns null when
// both are busy or no memory could be mapped.
WaylandLockWindowHost::Connection::Buffer* WaylandLockWindowHost::Connection::freeBuffer(Surface& surface,
                                                                                         QSize pixels)
{
    Buffer* found = nullptr;
    for (Buffer& buffer : surface.buffers) {
        if (!buffer.busy && (found == nullptr || buffer.pixels == pixels)) {
            found = &buffer;
        }
    }
    if (found == nullptr || found->pixels == pixels) {
        return found;
    }
    releaseBuffer(*found);
    // Four bytes a pixel: 1920x1080 gives a stride of 7680 and 8294400 bytes.
    const int stride = pixels.width() * 4;
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(pixels.height());
    const int fd = memfd_create("zelmar-lock", MFD_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    void* data = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) {
        data = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (data == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
    found->buffer =
        wl_shm_pool_create_buffer(pool, 0, pixels.width(), pixels.height(), stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and both the mapping and the request already sent
    // hold without this descriptor.
    wl_shm_pool_destroy(pool);
    close(fd);
    found->surface = &surface;
    found->data = data;
    found->bytes = bytes;
    found->pixels = pixels;
    // The listener keeps this address, so the Buffer must stay where it is, inside its surface's
    // array, while the wl_buffer lives.
    wl_buffer_add_listener(found->buffer, &bufferListener, found);
    return found;
}

void WaylandLockWindowHost::Connection::releaseBuffer(Buffer& buffer)
{
    if (buffer.buffer != nullptr) {
        wl_buffer_destroy(buffer.buffer);
        munmap(buffer.data, buffer.bytes);
    }
    // The scale goes back to 0, which makes the next render() draw the whole window.
    buffer = Buffer{};
}

void WaylandLockWindowHost::Connection::render(Surface& surface)
{
    // Leaves `dirty` and `painted` as they are, so changes noted before the first configure are
    // not lost.
    if (!surface.configured || surface.size.isEmpty()) {
        return;
    }
    if (!surface.window) {
        renderPlain(surface);
        return;
    }
    const QSize pixels = surface.size * surface.scale;
    Buffer* buffer = freeBuffer(surface, pixels);
    if (buffer == nullptr) {
        surface.dirty = true;  // drawn again when the compositor hands a buffer back
        return;
    }
    const QRect whole(QPoint(), surface.size);
    if (surface.updateAsked && surface.painted.isEmpty()) {
        // Qt painted nothing for the request it made: nothing tells what changed.
        surface.painted = whole;
    }
    // Both buffers take the change, though only one is drawn now: the other still owes it when its
    // turn comes.
    for (Buffer& each : surface.buffers) {
        each.stale += surface.painted;
    }
    surface.painted = QRegion();
    surface.updateAsked = false;
    if (buffer->scale != surface.scale) {
        // A new buffer, or one drawn at another scale: drawn whole.
        buffer->stale = whole;
        buffer->scale = surface.scale;
    }
    const QRegion redraw = buffer->stale & whole;
    buffer->stale = QRegion();
    surface.dirty = false;
    if (redraw.isEmpty()) {
        return;
    }
    QImage image(static_cast<uchar*>(buffer->data),
                 pixels.width(),
                 pixels.height(),
                 pixels.width() * 4,
                 QImage::Format_RGB32);
    // Lets the painter work in window coordinates: at scale 2 an 800x600 window fills 1600x1200
    // pixels.
    image.setDevicePixelRatio(surface.scale);
    {
        QPainter painter(&image);
        renderingWindow = true;
        // The region's corner goes where the offset says: it stays where it is in the window.
        surface.window->render(&painter,
                               redraw.boundingRect().topLeft(),
                               redraw,
                               QWidget::DrawWindowBackground | QWidget::DrawChildren);
        renderingWindow = false;
    }
    wl_surface_set_buffer_scale(surface.surface, surface.scale);
    wl_surface_attach(surface.surface, buffer->buffer, 0, 0);
    // Damage is counted in buffer pixels: (10,20 30x5) at scale 2 is reported as (20,40 60x10).
    for (const QRect& rect : redraw) {
        const QRect damaged(rect.topLeft() * surface.scale, rect.size() * surface.scale);
        wl_surface_damage_buffer(
            surface.surface, damaged.x(), damaged.y(), damaged.width(), damaged.height());
    }
    wl_surface_commit(surface.surface);
    buffer->busy = true;
    const bool firstPicture = !surface.committed;
    surface.committed = true;
    surface.plain = false;
    flush();
    if (firstPicture) {
        refreshStatus();
    }
}

void WaylandLockWindowHost::Connection::renderPlain(Surface& surface)
{
    surface.dirty = false;
    // One black picture is enough until render() draws a window here again.
    if (surface.plain) {
        return;
    }
    const QSize pixels = surface.size * surface.scale;
    Buffer* buffer = freeBuffer(surface, pixels);
    if (buffer == nullptr) {
        surface.dirty = true;
        return;
    }
    // Zero bytes are black in XRGB8888.
    std::memset(buffer->data, 0, buffer->bytes);
    buffer->scale = 0;  // drawn plain: a window drawn into it later draws it whole
    wl_surface_set_buffer_scale(surface.surface, surface.scale);
    wl_surface_attach(surface.surface, buffer->buffer, 0, 0);
    wl_surface_damage_buffer(surface.surface, 0, 0, pixels.width(), pixels.height());
    wl_surface_commit(surface.surface);
    buffer->busy = true;
    surface.committed = true;
    surface.plain = true;
    flush();
}

const wl_buffer_listener WaylandLockWindowHost::Connection::bufferListener = {
    .release =
        [](void* data, wl_buffer*) {
            auto& buffer = *static_cast<Buffer*>(data);
            buffer.busy = false;
            // Still dirty means a picture may have been waiting for a buffer. It is queued rather
            // than drawn inside the event handler.
            if (buffer.surface->dirty) {
                buffer.surface->owner->markDirty(*buffer.surface);
            }
        },
};
