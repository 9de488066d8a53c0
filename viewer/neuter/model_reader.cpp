// Reading the model file's tokens with their lines, so that every malformed file is refused with
// its name, the line and what is wrong, instead of loading values that were never read.
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdlib>

#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

namespace {

constexpr int kTokenChars = 128;  // no number is that long; longer tokens are refused unread

enum class TokenRead { ok, end, failed, overlong };

// The next white-space-separated token; the line counter follows every line end passed.
TokenRead NextToken(ModelReader& Reader, char (&Token)[kTokenChars]) {
    int c = std::getc(Reader.File);
    while (c != EOF &&
           (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')) {
        if (c == '\n') ++Reader.Line;
        c = std::getc(Reader.File);
    }
    if (c == EOF) return std::ferror(Reader.File) ? TokenRead::failed : TokenRead::end;
    Reader.TokenLine = Reader.Line;
    int length = 0;
    while (c != EOF &&
           !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f')) {
        // Reading stops at the limit, so an endless token (a device, say) cannot hold the reader.
        if (length == kTokenChars - 1) {
            Token[length] = '\0';
            return TokenRead::overlong;
        }
        Token[length++] = static_cast<char>(c);
        c = std::getc(Reader.File);
    }
    if (c == '\n') ++Reader.Line;
    Token[length] = '\0';
    return TokenRead::ok;
}

void Describe(char (&Text)[128], const char* What, int Item) {
    std::snprintf(Text, sizeof Text, What, Item);
}

void ReadToken(ModelReader& Reader, char (&Token)[kTokenChars], const char* What, int Item) {
    const TokenRead result = NextToken(Reader, Token);
    if (result == TokenRead::ok) return;
    char what[128];
    Describe(what, What, Item);
    if (result == TokenRead::overlong)
        ModelFileError(Reader, "%s is too long to be a number", what);
    if (result == TokenRead::failed)
        ModelFileError(Reader, "the file could not be read any further, before %s", what);
    ModelFileError(Reader, "the file ends before %s", what);
}

}  // namespace

std::FILE* OpenModelFile(const char* FileName) {
    std::FILE* file = std::fopen(FileName, "r");
    if (file == nullptr) return nullptr;
    // A directory opens like a file but cannot be read; it is no model file either.
    const int c = std::getc(file);
    if (c == EOF && std::ferror(file)) {
        std::fclose(file);
        return nullptr;
    }
    if (c != EOF) std::ungetc(c, file);
    return file;
}

void StartModelReader(ModelReader& Reader, std::FILE* File, const char* Name) {
    Reader.File = File;
    Reader.Name = Name;
    Reader.Line = 1;
    Reader.TokenLine = 1;
}

std::int32_t ReadModelInt(ModelReader& Reader, const char* What, int Item, std::int32_t Lowest,
                          std::int32_t Highest) {
    char token[kTokenChars];
    ReadToken(Reader, token, What, Item);
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(token, &end, 10);
    char what[128];
    if (end == token || *end != '\0') {
        Describe(what, What, Item);
        ModelFileError(Reader, "%s should be a whole number, not \"%s\"", what, token);
    }
    if (errno == ERANGE || value < Lowest || value > Highest) {
        Describe(what, What, Item);
        ModelFileError(Reader, "%s is %s; it must lie between %ld and %ld", what, token,
                       static_cast<long>(Lowest), static_cast<long>(Highest));
    }
    return static_cast<std::int32_t>(value);
}

float ReadModelCoordinate(ModelReader& Reader, const char* What, int Item) {
    char token[kTokenChars];
    ReadToken(Reader, token, What, Item);
    char* end = nullptr;
    const float value = std::strtof(token, &end);
    char what[128];
    if (end == token || *end != '\0') {
        Describe(what, What, Item);
        ModelFileError(Reader, "%s should be a number, not \"%s\"", what, token);
    }
    // Within ±1024 every sum and span of two coordinates still fits a QFloat.
    if (!std::isfinite(value) || !(value > -1024.0f && value < 1024.0f)) {
        Describe(what, What, Item);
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
