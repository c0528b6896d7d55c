// A build without tests: the program runs on the machine's clock and answers no probe.

#include "app/testhooks/TestHooks.h"
#include "platform/Clock.h"

namespace TestHooks {

std::unique_ptr<Clock> clock()
{
    return nullptr;
}

void listen(QObject*)
{}

}  // namespace TestHooks
