// pictor: shows a 640x480 raw image of 8-bit colour indices with its 256-entry colour table on
// the Super VGA 256-colour screen, then waits for a key.
#include "rawview/pictor.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/program.h"

static const char* const kNoOptions[] = {nullptr};
static const char* const kImageFiles[] = {".raw", ".clt", nullptr};

const ProgramInfo program_info = {
    "pictor",
    "pictor NAME [o] [b] [OPTIONS]",
    "Shows NAME.raw (640x480 colour indices) with the colour table NAME.clt.",
    "  o                leave graphics mode on at the end and do not wait for a key\n"
    "  b                show colour 0 as black\n",
    kNoOptions,
    kNoOptions,
    nullptr,
    kImageFiles,
};

DacPalette256 Palette;
signed char* rawbuffer;

// Internal linkage: a program-wide `open` would take the name of the C library's open().
static int open;
static int black;

namespace {

constexpr int kWidth = 640;
constexpr int kRows = 480;
constexpr unsigned long kChunks = 30720;  // the buffer: 30 720 chunks of 10 bytes, one image
constexpr unsigned long kChunkBytes = 10;

// Leaves graphics mode, tells what went wrong and ends; every failure of pictor ends with 0.
[[noreturn]] void Fail(const char* message) {
    closegraph();
    std::fputs(message, stdout);
    dos_exit(0);
}

// A folder opens for reading on this system, but it is no file: it cannot be opened, as a
// missing file cannot.
std::FILE* OpenFile(const std::string& name) {
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        return nullptr;
    }
    return std::fopen(name.c_str(), "rb");
}

// Prints the menu of an asking callback and reads the mode typed.
int AskMode(const char* const* lines) {
    std::fputs("Which video mode would you like to use? \n", stdout);
    for (; *lines != nullptr; ++lines) {
        std::fputs(*lines, stdout);
    }
    std::fflush(stdout);
    int mode = 0;
    // An answer that is not a number (or no answer at all) chooses no mode: -1 is refused by
    // the graphics library, so graphics do not start in a mode nobody asked for.
    if (std::scanf("%d", &mode) != 1) {
        return -1;
    }
    return mode;
}

// Loads or reads count DAC registers from register 0 through the video BIOS.
void DacBlock(std::uint16_t function, std::uint16_t count, std::uint16_t seg, std::uint16_t off) {
    REGPACK regs{};
    regs.r_ax = function;
    regs.r_bx = 0;
    regs.r_cx = count;
    regs.r_es = seg;
    regs.r_dx = off;
    intr(0x10, &regs);
}

}  // namespace

int DetectVGA256() { return 2; }

int DetectVGA16() {
    static const char* const menu[] = {"  0) 320x200x16\n",
                                       "  1) 640x200x16\n",
                                       "  2) 640x350x16\n",
                                       "  3) 640x480x256\n",
                                       "  4) 800x600x16\n",
                                       "  5) 1024x768x16\n\n>",
                                       nullptr};
    return AskMode(menu);
}

int DetectTwk16() {
    static const char* const menu[] = {
        "  0) 704x528x16\n", "  1) 720x540x16\n", "  2) 736x552x16\n",    "  3) 752x564x16\n",
        "  4) 768x576x16\n", "  5) 784x588x16\n", "  6) 800x600x16\n\n>", nullptr};
    return AskMode(menu);
}

int DetectTwk256() {
    static const char* const menu[] = {"  0) 320x400x256\n",
                                       "  1) 320x480x256\n",
                                       "  2) 360x480x256\n",
                                       "  3) 376x564x256\n",
                                       "  4) 400x564x256\n",
                                       "  5) 400x600x256\n",
                                       nullptr};
    return AskMode(menu);
}

int DetectVGA32k() {
    static const char* const menu[] = {"  0) 320x200x32768\n", "  1) 640x350x32768\n",
                                       "  2) 640x400x32768\n", "  3) 640x480x32768\n",
                                       "  4) 800x600x32768\n", nullptr};
    return AskMode(menu);
}

void setvgapalette256(DacPalette256* PalBuf) {
    DacBlock(0x1012, 256, FP_SEG(PalBuf), FP_OFF(PalBuf));
}

void setvgapalette16(DacPalette16* PalBuf) { DacBlock(0x1012, 16, FP_SEG(PalBuf), FP_OFF(PalBuf)); }

void getvgapalette256(DacPalette256* PalBuf) {
    DacBlock(0x1017, 256, FP_SEG(PalBuf), FP_OFF(PalBuf));
}

int WhitePixel() { return getmaxcolor() > 256 ? 32767 : 15; }

int dos_main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("format: pictor <filename without extension> [o] [b]\n", stdout);
        std::fputs("o - open: leave graphics mode open and don't use getch\n", stdout);
        std::fputs("b - black: use black background\n", stdout);
        dos_exit(0);
    }
    open = 0;
    black = 0;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "o") == 0 || std::strcmp(argv[i], "O") == 0) {
            open = 1;
        } else if (std::strcmp(argv[i], "b") == 0 || std::strcmp(argv[i], "B") == 0) {
            black = 1;
        }
    }

    installuserdriver("Svga256", DetectVGA256);
    int graphdriver = DETECT;
    int graphmode = 0;
    initgraph(&graphdriver, &graphmode, "");

    // The base name is only ever a file name: the names are built whole, whatever its length.
    const std::string base = argv[1];
    std::FILE* table = OpenFile(base + ".clt");
    if (table == nullptr) {
        Fail("problem opening file");
    }
    // A table that ends early leaves the registers it did not reach black.
    for (auto& entry : Palette) {
        for (auto& component : entry) {
            const int byte = std::getc(table);
            component = static_cast<signed char>(byte == EOF ? 0 : byte / 4);
        }
    }
    if (black) {
        Palette[0][0] = Palette[0][1] = Palette[0][2] = 0;
    }
    // Closed once read, though the program would end soon enough to leave that to the system.
    std::fclose(table);
    setvgapalette256(&Palette);

    rawbuffer = static_cast<signed char*>(farcalloc(kChunks, kChunkBytes));
    if (rawbuffer == nullptr) {
        Fail("not enuf mem");
    }
    std::FILE* raw = OpenFile(base + ".raw");
    if (raw == nullptr) {
        Fail("problem opening file");
    }

    clearviewport();
    nosound();

    // File row 0 is read but not shown; file row j lands on screen row j - 1, so screen row 479
    // keeps the cleared colour 0.
    for (int j = 0; j < kRows; ++j) {
        // Read as bytes, not 10-byte chunks, so a file that ends inside a chunk still shows
        // every byte it has; the rest of a short row shows colour 0.
        const std::size_t got = std::fread(rawbuffer, 1, kWidth, raw);
        std::memset(rawbuffer + got, 0, kWidth - got);
        if (j >= 1) {
            for (int i = 0; i < kWidth; ++i) {
                // The byte goes in sign-extended; the 256-colour driver takes its low 8 bits.
                putpixel(i, j - 1, rawbuffer[i]);
            }
        }
    }
    std::fclose(raw);
    farfree(rawbuffer);
    rawbuffer = nullptr;

    if (!open) {
        getch();
        closegraph();
    }
    return 0;
}
