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
#include "viewer/neuter/model_numbers.h"
#include "viewer/neuter/neuter.h"

namespace {

constexpr int kTokenChars = 128;  // no number is that long; longer tokens are refused unread
// The most of a file the reader takes into memory. A model of 32767 points, edges and faces,
// every number written with as many characters as a token may have, stays below it.
constexpr std::size_t kMostBytes = std::size_t{64} << 20;
// The room a file of unknown length (a pipe, a FIFO) is read into at first; it doubles as needed.
constexpr std::size_t kBlockBytes = std::size_t{64} << 10;

enum class TokenRead { ok, end, failed, cut, overlong, foreign };

// The bytes no number is written with and no text holds between numbers: the control bytes that
// are no blanks (a NUL above all) and every byte past ASCII. One ends the token it meets, which
// is then refused with the byte named: the run-time library's conversions would stop short at a
// NUL and take the digits before it for the whole token.
inline constexpr auto kForeignBytes = [] {
    std::array<bool, 256> foreign{};
    for (int c = 0; c < 256; ++c)
        foreign[static_cast<std::size_t>(c)] =
            (c < 0x20 || c >= 0x7F) && !kModelBlanks[static_cast<std::size_t>(c)];
    return foreign;
}();

bool IsForeign(char c) { return kForeignBytes[static_cast<unsigned char>(c)]; }

// The UTF-8 byte-order mark some editors put at the start of a text file.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr char kEndOfText = '\x1A';  // Ctrl-Z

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
    while (IsModelBlank(text[at])) ++at;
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
    while (at < longest && !IsModelBlank(text[at]) && !IsForeign(text[at])) ++at;
    if (at < size && IsForeign(text[at])) {
        Found = {text + start, at - start};
        return TokenRead::foreign;
    }
    if (at == start + (kTokenChars - 1) && at < size && !IsModelBlank(text[at]))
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
    if (result == TokenRead::foreign) {
        const char* const byte = found.Start + found.Length;
        char name[32];
        if (*byte == '\0')
            std::snprintf(name, sizeof name, "a NUL byte");
        else if (std::strncmp(byte, kByteOrderMark, 3) == 0)
            std::snprintf(name, sizeof name, "a byte-order mark");
        else
            std::snprintf(name, sizeof name, "the byte 0x%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(*byte)));
        if (found.Length == 0) ModelFileError(Reader, "%s is %s, not a number", what, name);
        char token[kTokenChars];
        Copy(found, token);
        ModelFileError(Reader, "%s \"%s\" followed by %s is not a number", what, token, name);
    }
    if (result == TokenRead::failed)
        ModelFileError(Reader, "the file could not be read any further, before %s", what);
    if (result == TokenRead::cut)
        ModelFileError(Reader, "the file goes on past %zu MiB before %s; no model is that long",
                       kMostBytes >> 20, what);
    ModelFileError(Reader, "the file ends before %s", what);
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
    // Room for the NUL after the bytes as well, its pages taken at once rather than one fault
    // at a time as the reads fill them. The room is left uncleared, as the reads fill it (the web
    // build's library has no make_unique_for_overwrite).
    Reader.Copy = std::unique_ptr<char[]>(new char[room + 1]);
    ready_memory(Reader.Copy.get(), room + 1);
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
        auto grown = std::unique_ptr<char[]>(new char[room + 1]);
        std::memcpy(grown.get(), Reader.Copy.get(), size);
        Reader.Copy = std::move(grown);
        Reader.Copy[size++] = static_cast<char>(c);
    }
    if (!readable || std::ferror(File)) Reader.ReadFailed = true;
    // The file is read as DOS reads a file opened as text: a Ctrl-Z (1Ah), which editors of the
    // time wrote after the last line, ends it, and nothing after it is read.
    if (const void* end = std::memchr(Reader.Copy.get(), kEndOfText, size))
        size = static_cast<std::size_t>(static_cast<const char*>(end) - Reader.Copy.get());
    // The NUL after the file's bytes ends the walks over blanks and digits without their looking
    // at the size.
    Reader.Copy[size] = '\0';
    Reader.Text = Reader.Copy.get();
    Reader.Size = size;
    // A byte-order mark at the start is no part of the model.
    if (size >= 3 && std::memcmp(Reader.Text, kByteOrderMark, 3) == 0) Reader.Next = 3;
}

void EndModelReader(ModelReader& Reader) {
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
    std::int32_t value = 0;
    if (ReadPlainModelInt(Reader, Lowest, Highest, value)) [[likely]]
        return value;
    return ReadAnyInt(Reader, What, Item, 0, Lowest, Highest);
}

std::int32_t ReadModelInt(ModelReader& Reader, const char* What, int Item, int Item2,
                          std::int32_t Lowest, std::int32_t Highest) {
    std::int32_t value = 0;
    if (ReadPlainModelInt(Reader, Lowest, Highest, value)) [[likely]]
        return value;
    return ReadAnyInt(Reader, What, Item, Item2, Lowest, Highest);
}

float ReadModelCoordinate(ModelReader& Reader, const char* What, int Item) {
    float value = 0;
    if (ReadPlainModelCoordinate(Reader, value)) [[likely]]
        return value;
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
