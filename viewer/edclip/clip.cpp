// Clipping of pixels, lines and boxes against one eye's viewport, by outcodes.
#include "platform/api/graphics.h"
#include "viewer/edclip/clip_detail.h"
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

int ClipPixel(const Pixel& a, const Box& Mask) {
    const int code = CompOutCode(a.x, a.y, Mask);
    if (code == 0) putpixel(a.x, a.y, Color);
    return code;
}

int GetOutCodePixel3D(const Pixel& LPixel, const Pixel& RPixel, const Box& LMask,
                      const Box& RMask) {
    return CompOutCode(LPixel.x, LPixel.y, LMask) + 16 * CompOutCode(RPixel.x, RPixel.y, RMask);
}

namespace edclip_detail {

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

}  // namespace edclip_detail

signed char ClipBoxNoDraw(Box& NewMask, const Box& InBox, const Box& Mask) {
    // All of InBox is read before NewMask is written, so the two may be one box.
    Box visible;
    const int both =
        edclip_detail::VisibleBox(InBox.left, InBox.top, InBox.right, InBox.bottom, Mask, visible);
    NewMask = visible;
    return both < 0 ? 0 : 1;
}

void PixelAssign(Pixel& PixelA, const Pixel& PixelB) { PixelA = PixelB; }

void AssignBox(Box& OutBox, const Box& InBox) { OutBox = InBox; }
