#include "platform/linux/RestingMemory.h"

#include <QPixmapCache>

#include <malloc.h>

namespace RestingMemory {

void giveBack()
{
    // The pictures drawn for the window's symbols and styles are drawn again when it next shows.
    QPixmapCache::clear();
    // What the pages held goes back to the system, not only to the allocator's free lists.
    malloc_trim(0);
}

}  // namespace RestingMemory
