// The model file's plain numbers read where they lie in the reader's copy, for the loops that
// read nearly every number of a file (the loader's) to lay into themselves; any other token is
// left for ReadModelInt and ReadModelCoordinate, which decide it as they always did.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "viewer/neuter/neuter.h"

// The white space that separates tokens, by character; every other byte, the zeros after the
// reader's copy too, belongs to a token.
inline constexpr auto kModelBlanks = [] {
    std::array<bool, 256> blank{};
    for (const unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'}) blank[c] = true;
    return blank;
}();

[[nodiscard]] inline bool IsModelBlank(char c) {
    return kModelBlanks[static_cast<unsigned char>(c)];
}

// The digits from At on, appended to Value, which wraps (unsigned) past nine of them; At ends on
// the first byte that is no digit, at the latest the NUL after the copy, so no walk looks at the
// copy's size.
[[nodiscard]] inline std::uint32_t ReadModelDigits(const char* Text, std::size_t& At,
                                                   std::uint32_t Value) {
    for (unsigned digit;
         (digit = static_cast<unsigned>(static_cast<unsigned char>(Text[At])) - '0') <= 9; ++At)
        Value = Value * 10 + digit;
    return Value;
}

// Whether a number's characters that end at End are its whole token: End is a blank, or the end
// of a file read whole (an embedded NUL is neither).
[[nodiscard]] inline bool ModelNumberEnds(const ModelReader& Reader, std::size_t End) {
    return IsModelBlank(Reader.Text[End]) || (End == Reader.Size && !Reader.Cut);
}

// The next token when it is a plain whole number, an optional minus and 1 to 9 digits, within
// Lowest … Highest: true with its Value, the reader past it. False for any other token, the
// reader past the blanks before it and nothing else.
[[nodiscard]] [[gnu::always_inline]] inline bool ReadPlainModelInt(ModelReader& Reader,
                                                                   std::int32_t Lowest,
                                                                   std::int32_t Highest,
                                                                   std::int32_t& Value) {
    const char* const text = Reader.Text;
    std::size_t at = Reader.Next;
    while (IsModelBlank(text[at])) ++at;
    const std::size_t start = at;
    const bool negative = text[at] == '-';
    at += negative;
    const std::size_t first = at;
    const std::uint32_t digits = ReadModelDigits(text, at, 0);
    const long long value = negative ? -static_cast<long long>(digits) : digits;
    // 1 to 9 digits: the count less one, wrapped, below 9.
    if (at - first - 1 < 9 && ModelNumberEnds(Reader, at) && value >= Lowest && value <= Highest)
        [[likely]] {
        Reader.TokenStart = start;
        Reader.Next = at;
        Value = static_cast<std::int32_t>(value);
        return true;
    }
    Reader.Next = start;
    return false;
}

// The next token when it is a plain coordinate, a decimal of at most 7 digits in all with an
// optional minus and point and no exponent, strictly within ±1024: true with its Value, the
// reader past it. Its digits are a whole number below 2^24 and the power of ten that divides them
// (at most 10^7) is a float too, so the one division rounds the exact value to the nearest float,
// as the library's conversion does. False for any other token, the reader past the blanks before
// it and nothing else.
[[nodiscard]] [[gnu::always_inline]] inline bool ReadPlainModelCoordinate(ModelReader& Reader,
                                                                          float& Value) {
    static constexpr float kTens[8] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const char* const text = Reader.Text;
    std::size_t at = Reader.Next;
    while (IsModelBlank(text[at])) ++at;
    const std::size_t start = at;
    const bool negative = text[at] == '-';
    at += negative;
    const std::size_t first = at;
    std::uint32_t digits = ReadModelDigits(text, at, 0);
    std::size_t count = at - first, decimals = 0;
    if (text[at] == '.') {
        const std::size_t point = ++at;
        digits = ReadModelDigits(text, at, digits);
        decimals = at - point;
        count += decimals;
    }
    // 1 to 7 digits: the count less one, wrapped, below 7.
    if (count - 1 < 7 && ModelNumberEnds(Reader, at)) [[likely]] {
        const float magnitude = static_cast<float>(digits) / kTens[decimals];
        if (magnitude < 1024.0f) [[likely]] {
            Reader.TokenStart = start;
            Reader.Next = at;
            Value = negative ? -magnitude : magnitude;
            return true;
        }
    }
    Reader.Next = start;
    return false;
}
