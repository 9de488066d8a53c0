// The tests' way into the 16-colour two-page mode, from a machine just switched on.
#pragma once

#include "platform/api/graphics.h"
#include "platform/machine.h"

inline int start_ega() {
    pc::reset();
    int driver = EGA, mode = EGAHI;
    registerbgidriver(EGAVGA_driver);
    initgraph(&driver, &mode, "");
    return graphresult();
}
