// The screen constants of the 640x350 screen with the default settings (280 and 280), set
// directly so that projection tests need no settings file.
#pragma once

#include "platform/api/graphics.h"
#include "tests/support/video_pages.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/qmath/qmath.h"

inline void DefaultScreenConstants() {
    scalex = 27.95625f;
    scaley = 20.358334f;
    xmid = 319;
    ymid = 174;
    yinf = 237;
    xmidl = 109;
    xmidr = 528;
}

// The 640x350 two-page screen with the default settings and their eye viewports, page 0 active.
inline void StartDefaultScreen() {
    StartTwoPageMode();
    DefaultScreenConstants();
    LScreenMask = {0, 349, 0, 307};
    RScreenMask = {0, 349, 331, 639};
    QSetScalars();
    ActivePage = 0;
    setactivepage(0);
}
