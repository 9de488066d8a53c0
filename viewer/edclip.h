// edclip: the viewer's settings and screen constants, clipping to the two eye viewports,
// page flipping and saved screen patches.
#pragma once

#include "viewer/types.h"

// --- Settings and screen constants ---

// --- Outcode clipping of pixels, lines and boxes ---

// --- Polygon clipping and bounds ---

// --- Page flipping and screen maps ---
