// pictor: shows a 640x480 raw image of 8-bit colour indices with its 256-entry colour table on
// the Super VGA 256-colour screen, then waits for a key.
#include "rawview/pictor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "platform/api/program.h"
#include "rawview/pictor_detail.h"

static const char* const kNoOptions[] = {nullptr};
static const char* const kImageFiles[] = {".raw", ".clt", nullptr};

const ProgramInfo program_info = {
    .name = "pictor",
    .usage = "pictor NAME [o] [b] [OPTIONS]",
    .summary = "Shows NAME.raw (640x480 colour indices) with the colour table NAME.clt.",
    .options_help =
        "  o                leave graphics mode on at the end and do not wait for a key\n"
        "  b                show colour 0 as black\n",
    .value_options = kNoOptions,
    .flag_options = kNoOptions,
    // Every argument after the base name that is not o or b is ignored.
    .ignores_unknown_later = true,
    // The files it reads, which no snapshot may be written over.
    .input_endings = kImageFiles,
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
// A detail (which file, and why) goes to standard error first, beside the written message.
[[noreturn]] void Fail(const char* message, const std::string& detail = std::string()) {
    closegraph();
    if (!detail.empty()) std::fprintf(stderr, "pictor: %s\n", detail.c_str());
    std::fputs(message, stdout);
    dos_exit(0);
}

// A folder opens for reading on this system, but it is no file: it cannot be opened, as a
// missing file cannot.
std::FILE* OpenFile(const std::string& name) {
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec)) {
        errno = EISDIR;
        return nullptr;
    }
    return std::fopen(name.c_str(), "rb");
}

// The detail of a file that did not open: its name and the system's reason.
std::string WhyNotOpened(const std::string& name, int error) {
    return name + ": " + std::strerror(error);
}

}  // namespace

namespace pictor_detail {

void DacBlock(std::uint16_t function, std::uint16_t count, std::uint16_t seg, std::uint16_t off) {
    REGPACK regs{};
    regs.r_ax = function;
    regs.r_bx = 0;
    regs.r_cx = count;
    regs.r_es = seg;
    regs.r_dx = off;
    intr(0x10, &regs);
}

}  // namespace pictor_detail

int DetectVGA256() { return 2; }

void setvgapalette256(DacPalette256* PalBuf) {
    pictor_detail::DacBlock(0x1012, 256, FP_SEG(PalBuf), FP_OFF(PalBuf));
}

int dos_main(int argc, char** argv) {
    // "--", the end of the options as the host passes it on: the base name follows it.
    if (argc >= 2 && std::strcmp(argv[1], "--") == 0) {
        argv[1] = argv[0];
        ++argv;
        --argc;
    }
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
        const int error = errno;
        Fail("problem opening file", WhyNotOpened(base + ".clt", error));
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
        const int error = errno;
        Fail("problem opening file", WhyNotOpened(base + ".raw", error));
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
