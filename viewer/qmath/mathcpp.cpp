// The bit length (the product and the quotient are inline in the header).
#include "viewer/qmath/mathcpp.h"

#include <cstdint>

std::int8_t Unity = 20;

std::int16_t RufLog(std::int32_t x) {
    // Unsigned magnitude, so the most negative value keeps its bit pattern 80000000h.
    std::uint32_t m = x < 0 ? 0u - static_cast<std::uint32_t>(x) : static_cast<std::uint32_t>(x);
    std::int16_t n = 0;
    if (m & 0xFFFF0000u) {
        m >>= 16;
        n += 16;
    }
    if (m & 0x0000FF00u) {
        m >>= 8;
        n += 8;
    }
    if (m & 0x000000F0u) {
        m >>= 4;
        n += 4;
    }
    if (m & 0x0000000Cu) {
        m >>= 2;
        n += 2;
    }
    if (m & 0x00000002u) {
        n += 1;
    }
    return n;
}
