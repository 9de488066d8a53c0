// qmath: the fixed-point number's scalar helpers and conversions, vectors and planes, the shared
// transform matrix QPM with its rotations, and the stereo projection of a model point.
// What the program never calls of these is defined apart, in viewer/uncalled/qmath.cpp.
#pragma once

#include <cstdint>

#include "viewer/qmath/mathcpp.h"
#include "viewer/types.h"

// --- Scalars and conversions ---

[[nodiscard]] QFloat Qabs(QFloat A);  // the most negative value comes back unchanged
[[nodiscard]] QFloat QMin(QFloat A, QFloat B);
[[nodiscard]] QFloat QMax(QFloat A, QFloat B);
// Newton's root. A negative argument writes "\aCan't take sqrt of a negative number." to
// standard output and ends the program with status 255.
[[nodiscard]] QFloat QSqrt(QFloat a);
[[nodiscard]] float FConQ(QFloat x);  // x / 2^Unity, rounded to the nearest float
// The one float-to-QFloat rule: v × 1048576 in extended precision, truncated toward zero, low 32
// bits kept (2048.0 becomes the most negative value). Not a number, or a product beyond 64 bits,
// gives 0.
[[nodiscard]] QFloat QConFloat(long double v);
void QConPoint(QPoint A, const Point B);
void QConPolyPoints(QPoint A[], std::int16_t NumPoints, const Point B[]);

// --- Vectors and planes ---
// Every product is a QMult, every quotient a QDiv, every sum wraps.

void QAssignQPoint(QPoint dest, const QPoint src);
void QAdd(QPoint z, const QPoint x, const QPoint y);       // z may be x or y
void QSubtract(QPoint z, const QPoint x, const QPoint y);  // z may be x or y
void ScalePoint(QPoint A, const QPoint B, QFloat s);       // A = s·B
[[nodiscard]] QFloat QDot(const QPoint x, const QPoint y);
void QCross(QPoint c, const QPoint a, const QPoint b);                      // c must not be a or b
[[nodiscard]] QFloat QDet(const QPoint a, const QPoint b, const QPoint c);  // c·(a × b)
// Length; the squares are summed unscaled while every component is at most 45.0 and the sum
// fits, else after a division by 64. A length past the QFloat range gives the largest QFloat.
[[nodiscard]] QFloat QNorm(const QPoint Vector);
void QNormalize(QPoint Vector);
void QMakePNormal(QPoint PNorm, const QPoint p0, const QPoint p1, const QPoint p2);
// 1 on the side PNormal points to, −1 on the other, 0 within raw 1000 of the plane.
[[nodiscard]] std::int16_t SideOfPlane(const QPoint APoint, const QPoint PNormal,
                                       const QPoint PPoint);
QFloat DistFromPointToLine(QPoint Closest, const QPoint A, const QPoint L0, const QPoint L1);
[[nodiscard]] QFloat DistFromPointToPlane(const QPoint A, const QPoint PNorm, const QPoint P0);
// 1: the segment L0L1 meets the plane; 2: the line meets it outside the segment; 0: parallel and
// off the plane; −1: lying in the plane. Intersection is written only for 1 and 2.
std::int16_t QIntersectLineAndPlane(QPoint Intersection, const QPoint L0, const QPoint L1,
                                    const QPoint PNorm, const QPoint P0);

// --- Transform matrix and rotations ---
// Points are column vectors: p becomes QPM·p with a fourth coordinate 1.0, so the translation
// lives in column 3.

extern QMatrix QPM;  // the current transform
extern QMatrix QIdentityPM;
extern QMatrix QNullPM;  // zero but for [3][3] = 1.0: the start of every rotation
extern QMatrix QZeroPM;
extern float qastep;  // rotation step in radians, turned into cs and sn by QUpdateTrigs
extern QFloat cs;
extern QFloat sn;

void QPMIdentity();
void QUpdateTrigs();
// QPM = R·QPM: the new rotation acts after everything already in QPM.
void QRotatePMx();
void QRotatePMy();
void QRotatePMz();
void QTranslatePM(const QPoint Trans);
void QRescalePM(QFloat factor);             // scales the upper-left 3×3 block only
void QTransform(QPoint q, const QPoint p);  // q = QPM·p; q may be p
void QAssignPMatrix(QMatrix A, const QMatrix B);
void QPMultiply(QMatrix C, const QMatrix A, const QMatrix B);  // C may be A or B
void QRotateVecX(float alpha, QPoint p);                       // positive alpha takes +y toward +z
void QRotateVecY(float alpha, QPoint p);                       // positive alpha takes +z toward +x
void QRotateVecZ(float alpha, QPoint p);                       // positive alpha takes +x toward +y
void QEulerRotate(float phi, float theta, float alpha, QPoint p);  // about z, y, then z

// --- Stereo projection ---
// The screen is the plane z = 0; the eyes sit at z = −QDistToScreen, ±QHalfEyeSep along x.
// Each image is turned a quarter turn (model y along the screen rows, model x up the columns),
// the right one a further half turn.

extern QFloat QDistToScreen;  // 32.0
extern QFloat QHalfEyeSep;    // 3.1 as a QFloat
extern QFloat QHalf;          // 0.5, added before every truncation to pixels
extern QFloat Qscalex;        // pixels per model unit along screen x, from scalex
extern QFloat Qscaley;        // along screen y, from scaley
extern QPoint QLeftEye;
extern QPoint QRightEye;

// After SetScalars: the fixed-point scales and the eye positions.
void QSetScalars();
// Left-eye and right-eye pixels of model point p. Needs |QDistToScreen + p[2]| > 1/64; nearer
// the eye plane the pixels are meaningless but nothing faults. A pixel coordinate past the
// 16-bit range is held at its limit.
void QProject(const QPoint p, Pixel& LPixel, Pixel& RPixel);
// Whether QProject places p exactly: its depth factor in range and both pixels within 16 bits.
[[nodiscard]] bool QProjectHolds(const QPoint p);
