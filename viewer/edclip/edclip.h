// edclip: the viewer's settings and screen constants, clipping to the two eye viewports,
// page flipping and saved screen patches.
// What the program never calls of these is defined apart, in viewer/uncalled/edclip.cpp.
#pragma once

#include <string>
#include <vector>

#include "viewer/types.h"

// --- Settings and screen constants ---
// The settings file's two scale numbers (default 280 each) and the eye viewports. The scales,
// centres and rows themselves (scalex, scaley, xmid, ymid, yinf, xmidl, xmidr) are stored with
// graph3d's screen constants; SetScalars sets them all.

extern int DeltaX;       // horizontal scale number: scalex = getmaxx() × DeltaX / 6400
extern int DeltaY;       // vertical scale number: scaley = getmaxy() × DeltaY / 4800
extern Box LScreenMask;  // left eye's viewport, {0, 349, 0, 319} until SetScalars
extern Box RScreenMask;  // right eye's viewport, {0, 349, 320, 639} until SetScalars

// Finds and reads "settings.dat" and derives every screen constant and both viewports; needs
// graphics started. With no settings file anywhere: a red message on the console, status 255.
void SetScalars();
// Every place SetScalars would look in that holds a settings file now, as the host names it: the
// files no output of the run may be written over.
std::vector<std::string> SettingsFileNames();
// SetScalars, then the inner edges of the two viewports again (12 columns either side of xmid).
void SetConstants();
// The short beep before a fatal message: 1000 Hz for 100 ms.
void Warning();

// --- Outcode clipping of pixels, lines and boxes ---

// Outcode bits of a pixel against a box; 0 means inside. A pair outcode keeps the right image's
// code four bits above the left image's.
enum : int { OUT_RIGHT = 1, OUT_LEFT = 2, OUT_BELOW = 4, OUT_ABOVE = 8 };

[[nodiscard]] int CompOutCode(int x, int y, const Box& Mask);
// The visible part of the segment, drawn with the library's line in the current line colour.
void ClipLine(int x0, int y0, int x1, int y1, const Box& Mask);
void PixLine(const Pixel& PixelA, const Pixel& PixelB, const Box& Mask);
void ClipLine3D(PixelPair a, PixelPair b, const Box& LMask, const Box& RMask);
// Returns the outcode; the pixel is drawn in Color when it is inside.
int ClipPixel(const Pixel& a, const Box& Mask);
// Each eye's pixel drawn in color when inside its mask; returns the pair outcode.
int ClipPixel3D(PixelPair a, int color, const Box& LMask, const Box& RMask);
[[nodiscard]] int GetOutCodePixel3D(const Pixel& LPixel, const Pixel& RPixel, const Box& LMask,
                                    const Box& RMask);
// Draws the visible outline and writes the visible box; 0 when wholly outside.
signed char ClipRectangle(int L, int T, int R, int B, const Box& Mask, Box& NewMask);
signed char ClipRectangle3D(PixelPair PixelLT, PixelPair PixelRB, const Box& LMask,
                            const Box& RMask);
// NewMask = InBox cut to Mask (four zeros and 0 when they do not meet); NewMask may be InBox.
signed char ClipBoxNoDraw(Box& NewMask, const Box& InBox, const Box& Mask);
void PixRectangle(const Pixel& PixelA, const Pixel& PixelB);
void PixelAssign(Pixel& PixelA, const Pixel& PixelB);
void AssignBox(Box& OutBox, const Box& InBox);

// --- Polygon clipping and bounds ---

// Corners a working polygon of ClipFillPoly can hold, for its input and after each side.
constexpr int MAXCLIPVERTICES = 50;

// Cuts the polygon to Mask and fills what is left with QFillPoly when it keeps more than two
// corners. A polygon of more than MAXCLIPVERTICES corners, or one whose cut outline would need
// more at any side, is not drawn. The caller's array is not changed.
void ClipFillPoly(int Numpoints, const Pixel Pixels[], const Box& Mask);
void GetPolyBoundingBox(int StartPoint, int NumPoints, const Pixel InPoly[], Box& OutBox);
// The same box with its left and right widened outward to whole groups of 8 columns.
void GetRufPolyBoundingBox(int StartPoint, int NumPoints, const Pixel InPoly[], Box& OutBox);
// Float layer: project up to MAXCLIPVERTICES points for both eyes (nothing for more).
void ProjectPoly(int Numpoints, const Point Points[], Pixel LeftPol[], Pixel RightPol[]);
void ProjectPoly3D(int Numpoints, const Point Points[], Pixel LeftPol[], Pixel RightPol[]);
void ClipFillPoly3D(int Numpoints, const Point Pts[], const Box& LMask, const Box& RMask);

// --- Page flipping and screen maps ---

// The page being drawn (0 or 1); the library's active page always equals it, the other is shown.
extern signed char ActivePage;

// Shows the page just drawn and draws next into the page that was shown.
void SwapActiveAndVisual();
// Draws into the other page and shows that same page, so drawing is seen as it happens.
void FreezeActiveAndVisual();

// A screen patch saved for both eyes, in the library's image format.
struct MapType {
    void* LeftMap;
    void* RightMap;
    Point Center;  // the model point the patch belongs to; set by the caller
    std::int16_t x0;
    std::int16_t x1;
    std::int16_t y0;
    std::int16_t y1;
};

void GrabEasyMap(MapType& Map, int left, int top, int right, int bottom);
void RestoreMap(MapType& Map);
void XORMap(MapType& Map);
// Draws the point in both viewports; returns the pair outcode, or 256 when it is too near.
int ClipPoint3D(const Point& r, int color, const Box& LMask, const Box& RMask);
