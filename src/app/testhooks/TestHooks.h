#pragma once

#include <memory>

class Clock;
class QObject;

/// What a build with tests lets the program tests on the X server reach in the running program, through two
/// environment variables; a build without tests (what `make install` puts in place) reads neither.
/// - `ZELMAR_TEST_CLOCK`: a file holding a number of seconds that the program's clock runs ahead of the
///   machine's; the test may rewrite it while the program runs.
/// - `ZELMAR_TEST_PROBE`: a local socket where a test asks where a control lies on the screen, so that it
///   clicks and types as a person does, and what the windows show.
namespace TestHooks {

/// The clock the program runs on, or nothing for the machine's own.
std::unique_ptr<Clock> clock();

/// Opens the probe's socket when one is asked for; it lives as long as `owner`.
void listen(QObject* owner);

}  // namespace TestHooks
