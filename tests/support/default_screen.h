// The screen constants of the 640x350 screen with the default settings (280 and 280), set
// directly so that projection tests need no settings file.
#pragma once

#include "viewer/graph3d/graph3d.h"

inline void DefaultScreenConstants() {
    scalex = 27.95625f;
    scaley = 20.358334f;
    xmid = 319;
    ymid = 174;
    yinf = 237;
    xmidl = 109;
    xmidr = 528;
}
