// graph3d: graphics start-up, the screen constants the projection uses, and the floating-point
// stereo drawing layer with the shared colour and page globals.
#pragma once

#include "viewer/types.h"

// --- Screen constants ---
// Set once by SetScalars (edclip) from the settings and the screen size; read by the projections
// and the clipping. The eye viewports LScreenMask and RScreenMask are edclip's.

extern float scalex;        // horizontal scale, pixels per model unit
extern float scaley;        // vertical scale, pixels per model unit
extern std::int16_t xmid;   // middle column of the screen
extern std::int16_t ymid;   // middle row of the screen
extern std::int16_t yinf;   // row of points infinitely far away, in both images
extern std::int16_t xmidl;  // centre column of the left eye's image
extern std::int16_t xmidr;  // centre column of the right eye's image

// --- Graphics start-up ---

// --- Float stereo drawing ---
