// The stereo projection: one model point to its pixel in the left and in the right eye's image.
#include <algorithm>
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

__extension__ typedef __int128 Wide;  // a scale times an offset of up to 2^42 units

// floor(floor(a·tmpinv / 2^Unity) · scale / 2^Unity), the two products of one pixel offset,
// formed wide enough never to wrap: the value QMult(scale, QMult(a, tmpinv)) has wherever
// neither product leaves the QFloat range, and the true one where they would.
std::int64_t Scaled(QFloat scale, std::int64_t a, QFloat tmpinv) {
    const std::int64_t along = (a * tmpinv) >> Unity;  // |a| <= 2^31 + e, so below 2^42
    return static_cast<std::int64_t>((static_cast<Wide>(scale) * along) >> Unity);
}

// floor(v + 0.5) in whole pixels: exact halves go upward.
std::int64_t RoundToPixels(std::int64_t v) { return (v + QHalf) >> Unity; }

// A screen coordinate: the centre plus the offset, a 16-bit pixel. A point whose products would
// wrap lies thousands of pixels off the screen, and there it stays: a coordinate past the 16-bit
// range is held at its limit, on the same side of the screen, instead of wrapping round onto it.
std::int16_t Held16(std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(v, INT16_MIN, INT16_MAX));
}

bool Fits16(std::int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

struct Offsets {
    std::int64_t column, left_row, right_row;
};

Offsets PixelOffsets(const QPoint p, QFloat tmpinv) {
    return {RoundToPixels(Scaled(Qscalex, p[1], tmpinv)),
            RoundToPixels(Scaled(Qscaley, std::int64_t{p[0]} + QHalfEyeSep, tmpinv)),
            RoundToPixels(Scaled(Qscaley, std::int64_t{p[0]} - QHalfEyeSep, tmpinv))};
}

// A point so far off the axis that a 32-bit product or sum would wrap: its pixels from the wide
// products, held to 16 bits. Out of line, so that the usual way stays short.
[[gnu::noinline]] void ProjectFarOff(const QPoint p, QFloat tmpinv, Pixel& LPixel, Pixel& RPixel) {
    const Offsets o = PixelOffsets(p, tmpinv);
    LPixel.x = Held16(xmidl + o.column);
    RPixel.x = Held16(xmidr - o.column);
    LPixel.y = Held16(yinf - o.left_row);
    RPixel.y = Held16(yinf + o.right_row);
}

// The written steps, QMult and a wrapping sum, each noting in fits whether its exact value
// left the QFloat range.
QFloat Mult(QFloat X, QFloat Y, bool& fits) {
    const std::int64_t v = (static_cast<std::int64_t>(X) * Y) >> Unity;
    fits &= v == static_cast<QFloat>(v);
    return static_cast<QFloat>(v);
}
QFloat Sum(QFloat a, std::int64_t b, bool& fits) {
    const std::int64_t v = a + b;
    fits &= v == static_cast<QFloat>(v);
    return static_cast<QFloat>(v);
}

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
    // plane has no such factor: QDiv gives the largest one of the right sign, so the point lands
    // at some meaningless pixel, but nothing faults; callers keep their points clear of the eye
    // plane.
    const QFloat tmpinv = QDiv(QDistToScreen, QWrapAdd(QDistToScreen, p[2]));
    // The model y runs along the screen rows; both images take the very same rounded offset, so
    // they stay mirror images of each other about their centres. The model x, taken from each
    // eye, runs up the left image's columns and down the right's.
    bool fits = true;
    const QFloat dx = Sum(Mult(Qscalex, Mult(p[1], tmpinv, fits), fits), QHalf, fits);
    const QFloat fromLeft = Sum(p[0], QHalfEyeSep, fits);
    const QFloat fromRight = Sum(p[0], -std::int64_t{QHalfEyeSep}, fits);
    const QFloat lrow = Sum(Mult(Qscaley, Mult(fromLeft, tmpinv, fits), fits), QHalf, fits);
    const QFloat rrow = Sum(Mult(Qscaley, Mult(fromRight, tmpinv, fits), fits), QHalf, fits);
    if (!fits) {
        // Written in 32 bits, a product wraps for a point some 2048 pixels off the axis, which
        // one fast sideways move of the mouse can carry the model to, and its lines came back
        // onto the screen from the wrapped pixel. Such a point is projected with wide products
        // and stays off the screen, where it is.
        ProjectFarOff(p, tmpinv, LPixel, RPixel);
        return;
    }
    LPixel.x = Held16(xmidl + (dx >> Unity));
    RPixel.x = Held16(xmidr - (dx >> Unity));
    LPixel.y = Held16(yinf - (lrow >> Unity));
    RPixel.y = Held16(yinf + (rrow >> Unity));
}

bool QProjectHolds(const QPoint p) {
    QFloat den, tmpinv;
    if (!QAddExact(QDistToScreen, p[2], den) || !QDivExact(QDistToScreen, den, tmpinv))
        return false;
    const Offsets o = PixelOffsets(p, tmpinv);
    return Fits16(xmidl + o.column) && Fits16(xmidr - o.column) && Fits16(yinf - o.left_row) &&
           Fits16(yinf + o.right_row);
}
