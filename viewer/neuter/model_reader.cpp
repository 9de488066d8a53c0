// Reading the model file's tokens with their lines, so that every malformed file is refused with
// its name, the line and what is wrong, instead of loading values that were never read.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <version>

#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace {

constexpr int kTokenChars = 128;  // no number is that long; longer tokens are refused unread
// The most of a file the reader takes into memory. A model of 32767 points, edges and faces,
// every number written with as many characters as a token may have, stays below it.
constexpr std::size_t kMostBytes = std::size_t{64} << 20;
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;  // read at a time

enum class TokenRead { ok, end, failed, cut, overlong };

bool IsBlank(char c) {
    // Every blank lies at or below the space: the characters of numbers are told apart at once.
    return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
}

// One token, where it lies in the reader's copy of the file.
struct Token {
    const char* Start;
    std::size_t Length;
};

// Past the blanks before the next token, where Reader.Next then stands; the line counter follows
// every line end passed.
std::size_t SkipBlanks(ModelReader& Reader) {
    const char* const text = Reader.Text.data();
    const std::size_t size = Reader.Text.size();
    std::size_t at = Reader.Next;
    while (at < size && IsBlank(text[at])) {
        if (text[at] == '\n') ++Reader.Line;
        ++at;
    }
    Reader.Next = at;
    return at;
}

// The next white-space-separated token.
TokenRead NextToken(ModelReader& Reader, Token& Found) {
    const char* const text = Reader.Text.data();
    const std::size_t size = Reader.Text.size();
    std::size_t at = SkipBlanks(Reader);
    if (at == size)
        return Reader.ReadFailed ? TokenRead::failed : Reader.Cut ? TokenRead::cut : TokenRead::end;
    Reader.TokenLine = Reader.Line;
    const std::size_t start = at;
    const std::size_t longest = std::min(size, start + (kTokenChars - 1));
    while (at < longest && !IsBlank(text[at])) ++at;
    if (at == start + (kTokenChars - 1) && at < size && !IsBlank(text[at]))
        return TokenRead::overlong;
    // A token that runs into the end of what was read may go on in the part that was not.
    if (at == size && Reader.Cut) return TokenRead::cut;
    Found = {text + start, at - start};
    Reader.Next = at;
    return TokenRead::ok;
}

// The token as a C string, for the run-time library's conversions and for the messages.
void Copy(const Token& Found, char (&Text)[kTokenChars]) {
    std::memcpy(Text, Found.Start, Found.Length);
    Text[Found.Length] = '\0';
}

void Describe(char (&Text)[128], const char* What, int Item, int Item2) {
    std::snprintf(Text, sizeof Text, What, Item, Item2);
}

Token ReadToken(ModelReader& Reader, const char* What, int Item, int Item2) {
    Token found = {nullptr, 0};
    const TokenRead result = NextToken(Reader, found);
    if (result == TokenRead::ok) return found;
    char what[128];
    Describe(what, What, Item, Item2);
    if (result == TokenRead::overlong)
        ModelFileError(Reader, "%s is too long to be a number", what);
    if (result == TokenRead::failed)
        ModelFileError(Reader, "the file could not be read any further, before %s", what);
    if (result == TokenRead::cut)
        ModelFileError(Reader, "the file goes on past %zu MiB before %s; no model is that long",
                       kMostBytes >> 20, what);
    ModelFileError(Reader, "the file ends before %s", what);
}

// Takes the characters from Start to End as the next token (Found) when they are all of it: End is
// a blank, or the end of a file read whole.
bool TakeToken(ModelReader& Reader, std::size_t Start, std::size_t End, Token& Found) {
    if (End < Reader.Text.size() ? !IsBlank(Reader.Text[End]) : Reader.Cut) return false;
    Reader.TokenLine = Reader.Line;
    Reader.Next = End;
    Found = {Reader.Text.data() + Start, End - Start};
    return true;
}

// The model file's usual whole number, an optional minus and 1 to 9 digits, found and converted
// in one pass over the file's copy; false (nothing taken but the blanks before it) for any other
// token, which ReadInt reads the general way.
bool ReadShortDecimal(ModelReader& Reader, Token& Found, long long& Value) {
    const std::size_t start = SkipBlanks(Reader);
    const char* const text = Reader.Text.data();
    const std::size_t size = Reader.Text.size();
    const bool negative = start < size && text[start] == '-';
    std::size_t at = start + negative;
    const std::size_t first = at, last = std::min(size, first + 9);
    long long v = 0;
    for (; at < last; ++at) {
        const unsigned digit = static_cast<unsigned char>(text[at]) - static_cast<unsigned>('0');
        if (digit > 9) break;
        v = v * 10 + digit;
    }
    if (at == first || !TakeToken(Reader, start, at, Found)) return false;
    Value = negative ? -v : v;
    return true;
}

// A decimal of at most 7 digits in all, with an optional minus and point and no exponent, found
// and converted in one pass: its digits are a whole number below 2^24 and the power of ten that
// divides them (at most 10^7) is a float too, so the one division rounds the exact value to the
// nearest float, as the library's conversion does. False (nothing taken but the blanks before it)
// for any other token.
bool ReadShortFloat(ModelReader& Reader, Token& Found, float& Value) {
    static constexpr float kTens[8] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const std::size_t start = SkipBlanks(Reader);
    const char* const text = Reader.Text.data();
    const std::size_t size = Reader.Text.size();
    const bool negative = start < size && text[start] == '-';
    std::size_t at = start + negative;
    std::int32_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; at < size; ++at) {
        const unsigned digit = static_cast<unsigned char>(text[at]) - static_cast<unsigned>('0');
        if (digit <= 9) {
            if (++count > 7) return false;
            digits = digits * 10 + static_cast<std::int32_t>(digit);
            decimals += point;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (count == 0 || !TakeToken(Reader, start, at, Found)) return false;
    const float magnitude = static_cast<float>(digits) / kTens[decimals];
    Value = negative ? -magnitude : magnitude;
    return true;
}

// ReadInt's way with any token the short way leaves and with a number out of range (the short
// way's token and value when plain).
[[gnu::noinline]] std::int32_t ReadAnyInt(ModelReader& Reader, const char* What, int Item,
                                          int Item2, std::int32_t Lowest, std::int32_t Highest,
                                          bool plain, Token found, long long value) {
    if (!plain) {
        found = ReadToken(Reader, What, Item, Item2);
        const auto [end_of_number, error] =
            std::from_chars(found.Start, found.Start + found.Length, value);
        plain = error == std::errc() && end_of_number == found.Start + found.Length;
    }
    char token[kTokenChars];
    if (!plain) {
        Copy(found, token);
        char* end = nullptr;
        errno = 0;
        value = std::strtoll(token, &end, 10);
        if (end == token || *end != '\0') {
            char what[128];
            Describe(what, What, Item, Item2);
            ModelFileError(Reader, "%s should be a whole number, not \"%s\"", what, token);
        }
        if (errno == ERANGE) value = Highest + 1LL;
    }
    if (value < Lowest || value > Highest) {
        Copy(found, token);
        char what[128];
        Describe(what, What, Item, Item2);
        ModelFileError(Reader, "%s is %s; it must lie between %ld and %ld", what, token,
                       static_cast<long>(Lowest), static_cast<long>(Highest));
    }
    return static_cast<std::int32_t>(value);
}

// A plain decimal is converted where it lies; anything else (a sign +, an embedded NUL, a number
// out of range) goes the run-time library's way, which decides as it always did. The short way
// is laid into each caller.
[[gnu::always_inline]] inline std::int32_t ReadInt(ModelReader& Reader, const char* What, int Item,
                                                   int Item2, std::int32_t Lowest,
                                                   std::int32_t Highest) {
    Token found = {nullptr, 0};
    long long value = 0;
    const bool plain = ReadShortDecimal(Reader, found, value);
    if (plain && value >= Lowest && value <= Highest) [[likely]]
        return static_cast<std::int32_t>(value);
    return ReadAnyInt(Reader, What, Item, Item2, Lowest, Highest, plain, found, value);
}

}  // namespace

std::FILE* OpenModelFile(const char* FileName) {
    std::FILE* file = std::fopen(FileName, "r");
    if (file == nullptr) return nullptr;
    // A directory opens like a file but cannot be read; it is no model file either.
    const int c = std::getc(file);
    if (c == EOF && std::ferror(file)) {
        const int reason = errno;
        std::fclose(file);
        errno = reason;
        return nullptr;
    }
    if (c != EOF) std::ungetc(c, file);
    return file;
}

void StartModelReader(ModelReader& Reader, std::FILE* File, const char* Name) {
    // Read whole, in large blocks: a pipe or a FIFO reads the same as a file, and no byte is read
    // twice.
    Reader.Text.clear();
    Reader.ReadFailed = false;
    Reader.Cut = false;
    // A file whose length can be known gets its room at once, rather than growing in copies.
    bool readable = true;
    const long here = std::ftell(File);
    if (here >= 0 && std::fseek(File, 0, SEEK_END) == 0) {
        const long length = std::ftell(File);
        readable = std::fseek(File, here, SEEK_SET) == 0;
        if (readable && length > here)
            Reader.Text.reserve(std::min(static_cast<std::size_t>(length - here), kMostBytes));
    }
    char block[kBlockBytes];
    while (readable) {
        const std::size_t want = std::min(kBlockBytes, kMostBytes - Reader.Text.size());
        const std::size_t got = std::fread(block, 1, want, File);
        Reader.Text.insert(Reader.Text.end(), block, block + got);
        if (got < want) break;
        if (Reader.Text.size() == kMostBytes) {
            Reader.Cut = std::getc(File) != EOF;
            break;
        }
    }
    if (!readable || std::ferror(File)) Reader.ReadFailed = true;
    Reader.Next = 0;
    Reader.Name = Name;
    Reader.Line = 1;
    Reader.TokenLine = 1;
}

std::int32_t ReadModelInt(ModelReader& Reader, const char* What, int Item, std::int32_t Lowest,
                          std::int32_t Highest) {
    return ReadInt(Reader, What, Item, 0, Lowest, Highest);
}

std::int32_t ReadModelInt(ModelReader& Reader, const char* What, int Item, int Item2,
                          std::int32_t Lowest, std::int32_t Highest) {
    return ReadInt(Reader, What, Item, Item2, Lowest, Highest);
}

float ReadModelCoordinate(ModelReader& Reader, const char* What, int Item) {
    Token found = {nullptr, 0};
    float value = 0;
    // Both conversions round to the nearest float; where the one in place does not take the whole
    // token (or the C++ library has none for floats), the run-time library's decides, as it
    // always did.
    bool whole = ReadShortFloat(Reader, found, value);
    if (!whole) found = ReadToken(Reader, What, Item, 0);
#if defined(__cpp_lib_to_chars)
    if (!whole) {
        const auto [end_of_number, error] =
            std::from_chars(found.Start, found.Start + found.Length, value);
        whole = error == std::errc() && end_of_number == found.Start + found.Length;
    }
#endif
    char token[kTokenChars];
    if (!whole) {
        Copy(found, token);
        char* end = nullptr;
        value = std::strtof(token, &end);
        if (end == token || *end != '\0') {
            char what[128];
            Describe(what, What, Item, 0);
            ModelFileError(Reader, "%s should be a number, not \"%s\"", what, token);
        }
    }
    // Within ±1024 every sum and span of two coordinates still fits a QFloat.
    if (!std::isfinite(value) || !(value > -1024.0f && value < 1024.0f)) {
        Copy(found, token);
        char what[128];
        Describe(what, What, Item, 0);
        ModelFileError(Reader, "%s is %s; a coordinate must lie strictly between -1024 and 1024",
                       what, token);
    }
    return value;
}

void ModelFileError(const ModelReader& Reader, const char* Format, ...) {
    char detail[384];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(detail, sizeof detail, Format, args);
    va_end(args);
    char message[512];
    std::snprintf(message, sizeof message, "%s: line %d: %s", Reader.Name, Reader.TokenLine,
                  detail);
    cab(message);
}
