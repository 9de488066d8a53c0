// qmath's routines that nothing in the program calls: the minimum and maximum, the conversions
// from QFloats and of whole points, the cross product with the normals built on it, the
// translation of the transform, and the single-vector rotations by a float angle.
#include "viewer/qmath/qmath.h"

#include <cmath>
#include <cstdint>

// --- Scalars and conversions ---

QFloat QMin(QFloat A, QFloat B) { return A > B ? B : A; }

QFloat QMax(QFloat A, QFloat B) { return A > B ? A : B; }

float FConQ(QFloat x) {
    return static_cast<float>(static_cast<long double>(x) /
                              static_cast<long double>(std::uint64_t{1} << Unity));
}

void QConPoint(QPoint A, const Point B) {
    for (int i = 0; i < 3; ++i) A[i] = QConFloat(B[i]);
}

void QConPolyPoints(QPoint A[], std::int16_t NumPoints, const Point B[]) {
    for (std::int16_t k = 0; k < NumPoints; ++k) QConPoint(A[k], B[k]);
}

// --- Vectors and planes ---

void QCross(QPoint c, const QPoint a, const QPoint b) {
    c[0] = QWrapSub(QMult(a[1], b[2]), QMult(a[2], b[1]));
    c[1] = QWrapSub(QMult(a[2], b[0]), QMult(a[0], b[2]));
    c[2] = QWrapSub(QMult(a[0], b[1]), QMult(a[1], b[0]));
}

QFloat QDet(const QPoint a, const QPoint b, const QPoint c) {
    QPoint axb;
    QCross(axb, a, b);
    return QDot(c, axb);
}

void QNormalize(QPoint Vector) {
    const QFloat Length = QNorm(Vector);
    for (int i = 0; i < 3; ++i) Vector[i] = QDiv(Vector[i], Length);
}

void QMakePNormal(QPoint PNorm, const QPoint p0, const QPoint p1, const QPoint p2) {
    QPoint v0, v1;
    QSubtract(v0, p0, p1);
    QSubtract(v1, p1, p2);
    QCross(PNorm, v1, v0);
    QNormalize(PNorm);
}

// --- Transform matrix and rotations ---

void QTranslatePM(const QPoint Trans) {
    for (int i = 0; i < 3; ++i) QPM[i][3] = QWrapAdd(QPM[i][3], Trans[i]);
}

namespace {

// cos and sin of a float angle as QFloats, cosine first.
void Trigs(float alpha, QFloat& c, QFloat& s) {
    c = QConFloat(std::cos(static_cast<double>(alpha)));
    s = QConFloat(std::sin(static_cast<double>(alpha)));
}

// (u, v) turned by the angle whose cosine and sine are c and s: u toward v.
void Turn(QFloat c, QFloat s, QFloat& u, QFloat& v) {
    const QFloat qu = u, qv = v;
    u = QWrapSub(QMult(c, qu), QMult(s, qv));
    v = QWrapAdd(QMult(s, qu), QMult(c, qv));
}

}  // namespace

void QRotateVecX(float alpha, QPoint p) {
    QFloat c, s;
    Trigs(alpha, c, s);
    Turn(c, s, p[1], p[2]);
}

void QRotateVecY(float alpha, QPoint p) {
    QFloat c, s;
    Trigs(alpha, c, s);
    Turn(c, s, p[2], p[0]);
}

void QRotateVecZ(float alpha, QPoint p) {
    QFloat c, s;
    Trigs(alpha, c, s);
    Turn(c, s, p[0], p[1]);
}

void QEulerRotate(float phi, float theta, float alpha, QPoint p) {
    QRotateVecZ(phi, p);
    QRotateVecY(theta, p);
    QRotateVecZ(alpha, p);
}
