// Memory readied for writing in one call rather than one fault a page.
#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/devices.h"

void ready_memory(void* start, std::size_t bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_POPULATE_WRITE)
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    if (start == nullptr || bytes == 0 || page == 0) return;
    const auto first = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(start) + bytes;
    // Where the system cannot (an older kernel), the pages come one fault at a time as before.
    (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}
