#include "platform/linux/RestingMemory.h"

#include <QPixmapCache>

#include <malloc.h>

namespace RestingMemory {

void giveBack()
{
    // The pictures drawn for the window's symbols and styles are drawn again when it next shows.
    QPixmapCache::clear();
    // What the pages held goes back to the system, not only to the allocator's free lists. glibc's allocator
    // stays on purpose: jemalloc, mimalloc and tcmalloc, each tried with settings that return free pages at
    // once, kept as much after the pages or more, and more from the start. Qt's per-process caches keep about
    // 3 MB of small blocks alive after the window goes, spread over twice that in pages, and a size-class
    // allocator mixes them with the window's short-lived blocks of the same sizes just the same.
    malloc_trim(0);
}

}  // namespace RestingMemory
