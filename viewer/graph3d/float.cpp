// The part of the floating-point stereo layer that the program uses: the colours every drawing
// routine paints with, and the pixel copy of the polygon clipper. The rest of the layer is
// never called (viewer/uncalled/graph3d.cpp).
#include <cstdint>

#include "viewer/graph3d/graph3d.h"

std::uint8_t Color = 0;
std::uint8_t FrontColor = 0;
std::uint8_t BackColor = 0;

void AssignPixel(Pixel& a, const Pixel& b) { a = b; }
