// Reading the model file's tokens with their lines, so that every malformed file is refused with
// its name, the line and what is wrong, instead of loading values that were never read.
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <version>

#include "platform/api/dos.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace {

constexpr int kTokenChars = 128;  // no number is that long; longer tokens are refused unread
// The most of a file the reader takes into memory. A model of 32767 points, edges and faces,
// every number written with as many characters as a token may have, stays below it.
constexpr std::size_t kMostBytes = std::size_t{64} << 20;
constexpr std::size_t kBlockBytes = std::size_t{64}
                                    << 10;  // the room of a file of unknown length, at first

enum class TokenRead { ok, end, failed, cut, overlong };

// The white space that separates tokens, by character; every other byte, the NUL after the file's
// copy too, belongs to a token.
constexpr auto kBlanks = [] {
    std::array<bool, 256> blank{};
    for (const unsigned char c : {' ', '\t', '\n', '\r', '\v', '\f'}) blank[c] = true;
    return blank;
}();

bool IsBlank(char c) { return kBlanks[static_cast<unsigned char>(c)]; }

// The value of a decimal digit, and above 9 for every other byte.
unsigned DigitOf(char c) {
    return static_cast<unsigned>(static_cast<unsigned char>(c)) - static_cast<unsigned>('0');
}

// One token, where it lies in the reader's copy of the file.
struct Token {
    const char* Start;
    std::size_t Length;
};

// Past the blanks before the next token, where Reader.Next then stands. The NUL after the copy is
// no blank, so the end stops the walk.
std::size_t SkipBlanks(ModelReader& Reader) {
    const char* const text = Reader.Text;
    std::size_t at = Reader.Next;
    while (IsBlank(text[at])) ++at;
    Reader.Next = at;
    return at;
}

// The next white-space-separated token.
TokenRead NextToken(ModelReader& Reader, Token& Found) {
    const char* const text = Reader.Text;
    const std::size_t size = Reader.Size;
    std::size_t at = SkipBlanks(Reader);
    if (at == size)
        return Reader.ReadFailed ? TokenRead::failed : Reader.Cut ? TokenRead::cut : TokenRead::end;
    Reader.TokenStart = at;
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

// Whether a number's characters that end at End are its whole token: End is a blank, or the end
// of a file read whole (an embedded NUL is neither).
bool EndsToken(const ModelReader& Reader, std::size_t End) {
    return IsBlank(Reader.Text[End]) || (End == Reader.Size && !Reader.Cut);
}

// The digits from At on, appended to Value, which wraps (unsigned) past nine of them; At ends on
// the first byte that is no digit, at the latest the NUL after the copy.
std::uint32_t ReadDigits(const char* Text, std::size_t& At, std::uint32_t Value) {
    for (unsigned digit; (digit = DigitOf(Text[At])) <= 9; ++At) Value = Value * 10 + digit;
    return Value;
}

// ReadInt's way with any token the short way leaves and with a number out of range: the
// run-time library's conversions decide, as they always did.
[[gnu::noinline]] std::int32_t ReadAnyInt(ModelReader& Reader, const char* What, int Item,
                                          int Item2, std::int32_t Lowest, std::int32_t Highest) {
    const Token found = ReadToken(Reader, What, Item, Item2);
    long long value = 0;
    const auto [end_of_number, error] =
        std::from_chars(found.Start, found.Start + found.Length, value);
    const bool plain = error == std::errc() && end_of_number == found.Start + found.Length;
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

// The model file's usual whole number, an optional minus and 1 to 9 digits within the range, is
// found and converted in one pass over the file's copy; for any other token (a sign +, an
// embedded NUL, more digits, a number out of range) ReadAnyInt reads it again from its start. The
// short way is laid into each caller.
[[gnu::always_inline]] inline std::int32_t ReadInt(ModelReader& Reader, const char* What, int Item,
                                                   int Item2, std::int32_t Lowest,
                                                   std::int32_t Highest) {
    const char* const text = Reader.Text;
    std::size_t at = Reader.Next;
    while (IsBlank(text[at])) ++at;
    const std::size_t start = at;
    const bool negative = text[at] == '-';
    at += negative;
    const std::size_t first = at;
    const std::uint32_t digits = ReadDigits(text, at, 0);
    const long long value = negative ? -static_cast<long long>(digits) : digits;
    // 1 to 9 digits: the count less one, wrapped, below 9.
    if (at - first - 1 < 9 && EndsToken(Reader, at) && value >= Lowest && value <= Highest)
        [[likely]] {
        Reader.TokenStart = start;
        Reader.Next = at;
        return static_cast<std::int32_t>(value);
    }
    Reader.Next = start;
    return ReadAnyInt(Reader, What, Item, Item2, Lowest, Highest);
}

// ReadModelCoordinate's way with any token the short way leaves and with a number out of range:
// both conversions round to the nearest float; where the one in place does not take the whole
// token (or the C++ library has none for floats), the run-time library's decides, as it always
// did.
[[gnu::noinline]] float ReadAnyCoordinate(ModelReader& Reader, const char* What, int Item) {
    const Token found = ReadToken(Reader, What, Item, 0);
    float value = 0;
    bool whole = false;
#if defined(__cpp_lib_to_chars)
    const auto [end_of_number, error] =
        std::from_chars(found.Start, found.Start + found.Length, value);
    whole = error == std::errc() && end_of_number == found.Start + found.Length;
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
    EndModelReader(Reader);
    Reader.ReadFailed = false;
    Reader.Cut = false;
    Reader.Next = 0;
    Reader.Name = Name;
    Reader.TokenStart = 0;
    // A regular file is read where its pages lie, with no copy; the zeros the system puts after
    // its end in its last page are the NUL after the text (a file that fills its last page, a
    // pipe and a FIFO are read into memory).
    Reader.Text = map_file(File, kMostBytes, 1, Reader.Size);
    if (Reader.Text != nullptr) {
        Reader.Mapped = true;
        return;
    }
    // Read whole, in large reads: a pipe or a FIFO reads the same as a file, and no byte is read
    // twice. A file whose length can be known gets its room at once, rather than growing in
    // copies.
    bool readable = true;
    std::size_t room = kBlockBytes;
    const long here = std::ftell(File);
    if (here >= 0 && std::fseek(File, 0, SEEK_END) == 0) {
        const long length = std::ftell(File);
        readable = std::fseek(File, here, SEEK_SET) == 0;
        if (readable && length > here)
            room = std::min(static_cast<std::size_t>(length - here), kMostBytes);
    }
    // Room for the NUL after the bytes as well.
    Reader.Copy = std::make_unique_for_overwrite<char[]>(room + 1);
    std::size_t size = 0;
    while (readable) {
        const std::size_t want = room - size;
        const std::size_t got = std::fread(Reader.Copy.get() + size, 1, want, File);
        size += got;
        if (got < want) break;
        // The room is full; the file may go on.
        const int c = std::getc(File);
        if (c == EOF) break;
        if (size == kMostBytes) {
            Reader.Cut = true;
            break;
        }
        room = std::min(2 * room, kMostBytes);
        auto grown = std::make_unique_for_overwrite<char[]>(room + 1);
        std::memcpy(grown.get(), Reader.Copy.get(), size);
        Reader.Copy = std::move(grown);
        Reader.Copy[size++] = static_cast<char>(c);
    }
    if (!readable || std::ferror(File)) Reader.ReadFailed = true;
    // The NUL after the file's bytes ends the walks over blanks and digits without their looking
    // at the size.
    Reader.Copy[size] = '\0';
    Reader.Text = Reader.Copy.get();
    Reader.Size = size;
}

void EndModelReader(ModelReader& Reader) {
    if (Reader.Mapped) unmap_file(Reader.Text, Reader.Size);
    Reader.Mapped = false;
    Reader.Copy.reset();
    Reader.Text = nullptr;
    Reader.Size = 0;
}

int ModelTokenLine(const ModelReader& Reader) {
    // Counted only for a message: the reads themselves keep no line count.
    const char* const text = Reader.Text;
    return 1 + static_cast<int>(std::count(text, text + Reader.TokenStart, '\n'));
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
    // A decimal of at most 7 digits in all, with an optional minus and point and no exponent, is
    // found and converted in one pass: its digits are a whole number below 2^24 and the power of
    // ten that divides them (at most 10^7) is a float too, so the one division rounds the exact
    // value to the nearest float, as the library's conversion does. Any other token, and one out
    // of range, ReadAnyCoordinate reads again from its start.
    static constexpr float kTens[8] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const char* const text = Reader.Text;
    std::size_t at = Reader.Next;
    while (IsBlank(text[at])) ++at;
    const std::size_t start = at;
    const bool negative = text[at] == '-';
    at += negative;
    const std::size_t first = at;
    std::uint32_t digits = ReadDigits(text, at, 0);
    std::size_t count = at - first, decimals = 0;
    if (text[at] == '.') {
        const std::size_t point = ++at;
        digits = ReadDigits(text, at, digits);
        decimals = at - point;
        count += decimals;
    }
    // 1 to 7 digits: the count less one, wrapped, below 7.
    if (count - 1 < 7 && EndsToken(Reader, at)) [[likely]] {
        const float magnitude = static_cast<float>(digits) / kTens[decimals];
        if (magnitude < 1024.0f) [[likely]] {
            Reader.TokenStart = start;
            Reader.Next = at;
            return negative ? -magnitude : magnitude;
        }
    }
    Reader.Next = start;
    return ReadAnyCoordinate(Reader, What, Item);
}

void ModelFileError(const ModelReader& Reader, const char* Format, ...) {
    char detail[384];
    va_list args;
    va_start(args, Format);
    std::vsnprintf(detail, sizeof detail, Format, args);
    va_end(args);
    char message[512];
    std::snprintf(message, sizeof message, "%s: line %d: %s", Reader.Name, ModelTokenLine(Reader),
                  detail);
    cab(message);
}
