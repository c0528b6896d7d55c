// Sends the running program one request through its instance socket, as a second start or the tray would ask
// it, and says how long after that another client of the X server first drew into a window: the memory
// benchmark's measure of how soon the program's window (or its lock) paints once asked. The server's record
// extension reports each drawing request as it arrives: pictures put into a window (directly or through
// shared memory) and copies into it, which is how Qt shows what it painted.
// Usage: zelmar_paint_time SOCKET MESSAGE; prints the milliseconds and exits 0, or 1 when nothing was drawn
// within ten seconds.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Watch
{
    int shmMajor = -1;
    bool drawn = false;
};

void seen(XPointer closure, XRecordInterceptData* data)
{
    auto* watch = reinterpret_cast<Watch*>(closure);
    // This tool draws nothing: every drawing request is another client's.
    if (data->category == XRecordFromClient && data->data != nullptr) {
        const int major = data->data[0];
        if (major == X_PutImage || major == X_CopyArea || major == watch->shmMajor) {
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
    Watch watch;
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
        ranges[1]->ext_requests.ext_minor.first = 0;
        ranges[1]->ext_requests.ext_minor.last = 255;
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
