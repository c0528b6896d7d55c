#pragma once

#include <map>

#include <QByteArray>
#include <QString>

/// The developer self-check: "--check-local-reliability" anywhere among the arguments runs the program's own
/// code paths on a throw-away store and a fake network, and prints one JSON object of named results instead
/// of starting the application. No window, tray, single-instance claim or real request; nothing of the
/// user's data, keys or keyring is read or written.
namespace ReliabilityCheck {

inline constexpr char argument[] = "--check-local-reliability";
/// The throw-away store's folder in the temporary folder: this prefix and a fresh upper-case UUID. It stays
/// after the run, for the developer to look into.
inline constexpr char folderPrefix[] = "zelmar-check-";

/// Whether an argument is exactly "--check-local-reliability".
bool isAsked(int argc, char** argv);

/// Runs the checks on an application object of its own (offscreen) and writes the results on standard
/// output; the exit status: 0 when every check held, 1 when one failed, 2 when the event loop ended before
/// the checks did.
int run(int argc, char** argv);

/// Every check, on the application object that exists, with its throw-away folders under `temporaryRoot`.
std::map<QString, bool> runChecks(const QString& temporaryRoot);

/// The results as standard output carries them: one JSON object, keys sorted, then one newline.
QByteArray output(const std::map<QString, bool>& results);

/// The checks of the typed confirmation that precedes a commitment.
std::map<QString, bool> commitmentConfirmationChecks();

}  // namespace ReliabilityCheck
