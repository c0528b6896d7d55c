#pragma once

#include <functional>

#include <QTimeZone>

#include "core/Paths.h"

class Geocoder;
class HttpClient;
class KeyboardGrabRules;
class LockWindowHost;
class LoginAgent;
class ProtectionHelper;
class SchemeHandlers;
class SystemFacts;
struct Platform;

/// What the whole program stands on: where its files lie and every backend it reaches the system through.
/// The running program passes the desktop's; a test, a preview or a benchmark passes stand-ins, and nothing
/// else of the program differs.
struct ProgramBackends
{
    Paths paths;
    Platform& platform;
    /// The home time zone, which the shell keeps current: every owner reads it through this reference.
    QTimeZone& homeZone;
    /// How the lock holds the screens in this session.
    LockWindowHost& lockWindows;
    /// What the pages read of the machine.
    SystemFacts& facts;
    /// The process's one HTTP client, which every service and page reaches the outside through.
    HttpClient& http;
    /// The place search; null: no place is ever found.
    Geocoder* geocoder = nullptr;
    /// Asks whether the login agent is loaded; null: never asked.
    LoginAgent* loginAgent = nullptr;
    /// Installs and lifts a commitment's protections; null: no helper.
    ProtectionHelper* protection = nullptr;
    /// The desktop's list of programs whose keyboard grab it honours (GNOME on Wayland); null where the
    /// session has no such list.
    KeyboardGrabRules* grabRules = nullptr;
    /// Tells the lock's windows whether the desktop honours their keyboard grab.
    std::function<void(bool honoured)> grabsHonoured = {};
    /// Starts the program again once `finish` has made the last saves and ended the event loop; none: only
    /// `finish` runs.
    std::function<void(const std::function<void()>& finish)> relaunch = {};
    /// Gives back to the system the memory a window let go of; none: nothing is given back.
    std::function<void()> giveBackMemory = {};
    /// The applications that open the task tools' addresses; null: the desktop's.
    SchemeHandlers* schemes = nullptr;
};
