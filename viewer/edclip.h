// edclip: the viewer's settings and screen constants, clipping to the two eye viewports,
// page flipping and saved screen patches.
#pragma once

#include "viewer/types.h"

// --- Settings and screen constants ---
// The settings file's two scale numbers (default 280 each) and the eye viewports. The scales,
// centres and rows themselves (scalex, scaley, xmid, ymid, yinf, xmidl, xmidr) are stored with
// graph3d's screen constants; SetScalars sets them all.

extern int DeltaX;          // horizontal scale number: scalex = getmaxx() × DeltaX / 6400
extern int DeltaY;          // vertical scale number: scaley = getmaxy() × DeltaY / 4800
extern Box LScreenMask;     // left eye's viewport, {0, 349, 0, 319} until SetScalars
extern Box RScreenMask;     // right eye's viewport, {0, 349, 320, 639} until SetScalars

// Finds and reads "settings.dat" and derives every screen constant and both viewports; needs
// graphics started. With no settings file anywhere: a red message on the console, status 255.
void SetScalars();
// SetScalars, then the inner edges of the two viewports again (12 columns either side of xmid).
void SetConstants();
// The short beep before a fatal message: 1000 Hz for 100 ms.
void Warning();

// --- Outcode clipping of pixels, lines and boxes ---

// --- Polygon clipping and bounds ---

// --- Page flipping and screen maps ---
