// The far heap: one fixed pool, the same on every machine, as large as the viewer's memory budget
// needs to hold any model its 16-bit counts can describe (platform/api/store_budget.h).
// Blocks are real, zero-filled memory; the pool only counts what they take.
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "platform/api/store_budget.h"
#include "platform/devices.h"

namespace {

constexpr unsigned long kFarHeapBytes = FarHeapAtStart;

unsigned long free_bytes = kFarHeapBytes;
std::unordered_map<void*, unsigned long> taken;  // each block and the bytes it took from the pool

}  // namespace

namespace heap {
void reset() {
    for (auto& [block, size] : taken) std::free(block);
    taken.clear();
    free_bytes = kFarHeapBytes;
}
}  // namespace heap

unsigned long coreleft() { return free_bytes; }

void* farcalloc(unsigned long nunits, unsigned long unitsz) {
    if (unitsz != 0 && nunits > std::numeric_limits<unsigned long>::max() / unitsz) return nullptr;
    const unsigned long bytes = nunits * unitsz;
    if (bytes > free_bytes) return nullptr;
    // An empty request still gets a block of its own, taking nothing from the pool.
    void* block = std::calloc(bytes ? bytes : 1, 1);
    if (!block) return nullptr;
    taken.emplace(block, bytes);
    free_bytes -= bytes;
    return block;
}

void farfree(void* block) {
    // Only blocks of this heap go back; anything else is left alone rather than corrupting it.
    auto it = taken.find(block);
    if (it == taken.end()) return;
    free_bytes += it->second;
    std::free(it->first);
    taken.erase(it);
}
