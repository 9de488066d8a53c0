// A file's bytes where they lie: a regular file's pages mapped whole and at once, so that a
// program reads them without a copy, and memory readied for writing in one call rather than one
// fault a page.
#include <cstdint>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/devices.h"

const char* map_file(std::FILE* file, std::size_t most, std::size_t zeros, std::size_t& size) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    static const long page = ::sysconf(_SC_PAGESIZE);
    const int descriptor = ::fileno(file);
    struct stat status;
    // The system puts zeros after a file's end up to the end of its last page; a file that
    // leaves fewer than asked for there is read instead.
    if (page <= 0 || descriptor < 0 || ::fstat(descriptor, &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_size <= 0 ||
        static_cast<std::uint64_t>(status.st_size) > most ||
        static_cast<std::size_t>((page - status.st_size % page) % page) < zeros ||
        std::ftell(file) != 0)
        return nullptr;
    const auto bytes = static_cast<std::size_t>(status.st_size);
    void* const pages =
        ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
    if (pages == MAP_FAILED) return nullptr;
    size = bytes;
    return static_cast<const char*>(pages);
#else
    (void)file;
    (void)most;
    (void)zeros;
    (void)size;
    return nullptr;
#endif
}

void unmap_file(const char* bytes, std::size_t size) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (bytes != nullptr) ::munmap(const_cast<char*>(bytes), size);
#else
    (void)bytes;
    (void)size;
#endif
}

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
