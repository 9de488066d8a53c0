// graph3d's floating-point stereo layer but AssignPixel, which nothing in the program calls:
// projection of a model point for both eyes, a per-eye front-face test, 3x3 matrices and the
// affine map, and drawing through the graphics library without clipping.
#include "viewer/graph3d/graph3d.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/api/dos.h"
#include "platform/api/graphics.h"

float Size = 0.0f;
Point r0 = {0.0f, 0.0f, 0.0f};
Matrix M = {};
signed char Silent = 0;
signed char Transformed = 0;
signed char CurrViewer = 0;
Point LeftEye = {-3.1f, 0.0f, -32.0f};
Point RightEye = {3.1f, 0.0f, -32.0f};
Matrix Zero = {};

namespace {

constexpr int MAXPOLYPOINTS = 50;

// floor(v + 0.5) as a 16-bit screen coordinate. A point at or next to the eye plane projects to
// infinity; it is held at the edge of the 16-bit range (far outside every viewport) instead of
// being converted beyond it.
int H(double v) {
    const double r = std::floor(v + 0.5);
    if (std::isnan(r)) return INT16_MIN;
    if (r < INT16_MIN) return INT16_MIN;
    if (r > INT16_MAX) return INT16_MAX;
    return static_cast<int>(r);
}

std::int16_t Coord(int v) {
    return static_cast<std::int16_t>(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v);
}

// The depth divisor: 1 at the screen plane, 0 at the eyes.
float Depth(const Point& p) { return p[2] / 32.0f + 1.0f; }

}  // namespace

void Project(const Point& p, PixelPair& pix) {
    const float t = Depth(p);
    const int d = H(p[1] * scalex / t);
    // The right image is turned half a turn: its columns and rows run the other way.
    pix.lx = Coord(xmidl + d);
    pix.rx = Coord(xmidr - d);
    pix.ly = Coord(yinf - H(scaley * (p[0] + 3.1) / t));
    pix.ry = Coord(yinf + H(scaley * (p[0] - 3.1) / t));
}

void PryorProject(const Point& p, PixelPair& pix) {
    const float t = Depth(p);
    pix.rx = Coord(H(((p[0] - 3.1) / t + 3.1) * scalex));
    pix.ry = Coord(H(p[1] * scaley / t));
    pix.lx = Coord(H(((p[0] + 3.1) / t - 3.1) * scalex));
    pix.ly = pix.ry;
}

void OldProject(const Point& p, PixelPair& pix) {
    if (CurrViewer != 0) {
        Project(p, pix);
    } else {
        PryorProject(p, pix);
    }
}

void FaceVisible(const Point& u0, const Point& u1, const Point& u2, signed char& VisibleLeft,
                 signed char& VisibleRight) {
    if (Transformed == 0) {
        VisibleLeft = 1;
        VisibleRight = 1;
        return;
    }
    constexpr float eyeX = 3.1f;
    constexpr float eyeZ = -32.0f;
    const float a[3] = {u1[0] - u0[0], u1[1] - u0[1], u1[2] - u0[2]};
    const float b[3] = {u2[0] - u1[0], u2[1] - u1[1], u2[2] - u1[2]};
    // e = u0 - eye differs between the eyes only in x, so the terms without e.x are shared.
    const float ey = u0[1];
    const float ez = u0[2] - eyeZ;
    const float det = a[0] * b[1] * ez + a[2] * b[0] * ey - a[1] * b[0] * ez - a[0] * b[2] * ey;
    const float exLeft = u0[0] + eyeX;
    const float exRight = u0[0] - eyeX;
    VisibleLeft = det + a[1] * b[2] * exLeft - a[2] * b[1] * exLeft > 0 ? 1 : 0;
    VisibleRight = det + a[1] * b[2] * exRight - a[2] * b[1] * exRight > 0 ? 1 : 0;
}

void Multiply(const Matrix A, const Matrix B, Matrix C) {
    // Formed apart and then copied, so that the result may be one of the factors.
    Matrix product;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            product[i][j] = A[i][0] * B[0][j] + A[i][1] * B[1][j] + A[i][2] * B[2][j];
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) C[i][j] = product[i][j];
    }
}

void VecMultiply(const Matrix A, const Point& x, Point& y) {
    const float v[3] = {x[0], x[1], x[2]};
    for (int i = 0; i < 3; ++i) y[i] = A[i][0] * v[0] + A[i][1] * v[1] + A[i][2] * v[2];
}

void Affine(const Point& p, Point& q) {
    if (Transformed == 0) {
        for (int i = 0; i < 3; ++i) q[i] = p[i];
        return;
    }
    Point turned;
    VecMultiply(M, p, turned);
    for (int i = 0; i < 3; ++i) q[i] = Size * turned[i] + r0[i];
}

void PutPixel3D(PixelPair a, int color) {
    putpixel(a.lx, a.ly, color);
    putpixel(a.rx, a.ry, color);
}

void Line3D(PixelPair a, PixelPair b) {
    line(a.lx, a.ly, b.lx, b.ly);
    line(a.rx, a.ry, b.rx, b.ry);
}

void ColLine3D(PixelPair a, PixelPair b, signed char Col) {
    setcolor(Col);
    Line3D(a, b);
}

void PutPoint3D(const Point& r, int color) {
    PixelPair pix;
    Project(r, pix);
    PutPixel3D(pix, color);
}

void Draw3D(const Point& x, const Point& y) {
    PixelPair a;
    PixelPair b;
    Project(x, a);
    Project(y, b);
    Line3D(a, b);
}

namespace {

// Projects the polygon into the library's corner lists (x, y, x, y, ...) of both eyes.
void ProjectCorners(int Numpoints, const Point Points[], int left[], int right[]) {
    for (int i = 0; i < Numpoints; ++i) {
        PixelPair pix;
        Project(Points[i], pix);
        left[2 * i] = pix.lx;
        left[2 * i + 1] = pix.ly;
        right[2 * i] = pix.rx;
        right[2 * i + 1] = pix.ry;
    }
}

}  // namespace

void FillPoly3D(int Numpoints, const Point Points[]) {
    if (Numpoints > MAXPOLYPOINTS || Numpoints <= 0) return;
    int left[2 * MAXPOLYPOINTS];
    int right[2 * MAXPOLYPOINTS];
    ProjectCorners(Numpoints, Points, left, right);
    fillpoly(Numpoints, right);
    fillpoly(Numpoints, left);
}

void FillVisiblePoly3D(int Numpoints, const Point Points[]) {
    // The visibility test reads three corners; fewer make no face to test.
    if (Numpoints > MAXPOLYPOINTS || Numpoints < 3) return;
    signed char visibleLeft;
    signed char visibleRight;
    FaceVisible(Points[0], Points[1], Points[2], visibleLeft, visibleRight);
    // Zeroed first: ProjectCorners writes every corner fillpoly reads, which an optimiser that
    // inlines the library call cannot always see.
    int left[2 * MAXPOLYPOINTS] = {};
    int right[2 * MAXPOLYPOINTS] = {};
    ProjectCorners(Numpoints, Points, left, right);
    if (visibleRight != 0) fillpoly(Numpoints, right);
    if (visibleLeft != 0) fillpoly(Numpoints, left);
}

void Frame() {
    setcolor(12);
    rectangle(0, 0, 320, 349);
    rectangle(320, 0, 639, 349);
}

void Graph3DInit() {
    Size = 2.0f;
    for (int i = 0; i < 3; ++i) {
        r0[i] = 0.0f;
        // M starts as the identity, so that Affine scales by Size and offsets by r0 rather than
        // sending every point to r0.
        for (int j = 0; j < 3; ++j) M[i][j] = i == j ? 1.0f : 0.0f;
    }
    Silent = 1;
    Transformed = 1;
    CurrViewer = 1;
    LeftEye[0] = -3.1f;
    LeftEye[1] = 0.0f;
    LeftEye[2] = -32.0f;
    RightEye[0] = 3.1f;
    RightEye[1] = 0.0f;
    RightEye[2] = -32.0f;
}

int Offs(int x, int y) {
    // Formed in 16 bits, wrapping as the 16-bit sum did, then shifted arithmetically.
    const auto sum = static_cast<std::int16_t>(static_cast<std::uint16_t>(x + 80 * y));
    return sum >> 3;
}

void Wait() {
    // The key is read from the keyboard (getch waits for it without keeping the processor busy);
    // standard input is not the keyboard on this system.
    (void)getch();
}
