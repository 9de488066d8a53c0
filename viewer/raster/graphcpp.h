// graphcpp: horizontal spans, vertical lines and byte-aligned rectangles written straight into
// the planar video page that ActivePage selects, past the graphics library. Nothing here clips:
// the callers clip first.
// What the program never calls of these is defined apart, in viewer/uncalled/graphcpp.cpp.
#pragma once

#include <cstdint>

// Write mode 2 on (needed before ScanLine) and back to write mode 0.
void QLineInit();
void QLineFin();
// Pixels X1 ... X2 - 1 of the row whose byte offset in the page is LINEADDRESS (80 * y) take
// Color; needs 0 <= X1 <= X2 <= 640 and write mode 2. Returns 0.
int ScanLine(std::int16_t X1, std::int16_t X2, std::int16_t LINEADDRESS);
// Pixels X1 ... X2 - 1 of row Y.
void QHLine(std::int16_t X1, std::int16_t X2, std::int16_t Y);
// Pixels (X, Y1) ... (X, Y2 - 1); nothing when Y2 <= Y1.
void QVLine(std::int16_t X, std::int16_t Y1, std::int16_t Y2);
// Rows Y0 ... Y1 of the rectangle widened outward to whole bytes: columns 8 * (X0 / 8) ...
// 8 * (X1 / 8) + 7. Nothing when X1 / 8 < X0 / 8 or Y1 < Y0.
void QFillRufRectangle(std::int16_t X0, std::int16_t Y0, std::int16_t X1, std::int16_t Y1);
// A line of one horizontal run per row; its last row (Y1) is not painted.
void QLine(std::int16_t X0, std::int16_t Y0, std::int16_t X1, std::int16_t Y1);
// Stand-alone screen test: paints a span, waits for a key and ends the program.
[[noreturn]] void InitScreen();
// Shows page ActivePage through the video BIOS; QSetActive does nothing.
void QSetVisual();
void QSetActive();
