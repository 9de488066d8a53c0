// mathcpp: the two fixed-point primitives of every inner loop (product and quotient with a 64-bit
// intermediate), the bit-length function and the reduced-precision quotient; plus the wrapping
// additions every QFloat sum goes through.
#pragma once

#include <cstdint>

#include "viewer/types.h"

// Number of fraction bits of a QFloat. Every shift between an integer product or dividend and a
// QFloat reads it. Nothing changes it.
extern std::int8_t Unity;

// floor(X·Y / 2^Unity): rounds toward minus infinity; a product outside the QFloat range wraps.
QFloat QMult(QFloat X, QFloat Y);

// X·2^Unity / Y truncated toward zero. Never traps: a zero divisor or a quotient outside the
// QFloat range gives the largest value of the quotient's sign (0 / 0 gives 0).
QFloat QDiv(QFloat X, QFloat Y);

// Index of the highest set bit of |x| (0 for 0 and 1; 31 for the most negative value).
std::int16_t RufLog(std::int32_t x);

// Quotient from a 32-bit division of normalised operands, about 15 bits good. Saturates as QDiv.
QFloat QBadDiv(QFloat X, QFloat Y);

// QFloat addition, subtraction and negation wrap modulo 2^32 without any check.
inline QFloat QWrapAdd(QFloat a, QFloat b) {
    return static_cast<QFloat>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline QFloat QWrapSub(QFloat a, QFloat b) {
    return static_cast<QFloat>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline QFloat QWrapNeg(QFloat a) {
    return static_cast<QFloat>(0u - static_cast<std::uint32_t>(a));
}
