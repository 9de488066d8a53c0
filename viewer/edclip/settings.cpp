// The settings file, the screen constants derived from it, and the warning beep.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/program.h"
#include "viewer/edclip/edclip.h"
#include "viewer/edclip/stereo_layout.h"
#include "viewer/graph3d/graph3d.h"

int DeltaX = 280;
int DeltaY = 280;
Box LScreenMask = {0, 349, 0, 319};
Box RScreenMask = {0, 349, 320, 639};

namespace {

constexpr int kDefaultDelta = 280;

// The places the settings file is looked for, in order, as DOS names.
const char* const kSettingsNames[] = {
    "\\tesser\\settings.dat",  // the folder tesser at the root of the current drive
    "settings.dat",            // the current directory
    "c:\\tesser\\settings.dat",
    "d:\\tesser\\settings.dat",
};

// The program's own folder at the root of the drive.
constexpr const char* kOwnFolder = "\\tesser\\";

std::string WithSlashes(std::string name) {
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    return name;
}

// This system has no drives: the root of the current drive and the drives c: and d: are folders
// named by STEREON_ROOT, STEREON_DRIVE_C and STEREON_DRIVE_D. Without STEREON_ROOT the program's
// own folder at the root is its data folder: where it was installed, or the source tree's
// models/ for a program in its build tree. A name on a drive with no folder set is skipped.
// Backslashes become slashes.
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
        if (base == nullptr || *base == '\0') {
            const std::string own = kOwnFolder;
            const std::string data = program_data_folder();
            if (data.empty() || rest.compare(0, own.size(), own) != 0) return false;
            host = data + WithSlashes(rest.substr(own.size()));
            return true;
        }
    }
    rest = WithSlashes(rest);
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

// The first of the settings names that opens, or nullptr; tried lists the host names looked
// at, in order, each that exists with why it could not be used. A folder is never a settings
// file, although this system would open one for reading.
std::FILE* OpenSettings(std::string& tried) {
    for (const char* dos : kSettingsNames) {
        std::string host;
        if (!HostName(dos, host)) continue;
        tried += (tried.empty() ? "" : ", ") + host;
        host = FindIgnoringCase(host);
        std::error_code ec;
        if (std::filesystem::is_directory(host, ec)) {
            tried += " (a folder)";
            continue;
        }
        if (std::FILE* f = std::fopen(host.c_str(), "r")) return f;
        if (errno != ENOENT) tried += std::string(" (") + std::strerror(errno) + ")";
    }
    return nullptr;
}

// One "%d" into a 32-bit int: blanks and line breaks, an optional sign, then digits; the
// character that ends the number stays unread, so a second "%d" starts there. False, with value
// untouched, when no number is there. A number that does not fit an int cannot be meant: it keeps
// the default, with a line on standard error.
bool ReadDecimal(std::FILE* f, const char* name, int& value) {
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
    constexpr long long kBeyond = std::numeric_limits<unsigned>::max();  // past any int
    long long v = 0;
    for (; c != EOF && std::isdigit(c); c = std::fgetc(f))
        v = std::min(v * 10 + (c - '0'), kBeyond);
    if (c != EOF) std::ungetc(c, f);
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        std::fprintf(stderr, "settings.dat: %s does not fit an int; using %d\n", name,
                     kDefaultDelta);
        v = kDefaultDelta;
    }
    value = static_cast<int>(v);
    return true;
}

}  // namespace

std::vector<std::string> SettingsFileNames() {
    std::vector<std::string> names;
    for (const char* dos : kSettingsNames) {
        std::string host;
        if (!HostName(dos, host)) continue;
        host = FindIgnoringCase(host);
        std::error_code ec;
        if (std::filesystem::exists(host, ec) && !std::filesystem::is_directory(host, ec))
            names.push_back(host);
    }
    return names;
}

namespace {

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
    std::string tried;
    std::FILE* f = OpenSettings(tried);
    if (f == nullptr) {
        // Where it was looked for, on standard error beside the written message, and before it,
        // which does not end its line.
        std::fprintf(stderr, "stereon: settings.dat: not found (looked for %s)\n", tried.c_str());
        // Graphics stays on: the message goes straight to the console.
        textcolor(RED);
        cprintf(
            "\a\r\nSorry, could not find SETTINGS.DAT.  Please put a copy\r\n"
            "of SETTINGS.DAT in current directory.");
        dos_exit(255);
    }
    // A byte-order mark, which some editors put at the start of a text file, is no part of the
    // numbers; any other byte 0xEF is no number either, and "%d" stops at it.
    const int first = std::fgetc(f);
    bool numbers = true;
    if (first == 0xEF)
        numbers = std::fgetc(f) == 0xBB && std::fgetc(f) == 0xBF;
    else if (first != EOF)
        std::ungetc(first, f);
    // "%d%d": the second number is read only when the first was; anything after it is ignored.
    if (numbers && ReadDecimal(f, "DeltaX", DeltaX)) ReadDecimal(f, "DeltaY", DeltaY);
    std::fclose(f);

    const int maxx = getmaxx();
    const int maxy = getmaxy();
    scalex = static_cast<float>(static_cast<double>(maxx) * DeltaX / 6400.0);
    scaley = static_cast<float>(static_cast<double>(maxy) * DeltaY / 4800.0);
    xmid = static_cast<std::int16_t>(maxx / 2);
    ymid = static_cast<std::int16_t>(maxy / 2);
    yinf = Trunc16(ymid + static_cast<double>(Trunc16(scaley * ScreenHalfEyeSep)));
    xmidl = Trunc16(xmid - scalex * 7.5);
    xmidr = Trunc16(xmid + scalex * 7.5);
    LScreenMask = {0, static_cast<std::int16_t>(maxy), 0, static_cast<std::int16_t>(xmid - 12)};
    RScreenMask = {0, static_cast<std::int16_t>(maxy), static_cast<std::int16_t>(xmid + 12),
                   static_cast<std::int16_t>(maxx)};
    // A scale that puts an eye's centre outside its own half of the screen (0 or less, far too
    // small or far too large) is drawn as written, and the model is then seldom seen: a line on
    // standard error says why the screen may stay black.
    // The vertical scale moves no centre, but one of 2048 pixels a unit or more (a DeltaY past
    // about 28170 either way) does not fit the fixed point it is projected with, and wraps.
    constexpr float kLargestScale = 2048.0f;  // 2^31 / 2^20: past the largest QFloat
    if (xmidl < LScreenMask.left || xmidl > LScreenMask.right || xmidr < RScreenMask.left ||
        xmidr > RScreenMask.right)
        std::fprintf(stderr,
                     "stereon: settings.dat: DeltaX %d puts the eyes' centres outside their "
                     "halves of the screen (at x = %d and %d); the screen may stay black\n",
                     DeltaX, xmidl, xmidr);
    else if (!(scaley >= -kLargestScale && scaley < kLargestScale))
        std::fprintf(stderr,
                     "stereon: settings.dat: DeltaY %d makes the vertical scale %.0f pixels a "
                     "unit, more than the fixed point holds; the screen may stay black\n",
                     DeltaY, static_cast<double>(scaley));
}

void Warning() {
    sound(1000);
    delay(100);
    nosound();
}
