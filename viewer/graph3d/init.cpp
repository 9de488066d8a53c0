// Graphics start-up: the 640×350 16-colour mode with two pages.
#include "platform/api/graphics.h"
#include "viewer/graph3d/graph3d.h"

void GraphInit() {
    int GraphDriver = EGA;
    int GraphMode = EGAHI;
    // The driver is linked into the program, so no driver file is needed on disk.
    registerbgidriver(EGAVGA_driver);
    initgraph(&GraphDriver, &GraphMode, "");
}
