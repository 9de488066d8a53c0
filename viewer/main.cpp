// stereon's entry point.
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/host/startup.h"

// Describes the program's command line, then opens the graphics screen, holds it until a key
// arrives, and exits with status 1.
static const char* const kValueOptions[] = {"--mode", "--device", nullptr};
static const char* const kFlagOptions[] = {nullptr};

const ProgramInfo program_info = {
    "stereon",
    "stereon [OPTIONS] [MODEL]",
    "Interactive stereoscopic viewer of polygon models.",
    "  --mode points|edges|faces  draw mode (default edges)\n"
    "  --device mouse|6dof        input device (default mouse)\n",
    kValueOptions,
    kFlagOptions,
};

int dos_main(int, char**) {
    int driver = EGA, mode = EGAHI;
    // Must precede initgraph, which looks for an already registered driver before trying to load
    // one from disk.
    registerbgidriver(EGAVGA_driver);
    initgraph(&driver, &mode, "");
    getch();
    closegraph();
    dos_exit(1);
}
