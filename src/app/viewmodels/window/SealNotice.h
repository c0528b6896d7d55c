#pragma once

#include <optional>

#include <QString>

class Store;

/// What the main window and the tray say while the store saves without seals: its key exists but cannot be
/// read, so an edit made outside the program would pass unnoticed. A log line alone would leave the person
/// believing their files are guarded.
namespace SealNotice {

/// The short line of the tray's menu and tooltip; nothing while the seals work.
std::optional<QString> headline(const Store& store);

/// The window's banner: the key's state, what it means and what to do; nothing while the seals work.
std::optional<QString> explanation(const Store& store);

}  // namespace SealNotice
