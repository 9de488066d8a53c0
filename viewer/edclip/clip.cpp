// Clipping of pixels, lines and boxes against one eye's viewport, by outcodes.
#include "platform/api/graphics.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"

int CompOutCode(int x, int y, const Box& Mask) {
    int code = 0;
    if (y > Mask.bottom) {
        code += OUT_BELOW;
    } else if (y < Mask.top) {
        code += OUT_ABOVE;
    }
    if (x > Mask.right) {
        code += OUT_RIGHT;
    } else if (x < Mask.left) {
        code += OUT_LEFT;
    }
    return code;
}

namespace {

// Where the segment from (a0, b0) to (a1, b1) reaches the coordinate c on the a axis, as an
// offset from b0: the quotient plus one half, truncated toward zero, so halves round up only
// for quotients that are not negative.
int LineCrossing(int a0, int b0, int a1, int b1, int c) {
    return static_cast<int>(static_cast<double>(b1 - b0) * (c - a0) / (a1 - a0) + 0.5);
}

}  // namespace

void ClipLine(int x0, int y0, int x1, int y1, const Box& Mask) {
    int code0 = CompOutCode(x0, y0, Mask);
    int code1 = CompOutCode(x1, y1, Mask);
    for (;;) {
        if ((code0 | code1) == 0) {
            line(x0, y0, x1, y1);
            return;
        }
        if ((code0 & code1) != 0) return;
        const int outside = code0 != 0 ? code0 : code1;
        // The crossing always starts from the current first end point, whichever end moves.
        int xp;
        int yp;
        if (outside & OUT_BELOW) {
            yp = Mask.bottom;
            xp = x0 + LineCrossing(y0, x0, y1, x1, Mask.bottom);
        } else if (outside & OUT_ABOVE) {
            yp = Mask.top;
            xp = x0 + LineCrossing(y0, x0, y1, x1, Mask.top);
        } else if (outside & OUT_RIGHT) {
            xp = Mask.right;
            yp = y0 + LineCrossing(x0, y0, x1, y1, Mask.right);
        } else {
            xp = Mask.left;
            yp = y0 + LineCrossing(x0, y0, x1, y1, Mask.left);
        }
        if (outside == code0) {
            x0 = xp;
            y0 = yp;
            code0 = CompOutCode(x0, y0, Mask);
        } else {
            x1 = xp;
            y1 = yp;
            code1 = CompOutCode(x1, y1, Mask);
        }
    }
}

void PixLine(const Pixel& PixelA, const Pixel& PixelB, const Box& Mask) {
    ClipLine(PixelA.x, PixelA.y, PixelB.x, PixelB.y, Mask);
}

void ClipLine3D(PixelPair a, PixelPair b, const Box& LMask, const Box& RMask) {
    ClipLine(a.lx, a.ly, b.lx, b.ly, LMask);
    ClipLine(a.rx, a.ry, b.rx, b.ry, RMask);
}

int ClipPixel(const Pixel& a, const Box& Mask) {
    const int code = CompOutCode(a.x, a.y, Mask);
    if (code == 0) putpixel(a.x, a.y, Color);
    return code;
}

int ClipPixel3D(PixelPair a, int color, const Box& LMask, const Box& RMask) {
    const int left = CompOutCode(a.lx, a.ly, LMask);
    if (left == 0) putpixel(a.lx, a.ly, color);
    const int right = CompOutCode(a.rx, a.ry, RMask);
    if (right == 0) putpixel(a.rx, a.ry, color);
    return left + 16 * right;
}

int GetOutCodePixel3D(const Pixel& LPixel, const Pixel& RPixel, const Box& LMask,
                      const Box& RMask) {
    return CompOutCode(LPixel.x, LPixel.y, LMask) + 16 * CompOutCode(RPixel.x, RPixel.y, RMask);
}

namespace {

// The part of the rectangle (L, T)-(R, B) inside Mask, as ClipRectangle and ClipBoxNoDraw share
// it. Returns the union of the corners' outcodes, or -1 when the rectangle lies wholly outside.
int VisibleBox(int L, int T, int R, int B, const Box& Mask, Box& Visible) {
    if (L > R) {
        const int t = L;
        L = R;
        R = t;
    }
    if (T > B) {
        const int t = T;
        T = B;
        B = t;
    }
    const int codeLT = CompOutCode(L, T, Mask);
    const int codeRB = CompOutCode(R, B, Mask);
    if ((codeLT & codeRB) != 0) {
        Visible = Box{0, 0, 0, 0};
        return -1;
    }
    const int both = codeLT | codeRB;
    Visible = Box{static_cast<std::int16_t>(T), static_cast<std::int16_t>(B),
                  static_cast<std::int16_t>(L), static_cast<std::int16_t>(R)};
    if (both & OUT_ABOVE) Visible.top = Mask.top;
    if (both & OUT_BELOW) Visible.bottom = Mask.bottom;
    if (both & OUT_LEFT) Visible.left = Mask.left;
    if (both & OUT_RIGHT) Visible.right = Mask.right;
    return both;
}

}  // namespace

signed char ClipRectangle(int L, int T, int R, int B, const Box& Mask, Box& NewMask) {
    Box visible;
    const int both = VisibleBox(L, T, R, B, Mask, visible);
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

signed char ClipBoxNoDraw(Box& NewMask, const Box& InBox, const Box& Mask) {
    // All of InBox is read before NewMask is written, so the two may be one box.
    Box visible;
    const int both = VisibleBox(InBox.left, InBox.top, InBox.right, InBox.bottom, Mask, visible);
    NewMask = visible;
    return both < 0 ? 0 : 1;
}

void PixRectangle(const Pixel& PixelA, const Pixel& PixelB) {
    rectangle(PixelA.x, PixelA.y, PixelB.x, PixelB.y);
}

void PixelAssign(Pixel& PixelA, const Pixel& PixelB) { PixelA = PixelB; }

void AssignBox(Box& OutBox, const Box& InBox) { OutBox = InBox; }
