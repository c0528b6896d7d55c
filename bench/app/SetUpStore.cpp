// Sets up the store of the home the environment names as a person would before leaving the program in the
// tray: an emergency code chosen, the ritual on and already done today. Started with --background over it,
// the program never shows its window, which is the state the memory benchmark measures first. Usage:
// zelmar_set_up_store [--classic] (with HOME and the XDG folders of the program's home); with --classic the
// window opens in its classic layout. 0 once saved.

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include "core/Paths.h"
#include "core/policy/DayClock.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/fake/FakeKeychain.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Without a secrets service the program keeps the seal key in its file, where this store writes it.
    FakeKeychain keychain;
    Store::Setup setup;
    setup.paths = Paths::standard();
    Store store(std::move(setup), keychain);
    Config config = store.config();
    config.enabled = true;
    config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
    if (QCoreApplication::arguments().contains(QStringLiteral("--classic"))) {
        config.appStyle = QStringLiteral("macos");
    }
    AppState state = store.state();
    state.lastUnlockedDay = DayClock::dayKey(QDateTime::currentDateTime(),
                                             config.resetHour,
                                             config.resetMinute,
                                             Calendar(QTimeZone::systemTimeZone()));
    return store.update(config) && store.update(state) ? 0 : 1;
}
