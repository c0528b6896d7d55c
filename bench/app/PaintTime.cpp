// Sends the running program one request through its instance socket, as a second start or the tray would ask
// it, and says how long after that another client of the X server first drew into a window: the memory
// benchmark's measure of how soon the program's window (or its lock) paints once asked. The server's record
// extension reports each drawing request as it arrives: pictures put into a window (directly or through
// shared memory) and copies into it, which is how Qt shows what it painted.
// Usage: zelmar_paint_time SOCKET MESSAGE; prints the milliseconds until a window at least 320×240 large was
// first drawn into and exits 0, or 1 when none was within ten seconds.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <X11/extensions/shmproto.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Watch
{
    Display* control = nullptr;
    int shmMajor = -1;
    bool drawn = false;
};

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

/// Whether `drawable` is a window as large as a program's window: pictures drawn into pixmaps, and small
/// windows such as a tooltip, are not what the measure waits for.
bool isLargeWindow(Display* display, unsigned drawable)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, drawable, &attributes) != 0 && attributes.width >= 320
           && attributes.height >= 240;
}

/// The 32-bit field at `offset` of a request, in the client's byte order, which on one machine is ours.
unsigned field(const unsigned char* request, int offset)
{
    unsigned value = 0;
    std::memcpy(&value, request + offset, sizeof value);
    return value;
}

void seen(XPointer closure, XRecordInterceptData* data)
{
    auto* watch = reinterpret_cast<Watch*>(closure);
    // This tool draws nothing: every drawing request is another client's.
    if (data->category == XRecordFromClient && data->data != nullptr) {
        const unsigned char* request = data->data;
        const int major = request[0];
        // Where each request draws: PutImage and shared-memory PutImage name it first, CopyArea second.
        unsigned drawable = 0;
        if (major == X_PutImage || (major == watch->shmMajor && request[1] == X_ShmPutImage)) {
            drawable = field(request, 4);
        } else if (major == X_CopyArea) {
            drawable = field(request, 8);
        }
        if (drawable != 0 && !watch->drawn && isLargeWindow(watch->control, drawable)) {
            watch->drawn = true;
        }
    }
    XRecordFreeData(data);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 || std::strlen(argv[1]) >= sizeof(sockaddr_un::sun_path)) {
        std::fprintf(stderr, "usage: zelmar_paint_time SOCKET MESSAGE\n");
        return 2;
    }
    // One connection sets the recording up, the other receives it, as the extension asks.
    Display* control = XOpenDisplay(nullptr);
    Display* data = XOpenDisplay(nullptr);
    int recordMajor = 0;
    int recordMinor = 0;
    if (control == nullptr || data == nullptr
        || XRecordQueryVersion(control, &recordMajor, &recordMinor) == 0) {
        std::fprintf(stderr, "zelmar_paint_time: no X server with the record extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    Watch watch;
    watch.control = control;
    int shmEvent = 0;
    int shmError = 0;
    if (!XQueryExtension(control, "MIT-SHM", &watch.shmMajor, &shmEvent, &shmError)) {
        watch.shmMajor = -1;
    }

    XRecordRange* ranges[2] = {XRecordAllocRange(), XRecordAllocRange()};
    ranges[0]->core_requests.first = X_CopyArea;
    ranges[0]->core_requests.last = X_PutImage;
    int rangeCount = 1;
    if (watch.shmMajor >= 0) {
        ranges[1]->ext_requests.ext_major.first = static_cast<unsigned char>(watch.shmMajor);
        ranges[1]->ext_requests.ext_major.last = static_cast<unsigned char>(watch.shmMajor);
        ranges[1]->ext_requests.ext_minor.first = X_ShmPutImage;
        ranges[1]->ext_requests.ext_minor.last = X_ShmPutImage;
        rangeCount = 2;
    }
    XRecordClientSpec clients = XRecordAllClients;
    const XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, ranges, rangeCount);
    XSync(control, False);
    if (context == 0
        || XRecordEnableContextAsync(data, context, seen, reinterpret_cast<XPointer>(&watch)) == 0) {
        std::fprintf(stderr, "zelmar_paint_time: the recording could not start\n");
        return 2;
    }
    // What the record extension reports before the command starts is not the command's doing.
    for (int i = 0; i < 20; ++i) {
        XRecordProcessReplies(data);
        usleep(1000);
    }
    watch.drawn = false;

    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, argv[1]);
    if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "zelmar_paint_time: the program's socket does not answer\n");
        return 2;
    }
    const std::string line = std::string(argv[2]) + '\n';
    const auto started = std::chrono::steady_clock::now();
    if (::write(socket, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        return 2;
    }
    while (!watch.drawn && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
        XRecordProcessReplies(data);
        if (!watch.drawn) {
            usleep(500);
        }
    }
    const auto elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ::close(socket);
    XRecordDisableContext(control, context);
    XRecordFreeContext(control, context);
    XFree(ranges[0]);
    XFree(ranges[1]);
    XCloseDisplay(control);
    if (!watch.drawn) {
        std::fprintf(stderr, "zelmar_paint_time: nothing was drawn within ten seconds\n");
        return 1;
    }
    std::printf("%.0f\n", elapsed);
    return 0;
}
