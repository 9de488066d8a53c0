// The bit length and the reduced-precision quotient (the product and quotient are inline in
// the header).
#include "viewer/qmath/mathcpp.h"

#include <cstdint>

std::int8_t Unity = 20;

using mathcpp_detail::Saturated;
using mathcpp_detail::SaturatedQuotient;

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

QFloat QBadDiv(QFloat X, QFloat Y) {
    const int lx = RufLog(X);
    const int ly = RufLog(Y);
    // X's highest magnitude bit goes to bit 30. Only the most negative X has it on bit 31 already:
    // its shift of −1 becomes a right shift by one (the product X·2^(30−lx) is the same value).
    const int up = 30 - lx;
    const std::int64_t xs =
        up >= 0 ? static_cast<std::int64_t>(X) << up : static_cast<std::int64_t>(X) >> 1;
    const int s = ly > 15 ? ly - 15 : 0;
    const std::int64_t ys = static_cast<std::int64_t>(Y) >> s;
    if (ys == 0) return SaturatedQuotient(xs, 0);
    // |xs| < 2^31 and ys != 0: the 32-bit quotient exists.
    const std::int64_t q = xs / ys;
    const int k = up + s - Unity;
    // k is at least −21, so the left shift stays within 64 bits; the guard then saturates.
    const std::int64_t r = k >= 0 ? q >> k : q << -k;
    return Saturated(r);
}
