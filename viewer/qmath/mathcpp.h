// mathcpp: the two fixed-point primitives of every inner loop (product and quotient with a 64-bit
// intermediate), the bit-length function and the reduced-precision quotient; plus the wrapping
// additions every QFloat sum goes through.
// What the program never calls of these is defined apart, in viewer/uncalled/mathcpp.cpp.
#pragma once

#include <cstdint>
#include <limits>

#include "viewer/types.h"

// Number of fraction bits of a QFloat. Every shift between an integer product or dividend and a
// QFloat reads it. Nothing changes it.
extern std::int8_t Unity;

namespace mathcpp_detail {

inline constexpr std::int64_t kQMax = std::numeric_limits<QFloat>::max();
inline constexpr std::int64_t kQMin = std::numeric_limits<QFloat>::min();

[[nodiscard]] inline QFloat Saturated(std::int64_t v) {
    if (v > kQMax) return static_cast<QFloat>(kQMax);
    if (v < kQMin) return static_cast<QFloat>(kQMin);
    return static_cast<QFloat>(v);
}

// A zero divisor or a quotient outside the QFloat range has no QFloat value, and the old divide
// instruction faulted on it: we give the largest value of the quotient's sign instead, so no
// input can trap. 0 / 0 has no sign and gives 0.
[[nodiscard]] inline QFloat SaturatedQuotient(std::int64_t dividend, std::int64_t divisor) {
    if (divisor == 0) {
        return dividend > 0   ? static_cast<QFloat>(kQMax)
               : dividend < 0 ? static_cast<QFloat>(kQMin)
                              : 0;
    }
    // |dividend| stays below 2^62 for every caller, so this division itself cannot overflow.
    return Saturated(dividend / divisor);
}

}  // namespace mathcpp_detail

// QMult and QDiv are defined here so that the transform and projection loops, a dozen calls per
// point, compile them inline.

// floor(X·Y / 2^Unity): rounds toward minus infinity; a product outside the QFloat range wraps.
[[nodiscard]] inline QFloat QMult(QFloat X, QFloat Y) {
    // One 32×32→64 multiply; the arithmetic shift floors, the conversion keeps the low 32 bits.
    return static_cast<QFloat>((static_cast<std::int64_t>(X) * Y) >> Unity);
}

// X·2^Unity / Y truncated toward zero. Never traps: a zero divisor or a quotient outside the
// QFloat range gives the largest value of the quotient's sign (0 / 0 gives 0).
[[nodiscard]] inline QFloat QDiv(QFloat X, QFloat Y) {
    // The dividend X·2^Unity needs at most 52 bits; one 64÷64 divide, then the range guard.
    return mathcpp_detail::SaturatedQuotient(static_cast<std::int64_t>(X) << Unity, Y);
}

// Index of the highest set bit of |x| (0 for 0 and 1; 31 for the most negative value).
[[nodiscard]] std::int16_t RufLog(std::int32_t x);

// Quotient from a 32-bit division of normalised operands, about 15 bits good. Saturates as QDiv.
[[nodiscard]] QFloat QBadDiv(QFloat X, QFloat Y);

// QFloat addition, subtraction and negation wrap modulo 2^32 without any check.
[[nodiscard]] inline QFloat QWrapAdd(QFloat a, QFloat b) {
    return static_cast<QFloat>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
[[nodiscard]] inline QFloat QWrapSub(QFloat a, QFloat b) {
    return static_cast<QFloat>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline QFloat QWrapNeg(QFloat a) { return static_cast<QFloat>(0u - static_cast<std::uint32_t>(a)); }

// The same steps, checked: true with the result where it has a QFloat value, false where the
// product or sum would wrap or the quotient has none. The near-limit cuts use them to keep the
// written result wherever it exists.
[[nodiscard]] inline bool QExact(std::int64_t v, QFloat& out) {
    if (v < mathcpp_detail::kQMin || v > mathcpp_detail::kQMax) return false;
    out = static_cast<QFloat>(v);
    return true;
}
[[nodiscard]] inline bool QMultExact(QFloat X, QFloat Y, QFloat& out) {
    return QExact((static_cast<std::int64_t>(X) * Y) >> Unity, out);
}
[[nodiscard]] inline bool QDivExact(QFloat X, QFloat Y, QFloat& out) {
    return Y != 0 && QExact((static_cast<std::int64_t>(X) << Unity) / Y, out);
}
[[nodiscard]] inline bool QAddExact(QFloat a, QFloat b, QFloat& out) {
    return QExact(static_cast<std::int64_t>(a) + b, out);
}
[[nodiscard]] inline bool QSubExact(QFloat a, QFloat b, QFloat& out) {
    return QExact(static_cast<std::int64_t>(a) - b, out);
}
