// Vector algebra on QPoints and the plane queries of the face sorter and the near clipper.
#include <cstdint>
#include <limits>

#include "viewer/qmath/qmath.h"

namespace {

// Points whose dot product with the plane's normal lies within this band count as on the plane.
constexpr QFloat kOnPlane = 1000;
// Beyond this largest component the squares are summed after a division by 64.
constexpr QFloat kUnscaledNormLimit = 0x02D00000;  // 45.0

// The three squares summed without wrapping (each stays below 2048.0 on both paths of QNorm).
std::int64_t SumOfSquares(const QPoint t) {
    return std::int64_t{QMult(t[0], t[0])} + QMult(t[1], t[1]) + QMult(t[2], t[2]);
}

constexpr std::int64_t kQMax = std::numeric_limits<QFloat>::max();

}  // namespace

void QAssignQPoint(QPoint dest, const QPoint src) {
    for (int i = 0; i < 3; ++i) dest[i] = src[i];
}

void QAdd(QPoint z, const QPoint x, const QPoint y) {
    for (int i = 0; i < 3; ++i) z[i] = QWrapAdd(x[i], y[i]);
}

void QSubtract(QPoint z, const QPoint x, const QPoint y) {
    for (int i = 0; i < 3; ++i) z[i] = QWrapSub(x[i], y[i]);
}

void ScalePoint(QPoint A, const QPoint B, QFloat s) {
    for (int i = 0; i < 3; ++i) A[i] = QMult(s, B[i]);
}

QFloat QDot(const QPoint x, const QPoint y) {
    return QWrapAdd(QWrapAdd(QMult(x[0], y[0]), QMult(x[1], y[1])), QMult(x[2], y[2]));
}

QFloat QNorm(const QPoint Vector) {
    QPoint TempVector;
    QAssignQPoint(TempVector, Vector);
    int Longest = 0;
    for (int i = 0; i < 3; ++i) {
        if (Qabs(TempVector[i]) > Qabs(TempVector[Longest])) Longest = i;
    }
    // Three components up to 45.0 can sum to more than 2048.0 unscaled; that sum used to wrap and
    // give a wrong length or a negative root that ended the program. Such a vector takes the
    // scaled path too; every length that came out right before comes out the same.
    if (Qabs(TempVector[Longest]) <= kUnscaledNormLimit) {
        const std::int64_t sum = SumOfSquares(TempVector);
        if (sum <= kQMax) return QSqrt(static_cast<QFloat>(sum));
    }
    for (QFloat& t : TempVector) t >>= 6;
    const std::int64_t sum = SumOfSquares(TempVector);
    // A length of 2048.0 or more has no QFloat: the largest one stands for it instead of a wrap.
    if (sum > kQMax) return static_cast<QFloat>(kQMax);
    const QFloat Answer = QSqrt(static_cast<QFloat>(sum));
    if (Answer > (kQMax >> 6)) return static_cast<QFloat>(kQMax);
    return static_cast<QFloat>(Answer * 64);
}

std::int16_t SideOfPlane(const QPoint APoint, const QPoint PNormal, const QPoint PPoint) {
    QPoint TempPoint;
    QSubtract(TempPoint, APoint, PPoint);
    const QFloat TempFloat = QDot(TempPoint, PNormal);
    if (TempFloat < -kOnPlane) return -1;
    if (TempFloat > kOnPlane) return 1;
    return 0;
}

QFloat DistFromPointToLine(QPoint Closest, const QPoint A, const QPoint L0, const QPoint L1) {
    QPoint V, B;
    QSubtract(V, L1, L0);
    QSubtract(B, A, L0);
    const QFloat d = QDot(B, V);
    const QFloat c = QDot(V, V);
    ScalePoint(B, V, QDiv(d, c));
    QAdd(Closest, B, L0);
    QSubtract(B, Closest, A);
    return QNorm(B);
}

QFloat DistFromPointToPlane(const QPoint A, const QPoint PNorm, const QPoint P0) {
    QPoint L1, I;
    QAdd(L1, P0, PNorm);
    DistFromPointToLine(I, A, P0, L1);
    QSubtract(I, P0, I);
    return QNorm(I);
}

std::int16_t QIntersectLineAndPlane(QPoint Intersection, const QPoint L0, const QPoint L1,
                                    const QPoint PNorm, const QPoint P0) {
    QPoint TempNum, TempDen;
    QSubtract(TempNum, P0, L0);
    QSubtract(TempDen, L1, L0);
    const QFloat Temp = QDot(PNorm, TempDen);
    if (Temp == 0) return DistFromPointToPlane(L0, PNorm, P0) >= kOnPlane ? 0 : -1;
    const QFloat t = QDiv(QDot(PNorm, TempNum), Temp);
    for (int i = 0; i < 3; ++i) Intersection[i] = QWrapAdd(L0[i], QMult(t, TempDen[i]));
    return t >= 0 && t <= (1 << 20) ? 1 : 2;
}
