// qlines' routines that nothing in the program calls: the filled and the outlined rectangle.
#include "viewer/raster/qlines.h"

#include <cstdint>

#include "viewer/raster/graphcpp.h"

// Fills a rectangle row by row between QLineInit and QLineFin, or outlines one with four straight
// lines.
void QFillRectangle(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    QLineInit();
    if (x0 > x1) {
        const std::int16_t t = x0;
        x0 = x1;
        x1 = t;
    }
    if (y0 > y1) {
        const std::int16_t t = y0;
        y0 = y1;
        y1 = t;
    }
    // Row y1 is left out, so equal y values fill nothing.
    for (int row = y0; row < y1; ++row) {
        // The offset is row * 80, as 64 + 16: row 10 gives 800.
        ScanLine(x0, x1, static_cast<std::int16_t>((row << 6) + (row << 4)));
    }
    QLineFin();
}

// Unlike the fill, corners are passed on unsorted.
void QRectangle(std::int16_t x0, std::int16_t y0, std::int16_t x1, std::int16_t y1) {
    QHLine(x0, x1, y0);
    QHLine(x0, x1, y1);
    QVLine(x0, y0, y1);
    QVLine(x1, y0, y1);
}
