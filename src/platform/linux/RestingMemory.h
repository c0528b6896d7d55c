#pragma once

/// What the process can give back once its window is gone and only the tray, the lock decision and the store
/// remain: the pictures cached for the window's symbols and styles, and the allocator's free pages. Both come
/// back on their own when the window is made again.
namespace RestingMemory {

void giveBack();

}  // namespace RestingMemory
