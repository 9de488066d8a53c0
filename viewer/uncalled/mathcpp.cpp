// mathcpp's routine that nothing in the program calls: the reduced-precision quotient.
#include "viewer/qmath/mathcpp.h"

#include <cstdint>

using mathcpp_detail::Saturated;
using mathcpp_detail::SaturatedQuotient;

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
