// Typing the same text into the same field of the lock through the two locks that hold the keyboard: the X11
// lock on the benchmark's own X server (keys sent through XTest) and the Wayland session lock on a stand-in
// compositor (keys sent by the compositor). Each key is timed from its sending to the field holding its
// character; the keys follow one another as soon as the last one landed, so the drawing each key causes
// delays the next one as it does when someone types quickly. Run by x11/run-lock-windows-bench.

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>

#include "../GoalReporter.h"
#include "StandInCompositor.h"
#include "platform/linux/WaylandLockWindowHost.h"
#include "platform/linux/X11LockWindowHost.h"

namespace {

// Lower-case letters and spaces only: no key needs Shift, on either keyboard.
constexpr char typingAtLockText[] = "ce matin je relis le chapitre puis je marche une heure au bord du lac";
constexpr int typingAtLockKeys = sizeof(typingAtLockText) - 1;
constexpr int typingAtLockPatienceMs = 10000;

enum TypingAtLockBackend
{
    x11Lock = 0,
    waylandLock = 1,
};

/// Spins the event loop, waiting for events, until `done` holds; false after the patience.
template <typename Done>
bool typingAtLockSpinUntil(Done done)
{
    // Wakes the loop now and then, should the awaited change come with no event of its own.
    QTimer wake;
    wake.start(50);
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > typingAtLockPatienceMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

/// The lock's first window holds the writing field with the focus, the others are empty.
LockWindowHost::ContentFactory typingAtLockContent(QPointer<QPlainTextEdit>& field)
{
    return [&field](int index) -> QWidget* {
        auto* content = new QWidget;
        if (index == 0) {
            auto* layout = new QVBoxLayout(content);
            field = new QPlainTextEdit;
            layout->addWidget(field);
            field->setFocus();
        }
        return content;
    };
}

int typingAtLockLength(const QPlainTextEdit& field)
{
    return field.document()->characterCount() - 1;
}

/// Sends keys the way each lock receives them.
class TypingAtLockKeys
{
public:
    virtual ~TypingAtLockKeys() = default;
    virtual void send(char character) = 0;
};

class XTestKeys final : public TypingAtLockKeys
{
public:
    XTestKeys()
        : m_display(XOpenDisplay(nullptr))
    {}

    ~XTestKeys() override
    {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }

    XTestKeys(const XTestKeys&) = delete;
    XTestKeys& operator=(const XTestKeys&) = delete;

    bool open() const { return m_display != nullptr; }

    void send(char character) override
    {
        // Latin-1 key symbols are the characters' own codes.
        const KeyCode code = XKeysymToKeycode(m_display, static_cast<KeySym>(character));
        XTestFakeKeyEvent(m_display, code, True, 0);
        XTestFakeKeyEvent(m_display, code, False, 0);
        XFlush(m_display);
    }

private:
    Display* m_display;
};

class StandInKeys final : public TypingAtLockKeys
{
public:
    explicit StandInKeys(StandInCompositor& compositor)
        : m_compositor(compositor)
    {}

    void send(char character) override { m_compositor.type(QString(QLatin1Char(character))); }

private:
    StandInCompositor& m_compositor;
};

/// The stand-in's outputs have the X server's screens' sizes, so that both locks draw as much.
std::vector<StandInCompositor::OutputShape> typingAtLockOutputs()
{
    std::vector<StandInCompositor::OutputShape> outputs;
    for (const QScreen* screen : QGuiApplication::screens()) {
        outputs.push_back({screen->geometry().size(), 1});
    }
    return outputs;
}

/// Types the text once, adding each key's time from its sending to its character in the field.
bool typeTimed(TypingAtLockKeys& keys, QPlainTextEdit& field, double& seconds)
{
    for (int key = 0; key < typingAtLockKeys; ++key) {
        QElapsedTimer sent;
        sent.start();
        keys.send(typingAtLockText[key]);
        if (!typingAtLockSpinUntil([&field, key] { return typingAtLockLength(field) == key + 1; })) {
            return false;
        }
        seconds += static_cast<double>(sent.nsecsElapsed()) / 1e9;
    }
    return true;
}

void BM_TypingAtLock(benchmark::State& state)
{
    const auto backend = static_cast<TypingAtLockBackend>(state.range(0));
    std::unique_ptr<StandInCompositor> compositor;
    std::unique_ptr<LockWindowHost> host;
    std::unique_ptr<TypingAtLockKeys> keys;
    if (backend == x11Lock) {
        auto xtest = std::make_unique<XTestKeys>();
        if (!xtest->open()) {
            state.SkipWithError("no connection to the X server");
            return;
        }
        keys = std::move(xtest);
        host = std::make_unique<X11LockWindowHost>();
    } else {
        compositor = std::make_unique<StandInCompositor>(typingAtLockOutputs());
        if (compositor->socket().isEmpty()) {
            state.SkipWithError("the stand-in compositor did not start");
            return;
        }
        keys = std::make_unique<StandInKeys>(*compositor);
        host = std::make_unique<WaylandLockWindowHost>(compositor->socket());
    }
    QPointer<QPlainTextEdit> field;
    host->show(typingAtLockContent(field));
    const bool held = typingAtLockSpinUntil([&host, &field] {
        return host->status().allExposed && host->status().keyboardGrabbed && field != nullptr;
    });
    if (!held) {
        state.SkipWithError("the lock never held the keyboard");
        return;
    }
    field->setFocus();
    field->activateWindow();
    // A first key lands before timing: the keyboard's focus and the first drawing are behind it.
    keys->send('a');
    if (!typingAtLockSpinUntil([&field] { return typingAtLockLength(*field) == 1; })) {
        state.SkipWithError("the keys never reached the field");
        return;
    }

    for (auto _ : state) {
        field->clear();
        QCoreApplication::processEvents();
        double seconds = 0;
        if (!typeTimed(*keys, *field, seconds)) {
            state.SkipWithError("a key never reached the field");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["per_key"] = benchmark::Counter(
        typingAtLockKeys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    host->hide();
    QCoreApplication::processEvents();
}

BENCHMARK(BM_TypingAtLock)
    ->ArgName("wayland")
    ->Arg(x11Lock)
    ->Arg(waylandLock)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5);

/// Prints the usual table, then each lock's time per key (median, lowest and highest over the repetitions)
/// and the Wayland lock's beside the X11 lock's.
class TypingAtLockReporter final : public GoalReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                // With manual timing, the real time is the time the keys took.
                const double perKey =
                    run.real_accumulated_time / static_cast<double>(run.iterations) / typingAtLockKeys;
                m_perKey[run.run_name.args].push_back(perKey);
            }
        }
        GoalReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        const double x11 = show("wayland:0", "X11 lock (XTest)");
        const double wayland = show("wayland:1", "Wayland lock (stand-in compositor)");
        if (x11 > 0 && wayland > 0) {
            goal("Typing at the Wayland lock beside the X11 lock, per key",
                 number("%.2f×", wayland / x11),
                 "1.5×",
                 wayland / x11 <= 1.5);
        }
        GoalReporter::Finalize();
    }

private:
    /// Prints one lock's figures; its median time per key in seconds, 0 when it did not run.
    double show(const std::string& args, const char* label)
    {
        auto found = m_perKey.find(args);
        if (found == m_perKey.end() || found->second.empty()) {
            return 0;
        }
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("Typing at the %s: %.3f ms per key (median of %zu; %.3f to %.3f)\n",
                    label,
                    median * 1e3,
                    times.size(),
                    times.front() * 1e3,
                    times.back() * 1e3);
        return median;
    }

    std::map<std::string, std::vector<double>> m_perKey;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The two locks' repetitions alternate in a random order, so that a change in the machine's load falls on
    // both alike.
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleaving.data());
    TypingAtLockReporter reporter;
    return runGoalBenchmarks(static_cast<int>(arguments.size()), arguments.data(), reporter);
}
