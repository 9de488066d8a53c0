// The stereo projection: one model point to its pixel in the left and in the right eye's image.
#include <cstdint>

#include "viewer/graph3d/graph3d.h"
#include "viewer/qmath/mathcpp.h"
#include "viewer/qmath/qmath.h"

QFloat QDistToScreen = 32 << 20;
QFloat QHalfEyeSep = 3250585;  // 3.1, truncated to a QFloat
QFloat QHalf = 1 << 19;
QFloat Qscalex = 0;
QFloat Qscaley = 0;
QPoint QLeftEye = {0, 0, 0};
QPoint QRightEye = {0, 0, 0};

namespace {

// Screen coordinates are 16-bit: the centre plus the offset keeps the low 16 bits.
std::int16_t Wrap16(std::int32_t v) { return static_cast<std::int16_t>(v); }

// floor(v + 0.5) in whole pixels: exact halves go upward.
std::int32_t RoundToPixels(QFloat v) { return QWrapAdd(v, QHalf) >> Unity; }

}  // namespace

void QSetScalars() {
    Qscalex = QConFloat(scalex);
    Qscaley = QConFloat(scaley);
    QLeftEye[0] = QWrapNeg(QHalfEyeSep);
    QLeftEye[1] = 0;
    QLeftEye[2] = QWrapNeg(QDistToScreen);
    QRightEye[0] = QHalfEyeSep;
    QRightEye[1] = 0;
    QRightEye[2] = QWrapNeg(QDistToScreen);
}

void QProject(const QPoint p, Pixel& LPixel, Pixel& RPixel) {
    // 1.0 on the screen plane, smaller behind it, larger in front. A point within 1/64 of the eye
    // plane has no such factor: QDiv gives the largest one of the right sign and the products
    // wrap, so the point lands at some meaningless pixel, but nothing faults; callers keep their
    // points clear of the eye plane.
    const QFloat tmpinv = QDiv(QDistToScreen, QWrapAdd(QDistToScreen, p[2]));
    // The model y runs along the screen rows; both images take the very same rounded offset, so
    // they stay mirror images of each other about their centres.
    const QFloat dx = QWrapAdd(QMult(Qscalex, QMult(p[1], tmpinv)), QHalf);
    const std::int32_t column = dx >> Unity;
    LPixel.x = Wrap16(xmidl + column);
    RPixel.x = Wrap16(xmidr - column);
    // The model x, taken from each eye, runs up the left image's columns and down the right's.
    const QFloat fromLeft = QWrapAdd(p[0], QHalfEyeSep);
    const QFloat fromRight = QWrapSub(p[0], QHalfEyeSep);
    LPixel.y = Wrap16(yinf - RoundToPixels(QMult(Qscaley, QMult(fromLeft, tmpinv))));
    RPixel.y = Wrap16(yinf + RoundToPixels(QMult(Qscaley, QMult(fromRight, tmpinv))));
}

bool QProjectHolds(const QPoint p) {
    const auto fits16 = [](std::int32_t v) { return v >= -32768 && v <= 32767; };
    QFloat den, tmpinv, along, h, dx;
    if (!QAddExact(QDistToScreen, p[2], den) || !QDivExact(QDistToScreen, den, tmpinv))
        return false;
    if (!QMultExact(p[1], tmpinv, along) || !QMultExact(Qscalex, along, h) ||
        !QAddExact(h, QHalf, dx))
        return false;
    const std::int32_t column = dx >> Unity;
    if (!fits16(xmidl + column) || !fits16(xmidr - column)) return false;
    QFloat fromLeft, fromRight, l, r, lrow, rrow;
    if (!QAddExact(p[0], QHalfEyeSep, fromLeft) || !QSubExact(p[0], QHalfEyeSep, fromRight))
        return false;
    if (!QMultExact(fromLeft, tmpinv, l) || !QMultExact(Qscaley, l, l) ||
        !QAddExact(l, QHalf, lrow))
        return false;
    if (!QMultExact(fromRight, tmpinv, r) || !QMultExact(Qscaley, r, r) ||
        !QAddExact(r, QHalf, rrow))
        return false;
    return fits16(yinf - (lrow >> Unity)) && fits16(yinf + (rrow >> Unity));
}
