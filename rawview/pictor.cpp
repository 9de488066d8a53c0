// pictor: shows a 640x480 raw image of 8-bit colour indices with its 256-entry colour table.
#include <cstdio>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host/startup.h"

static const char* const kNoOptions[] = {nullptr};

const ProgramInfo program_info = {
    "pictor",
    "pictor NAME [o] [b] [OPTIONS]",
    "Shows NAME.raw (640x480 colour indices) with the colour table NAME.clt.",
    "",
    kNoOptions,
    kNoOptions,
};

int dos_main(int argc, char**) {
    if (argc < 2) {
        std::printf("format: pictor <filename without extension> [o] [b]\n");
        std::printf("o - open: leave graphics mode open and don't use getch\n");
        std::printf("b - black: use black background\n");
        dos_exit(0);
    }
    return 0;
}
