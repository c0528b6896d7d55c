#include "app/views/shell/RestingMemory.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <QPixmapCache>

#include <dlfcn.h>
#include <malloc.h>
#include <sys/mman.h>

namespace {

/// Qt keeps every font engine it made, with the glyphs it drew, until they weigh more than a few megabytes,
/// and has no public call to drop them: the pages' many sizes and weights stay scattered over the heap and
/// keep whole pages of it from going back. Its font cache is reached by name, and left alone when this Qt
/// does not have it; a font in use finds its engine again on its next use.
void dropFontEngines()
{
    using Instance = void* (*)();
    using Clear = void (*)(void*);
    auto* instance = reinterpret_cast<Instance>(dlsym(RTLD_DEFAULT, "_ZN10QFontCache8instanceEv"));
    auto* clear = reinterpret_cast<Clear>(dlsym(RTLD_DEFAULT, "_ZN10QFontCache5clearEv"));
    if (instance != nullptr && clear != nullptr) {
        if (void* cache = instance()) {
            clear(cache);
        }
    }
}

/// The code the window and its pages ran, in the program's file and in the libraries (widgets, charts,
/// pictures), is unmapped as a module's would be when it is unloaded: it stays in the system's file cache and
/// maps again when it next runs, so that at rest only the code the tray, the lock decision and the store run
/// stays resident. Only code mappings that are read from their file and never written are touched: one that
/// holds a private copy of a page (a relocated or patched one) is left alone, as nothing could bring it back.
void unmapIdleCode()
{
    std::FILE* smaps = std::fopen("/proc/self/smaps", "re");
    if (smaps == nullptr) {
        return;
    }

    struct Mapping
    {
        unsigned long start = 0;
        unsigned long end = 0;
        bool code = false;
        bool copied = false;
    };

    std::vector<Mapping> mappings;
    char line[4096 + 128];
    while (std::fgets(line, sizeof line, smaps) != nullptr) {
        Mapping mapping;
        char permissions[5] = {};
        int path = 0;
        if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &mapping.start, &mapping.end, permissions, &path)
            >= 3) {
            mapping.code = path > 0 && line[path] == '/' && std::strcmp(permissions, "r-xp") == 0;
            mappings.push_back(mapping);
            continue;
        }
        unsigned long anonymous = 0;
        if (!mappings.empty() && std::sscanf(line, "Anonymous: %lu", &anonymous) == 1 && anonymous > 0) {
            mappings.back().copied = true;
        }
    }
    std::fclose(smaps);
    for (const Mapping& mapping : mappings) {
        if (mapping.code && !mapping.copied) {
            madvise(reinterpret_cast<void*>(mapping.start), mapping.end - mapping.start, MADV_DONTNEED);
        }
    }
}

}  // namespace

namespace RestingMemory {

void giveBack()
{
    // The pictures drawn for the window's symbols and styles are drawn again when it next shows.
    QPixmapCache::clear();
    dropFontEngines();
    // What the pages held goes back to the system, not only to the allocator's free lists.
    malloc_trim(0);
    unmapIdleCode();
}

}  // namespace RestingMemory
