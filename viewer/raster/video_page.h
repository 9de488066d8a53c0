// How graphcpp's routines address the planar video pages: the segment, the second page's offset,
// the row length, and the graphics controller's registers they set with one 16-bit out. Shared
// by graphcpp.cpp and graphcpp's routines that nothing calls (viewer/uncalled/graphcpp.cpp); what
// the module offers is in graphcpp.h.
#pragma once

#include <cstdint>

#include "platform/api/dos.h"
#include "viewer/edclip/edclip.h"

namespace graphcpp_detail {

inline constexpr std::uint16_t VIDEO_SEGMENT = 0xA000;
inline constexpr std::uint16_t PAGE1_OFFSET = 0x8000;
inline constexpr std::uint16_t GC_PORT = 0x3CE;  // graphics controller: index low, value high
inline constexpr std::uint16_t GC_MODE = 5;
inline constexpr std::uint16_t GC_BIT_MASK = 8;
inline constexpr int ROW_BYTES = 80;

inline void SetGraphicsRegister(std::uint16_t index, std::uint8_t value) {
    outport(GC_PORT, static_cast<std::uint16_t>((value << 8) | index));
}

// The page ActivePage selects.
inline std::uint16_t PageOffset() { return ActivePage != 0 ? PAGE1_OFFSET : 0; }

// Row offsets are formed with shifts and adds: 80 y = 64 y + 16 y.
inline int RowOffset(int y) { return (y << 6) + (y << 4); }

}  // namespace graphcpp_detail
