// qlines: filling a screen polygon with one span per row, and axis-aligned rectangles.
// What the program never calls of these is defined apart, in viewer/uncalled/qlines.cpp.
#pragma once

#include <cstdint>

#include "viewer/types.h"

constexpr int SCREENROWS = 350;

// Per screen row, the column of the chain that runs forward (BorderA) and backward (BorderB)
// through the corner list from the top corner to the bottom corner.
extern std::uint16_t BorderA[SCREENROWS];
extern std::uint16_t BorderB[SCREENROWS];
extern std::int16_t StartY;       // row of the top corner
extern std::int16_t LineAddress;  // byte offset 80 * y of the row being painted

// Fills the polygon; a clockwise list is painted in FrontColor, a counter-clockwise one in
// BackColor, and the colour 254 paints nothing. The bottom corner's row is not painted. Rows
// outside the screen are neither stored nor painted.
void QFillPoly(std::int16_t NumPoints, const Pixel OutPoly[]);
// The rows of the edge OutPoly[OldCounter] -> OutPoly[Counter] into BorderA / BorderB.
void BuildBorderA(int OldCounter, int Counter, const Pixel OutPoly[]);
void BuildBorderB(int OldCounter, int Counter, const Pixel OutPoly[]);
// Fills x0 ... x1 - 1 by y0 ... y1 - 1 (corners in any order).
void QFillRectangle(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
// Outline; needs x0 <= x1 and y0 < y1 and leaves the corner (x1, y1) unpainted.
void QRectangle(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1);
