// Reading the model file's tokens with their lines, so that every malformed file is refused with
// its name, the line and what is wrong, instead of loading values that were never read.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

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
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The next white-space-separated token, copied into Token; the line counter follows every line
// end passed.
TokenRead NextToken(ModelReader& Reader, char (&Token)[kTokenChars]) {
    const char* const text = Reader.Text.data();
    const std::size_t size = Reader.Text.size();
    std::size_t at = Reader.Next;
    while (at < size && IsBlank(text[at])) {
        if (text[at] == '\n') ++Reader.Line;
        ++at;
    }
    Reader.Next = at;
    if (at == size)
        return Reader.ReadFailed ? TokenRead::failed : Reader.Cut ? TokenRead::cut : TokenRead::end;
    Reader.TokenLine = Reader.Line;
    const std::size_t start = at;
    while (at < size && !IsBlank(text[at])) {
        if (at - start == kTokenChars - 1) return TokenRead::overlong;
        ++at;
    }
    // A token that runs into the end of what was read may go on in the part that was not.
    if (at == size && Reader.Cut) return TokenRead::cut;
    const std::size_t length = at - start;
    std::memcpy(Token, text + start, length);
    Token[length] = '\0';
    Reader.Next = at;
    return TokenRead::ok;
}

void Describe(char (&Text)[128], const char* What, int Item, int Item2) {
    std::snprintf(Text, sizeof Text, What, Item, Item2);
}

void ReadToken(ModelReader& Reader, char (&Token)[kTokenChars], const char* What, int Item,
               int Item2) {
    const TokenRead result = NextToken(Reader, Token);
    if (result == TokenRead::ok) return;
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

std::int32_t ReadInt(ModelReader& Reader, const char* What, int Item, int Item2,
                     std::int32_t Lowest, std::int32_t Highest) {
    char token[kTokenChars];
    ReadToken(Reader, token, What, Item, Item2);
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(token, &end, 10);
    char what[128];
    if (end == token || *end != '\0') {
        Describe(what, What, Item, Item2);
        ModelFileError(Reader, "%s should be a whole number, not \"%s\"", what, token);
    }
    if (errno == ERANGE || value < Lowest || value > Highest) {
        Describe(what, What, Item, Item2);
        ModelFileError(Reader, "%s is %s; it must lie between %ld and %ld", what, token,
                       static_cast<long>(Lowest), static_cast<long>(Highest));
    }
    return static_cast<std::int32_t>(value);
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
    char block[kBlockBytes];
    for (;;) {
        const std::size_t want = std::min(kBlockBytes, kMostBytes - Reader.Text.size());
        const std::size_t got = std::fread(block, 1, want, File);
        Reader.Text.insert(Reader.Text.end(), block, block + got);
        if (got < want) break;
        if (Reader.Text.size() == kMostBytes) {
            Reader.Cut = std::getc(File) != EOF;
            break;
        }
    }
    if (std::ferror(File)) Reader.ReadFailed = true;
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
    char token[kTokenChars];
    ReadToken(Reader, token, What, Item, 0);
    char* end = nullptr;
    const float value = std::strtof(token, &end);
    char what[128];
    if (end == token || *end != '\0') {
        Describe(what, What, Item, 0);
        ModelFileError(Reader, "%s should be a number, not \"%s\"", what, token);
    }
    // Within ±1024 every sum and span of two coordinates still fits a QFloat.
    if (!std::isfinite(value) || !(value > -1024.0f && value < 1024.0f)) {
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
