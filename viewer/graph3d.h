// graph3d: graphics start-up, the screen constants the projection uses, and the floating-point
// stereo drawing layer with the shared colour and page globals.
#pragma once

#include "viewer/types.h"

// --- Screen constants ---

// --- Graphics start-up ---

// The 640×350 16-colour mode with two pages, through the driver linked into the program.
void GraphInit();

// --- Float stereo drawing ---
