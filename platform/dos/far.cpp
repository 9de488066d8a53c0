// Far addresses: the programs hand blocks of their memory to the BIOS and the drivers as
// segment:offset register pairs. Each block a program names with FP_SEG gets a segment of its
// own in a table; a pair maps back to real memory only inside a registered block.
#include <unordered_map>
#include <vector>

#include "platform/devices.h"

namespace {

// Segments handed out, one per block, from 1000h up to below video memory at A000h; segment 0
// and every segment not in the table stand for nothing.
constexpr std::uint16_t kFirstSegment = 0x1000;
constexpr std::uint16_t kEndSegment = 0xA000;

// The table holds the program's own objects, which the BIOS and the drivers write on its behalf.
// It is reached only on the program's thread: by the program's calls and the services that
// answer them.
struct Block {
    void* start;
    std::size_t size;
};

std::vector<Block> blocks;
std::unordered_map<const void*, std::size_t> index_of;

}  // namespace

namespace far_memory {
void reset() {
    blocks.clear();
    index_of.clear();
}
}  // namespace far_memory

std::uint16_t far_segment_of(const void* p, std::size_t size) {
    if (!p) return 0;
    if (auto it = index_of.find(p); it != index_of.end()) {
        // The same object named again (perhaps through a wider type): it stands for the larger.
        Block& b = blocks[it->second];
        if (size > b.size) b.size = size;
        return static_cast<std::uint16_t>(kFirstSegment + it->second);
    }
    if (blocks.size() >= kEndSegment - kFirstSegment)
        return 0;  // table full: an address of nothing
    index_of.emplace(p, blocks.size());
    blocks.push_back({const_cast<void*>(p), size});
    return static_cast<std::uint16_t>(kFirstSegment + blocks.size() - 1);
}

void* far_pointer(std::uint16_t seg, std::uint16_t off, std::size_t size) {
    // Video memory (A000h) has no plain memory behind it: it is reached through peekb and pokeb.
    if (seg < kFirstSegment || seg >= kEndSegment) return nullptr;
    const std::size_t i = seg - kFirstSegment;
    if (i >= blocks.size()) return nullptr;
    const Block& b = blocks[i];
    if (off > b.size || size > b.size - off) return nullptr;
    return static_cast<char*>(b.start) + off;
}
