#pragma once

/// What the process can give back once its window is gone and only the tray, the lock decision and the store
/// remain: the cached pictures, the fonts the pages used with their glyphs, the allocator's free pages and
/// the mapped code the window ran. All of it comes back on its own when the window is made again.
namespace RestingMemory {

void giveBack();

}  // namespace RestingMemory
