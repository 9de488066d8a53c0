// Polygon clipping to one eye's viewport (Sutherland-Hodgman against the four sides of a box),
// and bounding boxes of runs of pixels.
#include <algorithm>
#include <cmath>

#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/raster/qlines.h"

namespace {

enum Side { TOP = 0, BOTTOM = 1, LEFT = 2, RIGHT = 3 };

// A working polygon: its corners and how many there are.
struct ClipPolygon {
    Pixel corner[MAXCLIPVERTICES];
    int count;
};

// A corner on the side counts as inside.
bool InsideBdry(const Pixel& p, int side, const Box& Mask) {
    switch (side) {
        case TOP: return p.y >= Mask.top;
        case BOTTOM: return p.y <= Mask.bottom;
        case LEFT: return p.x >= Mask.left;
        default: return p.x <= Mask.right;
    }
}

// The edge First -> Second crosses the side. The crossing is rounded to the nearest pixel with
// halves rounded up, negative values too: floor of the value plus one half. (The line clip
// truncates instead; the two differ by one pixel for some negative crossings.)
Pixel Intersect(const Pixel& First, const Pixel& Second, int side, const Box& Mask) {
    const int x0 = First.x, y0 = First.y, x1 = Second.x, y1 = Second.y;
    if (side == TOP || side == BOTTOM) {
        const int c = side == TOP ? Mask.top : Mask.bottom;
        const double offset = std::floor(static_cast<double>(x1 - x0) * (c - y0) / (y1 - y0) + 0.5);
        return Pixel{static_cast<std::int16_t>(offset + x0), static_cast<std::int16_t>(c)};
    }
    const int c = side == LEFT ? Mask.left : Mask.right;
    const double offset = std::floor(static_cast<double>(y1 - y0) * (c - x0) / (x1 - x0) + 0.5);
    return Pixel{static_cast<std::int16_t>(c), static_cast<std::int16_t>(offset + y0)};
}

// Appends a corner; false when the polygon is full.
bool Output(ClipPolygon& out, const Pixel& p) {
    if (out.count == MAXCLIPVERTICES) return false;
    AssignPixel(out.corner[out.count], p);
    ++out.count;
    return true;
}

// Cuts in to one side of Mask into out; false when the result would not fit.
bool ClipToSide(const ClipPolygon& in, int side, const Box& Mask, ClipPolygon& out) {
    out.count = 0;
    if (in.count == 0) return true;
    const Pixel* s = &in.corner[in.count - 1];
    for (int i = 0; i < in.count; ++i) {
        const Pixel& p = in.corner[i];
        const bool sInside = InsideBdry(*s, side, Mask);
        if (InsideBdry(p, side, Mask)) {
            if (!sInside && !Output(out, Intersect(*s, p, side, Mask))) return false;
            if (!Output(out, p)) return false;
        } else if (sInside && !Output(out, Intersect(*s, p, side, Mask))) {
            return false;
        }
        s = &p;
    }
    return true;
}

}  // namespace

void ClipFillPoly(int Numpoints, const Pixel Pixels[], const Box& Mask) {
    // The working polygons hold MAXCLIPVERTICES corners. A polygon that needs more, as given or
    // after any side, is not drawn at all: drawing only what fits would paint a shape that is not
    // there.
    if (Numpoints > MAXCLIPVERTICES || Numpoints <= 0) return;
    int left = Pixels[0].x, right = left, top = Pixels[0].y, bottom = top;
    for (int i = 1; i < Numpoints; ++i) {
        left = std::min<int>(left, Pixels[i].x);
        right = std::max<int>(right, Pixels[i].x);
        top = std::min<int>(top, Pixels[i].y);
        bottom = std::max<int>(bottom, Pixels[i].y);
    }
    // A polygon wholly inside the box comes out of every side as it went in, corner for corner:
    // it is filled as it is, without the four passes.
    if (left >= Mask.left && right <= Mask.right && top >= Mask.top && bottom <= Mask.bottom) {
        if (Numpoints > 2) QFillPoly(static_cast<std::int16_t>(Numpoints), Pixels);
        return;
    }
    // One wholly beyond a side comes out of that side with no corners: every cut a side before it
    // makes lies between two corners beyond it, and a side after it gets nothing.
    if (bottom < Mask.top || top > Mask.bottom || right < Mask.left || left > Mask.right) return;
    ClipPolygon work[2];
    work[0].count = Numpoints > 0 ? Numpoints : 0;
    for (int i = 0; i < work[0].count; ++i) AssignPixel(work[0].corner[i], Pixels[i]);
    int current = 0;
    for (int side = TOP; side <= RIGHT; ++side) {
        if (!ClipToSide(work[current], side, Mask, work[1 - current])) return;
        current = 1 - current;
    }
    if (work[current].count > 2) {
        QFillPoly(static_cast<std::int16_t>(work[current].count), work[current].corner);
    }
}

namespace {

// The extreme corners of InPoly[StartPoint ...]; ties keep the earlier corner.
Box PolyBounds(int StartPoint, int NumPoints, const Pixel InPoly[]) {
    int top = StartPoint, bottom = StartPoint, left = StartPoint, right = StartPoint;
    for (int i = StartPoint + 1; i < StartPoint + NumPoints; ++i) {
        if (InPoly[i].y < InPoly[top].y) top = i;
        if (InPoly[i].y > InPoly[bottom].y) bottom = i;
        if (InPoly[i].x < InPoly[left].x) left = i;
        if (InPoly[i].x > InPoly[right].x) right = i;
    }
    return Box{InPoly[top].y, InPoly[bottom].y, InPoly[left].x, InPoly[right].x};
}

}  // namespace

void GetPolyBoundingBox(int StartPoint, int NumPoints, const Pixel InPoly[], Box& OutBox) {
    OutBox = PolyBounds(StartPoint, NumPoints, InPoly);
}
