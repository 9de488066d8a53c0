// The video BIOS's block call for the DAC, which pictor's palette routines share with those that
// nothing calls (rawview/uncalled/pictor.cpp). What the module offers is in pictor.h.
#pragma once

#include <cstdint>

namespace pictor_detail {

// Loads (function 1012h) or reads (1017h) count DAC registers from register 0 through the video
// BIOS, at the program block seg:off.
void DacBlock(std::uint16_t function, std::uint16_t count, std::uint16_t seg, std::uint16_t off);

}  // namespace pictor_detail
