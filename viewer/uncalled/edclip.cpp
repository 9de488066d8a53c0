// edclip's routines that nothing in the program calls: the constants with the narrowed inner
// edges, the clipping of pixel pairs, line pairs and outlines, the float layer's polygons, the
// page that is shown while it is drawn, and screen patches saved and put back around a projected
// point.
#include "viewer/edclip/edclip.h"

#include "platform/api/dos.h"
#include "platform/api/graphics.h"
#include "viewer/edclip/clip_detail.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"

// --- Settings and screen constants ---

void SetConstants() {
    SetScalars();
    LScreenMask.right = static_cast<std::int16_t>(xmid - 12);
    RScreenMask.left = static_cast<std::int16_t>(xmid + 12);
}

// --- Outcode clipping of pixels, lines and boxes ---

void ClipLine3D(PixelPair a, PixelPair b, const Box& LMask, const Box& RMask) {
    ClipLine(a.lx, a.ly, b.lx, b.ly, LMask);
    ClipLine(a.rx, a.ry, b.rx, b.ry, RMask);
}

int ClipPixel3D(PixelPair a, int color, const Box& LMask, const Box& RMask) {
    const int left = CompOutCode(a.lx, a.ly, LMask);
    if (left == 0) putpixel(a.lx, a.ly, color);
    const int right = CompOutCode(a.rx, a.ry, RMask);
    if (right == 0) putpixel(a.rx, a.ry, color);
    return left + 16 * right;
}

signed char ClipRectangle(int L, int T, int R, int B, const Box& Mask, Box& NewMask) {
    Box visible;
    const int both = edclip_detail::VisibleBox(L, T, R, B, Mask, visible);
    NewMask = visible;
    if (both < 0) return 0;
    if (both == 0) {
        rectangle(visible.left, visible.top, visible.right, visible.bottom);
        return 1;
    }
    // Only the sides that were not cut away are drawn.
    if (!(both & OUT_ABOVE)) line(visible.left, visible.top, visible.right, visible.top);
    if (!(both & OUT_BELOW)) line(visible.left, visible.bottom, visible.right, visible.bottom);
    if (!(both & OUT_LEFT)) line(visible.left, visible.top, visible.left, visible.bottom);
    if (!(both & OUT_RIGHT)) line(visible.right, visible.top, visible.right, visible.bottom);
    return 1;
}

signed char ClipRectangle3D(PixelPair PixelLT, PixelPair PixelRB, const Box& LMask,
                            const Box& RMask) {
    // The visible parts go to boxes of their own, so the eye masks the caller gives stay as they
    // are; written into the masks they would narrow the viewports for everything drawn later.
    Box leftVisible;
    Box rightVisible;
    const signed char left =
        ClipRectangle(PixelLT.lx, PixelLT.ly, PixelRB.lx, PixelRB.ly, LMask, leftVisible);
    const signed char right =
        ClipRectangle(PixelLT.rx, PixelLT.ry, PixelRB.rx, PixelRB.ry, RMask, rightVisible);
    return (left != 0 || right != 0) ? 1 : 0;
}

void PixRectangle(const Pixel& PixelA, const Pixel& PixelB) {
    rectangle(PixelA.x, PixelA.y, PixelB.x, PixelB.y);
}

// --- Polygon clipping and bounds ---

void GetRufPolyBoundingBox(int StartPoint, int NumCorners, const Pixel InPoly[], Box& OutBox) {
    GetPolyBoundingBox(StartPoint, NumCorners, InPoly, OutBox);
    // Clearing the low three bits rounds toward minus infinity, negative columns too.
    OutBox.left = static_cast<std::int16_t>(OutBox.left & ~7);
    OutBox.right = static_cast<std::int16_t>((OutBox.right & ~7) + 8);
}

void ProjectPoly(int Numpoints, const Point Points[], Pixel LeftPol[], Pixel RightPol[]) {
    if (Numpoints > MAXCLIPVERTICES) return;
    for (int i = 0; i < Numpoints; ++i) {
        PixelPair pix;
        Project(Points[i], pix);
        LeftPol[i] = Pixel{pix.lx, pix.ly};
        RightPol[i] = Pixel{pix.rx, pix.ry};
    }
}

void ProjectPoly3D(int Numpoints, const Point Points[], Pixel LeftPol[], Pixel RightPol[]) {
    ProjectPoly(Numpoints, Points, LeftPol, RightPol);
}

void ClipFillPoly3D(int Numpoints, const Point Pts[], const Box& LMask, const Box& RMask) {
    if (Numpoints > MAXCLIPVERTICES) return;
    Pixel left[MAXCLIPVERTICES];
    Pixel right[MAXCLIPVERTICES];
    ProjectPoly(Numpoints, Pts, left, right);
    ClipFillPoly(Numpoints, right, RMask);
    ClipFillPoly(Numpoints, left, LMask);
}

// --- Page flipping and screen maps ---

void FreezeActiveAndVisual() {
    ActivePage = ActivePage == 0 ? 1 : 0;
    setactivepage(ActivePage);
    setvisualpage(ActivePage);
}

void GrabEasyMap(MapType& Map, int left, int top, int right, int bottom) {
    // The size is kept whole: cut to a 16-bit int, a patch of more than 32767 bytes would get a
    // buffer that getimage writes past.
    const unsigned long bytes = imagesize(left, top, right, bottom);
    Map.x0 = 0;
    Map.y0 = 0;
    Map.x1 = static_cast<std::int16_t>(bottom - top);
    Map.y1 = static_cast<std::int16_t>(right - left);
    Map.LeftMap = farcalloc(bytes, 1);
    Map.RightMap = farcalloc(bytes, 1);
    if (Map.LeftMap == nullptr || Map.RightMap == nullptr) {
        cab("ERROR: not enough memory to save a screen patch");
    }
    getimage(left, top, right, bottom, Map.LeftMap);
    getimage(left, top, right, bottom, Map.RightMap);
}

void RestoreMap(MapType& Map) {
    PixelPair at;
    Project(Map.Center, at);
    putimage(at.lx - 2, at.ly - 2, Map.LeftMap, COPY_PUT);
    putimage(at.rx - 2, at.ry - 2, Map.RightMap, COPY_PUT);
}

void XORMap(MapType& Map) {
    // With the offsets GrabEasyMap sets, the left patch's lower-left corner and the right
    // patch's upper-right corner fall on the projected point.
    PixelPair at;
    Project(Map.Center, at);
    putimage(at.lx - Map.y0, at.ly - Map.x1, Map.LeftMap, XOR_PUT);
    putimage(at.rx - Map.y1, at.ry - Map.x0, Map.RightMap, XOR_PUT);
}

int ClipPoint3D(const Point& r, int color, const Box& LMask, const Box& RMask) {
    if (!(r[2] > TooClose)) return 256;
    PixelPair pix;
    Project(r, pix);
    return ClipPixel3D(pix, color, LMask, RMask);
}
