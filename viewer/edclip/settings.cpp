// The settings file, the screen constants derived from it, and the warning beep.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

int DeltaX = 280;
int DeltaY = 280;
Box LScreenMask = {0, 349, 0, 319};
Box RScreenMask = {0, 349, 320, 639};

namespace {

constexpr int kDefaultDelta = 280;
// Scale numbers a user can mean: at 1000 both images are already several screens wide; beyond
// 20000 the fixed-point scale would overflow.
constexpr int kLeastDelta = 1;
constexpr int kMostDelta = 1000;

// The places the settings file is looked for, in order, as DOS names.
const char* const kSettingsNames[] = {
    "\\tesser\\settings.dat",  // the folder tesser at the root of the current drive
    "settings.dat",            // the current directory
    "c:\\tesser\\settings.dat",
    "d:\\tesser\\settings.dat",
};

// This system has no drives: the root of the current drive and the drives c: and d: are folders
// named by STEREON_ROOT, STEREON_DRIVE_C and STEREON_DRIVE_D. A name on a drive with no folder
// set is skipped. Backslashes become slashes.
bool HostName(const std::string& dos, std::string& host) {
    std::string rest = dos;
    const char* base = nullptr;
    if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
        const std::string var =
            std::string("STEREON_DRIVE_") + static_cast<char>(std::toupper(rest[0]));
        base = std::getenv(var.c_str());
        rest.erase(0, 2);
        if (base == nullptr || *base == '\0') return false;
    } else if (!rest.empty() && rest[0] == '\\') {
        base = std::getenv("STEREON_ROOT");
        if (base == nullptr || *base == '\0') return false;
    }
    for (char& c : rest) {
        if (c == '\\') c = '/';
    }
    if (base == nullptr) {
        host = rest;
    } else if (!rest.empty() && rest[0] == '/') {
        host = std::string(base) + rest;
    } else {
        host = std::string(base) + "/" + rest;  // "c:settings.dat": the drive's own folder
    }
    return true;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// DOS names ignore case, so "SETTINGS.DAT" as the message spells it is found too: a part of the
// name that does not exist as written is matched against its folder's entries without regard to
// case. Gives the name unchanged when nothing matches.
std::string FindIgnoringCase(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(name, ec)) return name;
    const fs::path wanted(name);
    fs::path found = wanted.root_path();
    for (const fs::path& part : wanted.relative_path()) {
        const fs::path exact = found / part;
        if (fs::exists(exact, ec)) {
            found = exact;
            continue;
        }
        bool matched = false;
        const fs::path folder = found.empty() ? fs::path(".") : found;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            if (SameIgnoringCase(it->path().filename().string(), part.string())) {
                found /= it->path().filename();
                matched = true;
                break;
            }
        }
        if (!matched) return name;
    }
    return found.string();
}

// The first of the settings names that opens, or nullptr. A folder is never a settings file,
// although this system would open one for reading.
std::FILE* OpenSettings() {
    for (const char* dos : kSettingsNames) {
        std::string host;
        if (!HostName(dos, host)) continue;
        host = FindIgnoringCase(host);
        std::error_code ec;
        if (std::filesystem::is_directory(host, ec)) continue;
        if (std::FILE* f = std::fopen(host.c_str(), "r")) return f;
    }
    return nullptr;
}

// One "%d": blanks and line breaks, an optional sign, then digits. False, with value untouched,
// when no number is there. Overlong numbers stop growing at a billion instead of overflowing.
bool ReadDecimal(std::FILE* f, int& value) {
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = std::fgetc(f);
    }
    if (c == EOF || !std::isdigit(c)) return false;
    long long v = 0;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(f)) {
        if (v < 1000000000) v = v * 10 + (c - '0');
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
}

// Zero or a negative number collapses or mirrors the picture and cannot be meant: the default
// stands. A number above the most is taken as the most, the largest picture that still works.
int SaneDelta(const char* name, int value) {
    if (value < kLeastDelta) {
        std::printf("settings.dat: %s %d is no scale; using %d.\n", name, value, kDefaultDelta);
        return kDefaultDelta;
    }
    if (value > kMostDelta) {
        std::printf("settings.dat: %s %d is too large; using %d.\n", name, value, kMostDelta);
        return kMostDelta;
    }
    return value;
}

// C's conversion of a double to a 16-bit int truncates toward zero; values beyond 16 bits cannot
// come from a sane screen and settings, and are held at the 16-bit limits instead of wrapping.
std::int16_t Trunc16(double v) {
    if (!(v > -32768.0)) return -32768;
    if (!(v < 32767.0)) return 32767;
    return static_cast<std::int16_t>(static_cast<int>(v));
}

}  // namespace

void SetScalars() {
    DeltaX = kDefaultDelta;
    DeltaY = kDefaultDelta;
    std::FILE* f = OpenSettings();
    if (f == nullptr) {
        // Graphics stays on: the message goes straight to the console.
        textcolor(RED);
        cprintf(
            "\a\r\nSorry, could not find SETTINGS.DAT.  Please put a copy\r\n"
            "of SETTINGS.DAT in current directory.");
        dos_exit(255);
    }
    // "%d%d": the second number is read only when the first was; anything after it is ignored.
    if (ReadDecimal(f, DeltaX)) ReadDecimal(f, DeltaY);
    std::fclose(f);
    DeltaX = SaneDelta("DeltaX", DeltaX);
    DeltaY = SaneDelta("DeltaY", DeltaY);

    const int maxx = getmaxx();
    const int maxy = getmaxy();
    scalex = static_cast<float>(static_cast<double>(maxx) * DeltaX / 6400.0);
    scaley = static_cast<float>(static_cast<double>(maxy) * DeltaY / 4800.0);
    xmid = static_cast<std::int16_t>(maxx / 2);
    ymid = static_cast<std::int16_t>(maxy / 2);
    yinf = Trunc16(ymid + static_cast<double>(Trunc16(scaley * 3.1)));
    xmidl = Trunc16(xmid - scalex * 7.5);
    xmidr = Trunc16(xmid + scalex * 7.5);
    LScreenMask = {0, static_cast<std::int16_t>(maxy), 0, static_cast<std::int16_t>(xmid - 12)};
    RScreenMask = {0, static_cast<std::int16_t>(maxy), static_cast<std::int16_t>(xmid + 12),
                   static_cast<std::int16_t>(maxx)};
}

void Warning() {
    sound(1000);
    delay(100);
    nosound();
}
