#pragma once

#include <memory>

#include <QTimeZone>

#include "core/Paths.h"
#include "platform/Platform.h"

/// The platform of a Linux desktop session: the system clock, the user-defaults file of `paths`, the
/// desktop's keychain, the session's runtime folder, desktop settings and sound players, and the services of
/// the system and session buses. Notifications are placed in `homeZone` until the owner sets another. A
/// `clock` given replaces the system clock for every backend; an `instance` given is the channel this process
/// already claimed the store with, before anything else was made.
Platform makeLinuxPlatform(const Paths& paths,
                           const QTimeZone& homeZone,
                           std::unique_ptr<Clock> clock = nullptr,
                           std::unique_ptr<InstanceChannel> instance = nullptr);
