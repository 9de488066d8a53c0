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
    // eye, runs up the left image's columns and down the right's. Written in 32 bits, a product
    // wraps for a point some 2048 pixels off the axis, which one fast sideways move of the mouse
    // can carry the model to, and its lines came back onto the screen from the wrapped pixel:
    // formed wide, the products give the written pixels wherever they do not wrap, and such a
    // point stays off the screen, where it is.
    const Offsets o = PixelOffsets(p, tmpinv);
    LPixel.x = Held16(xmidl + o.column);
    RPixel.x = Held16(xmidr - o.column);
    LPixel.y = Held16(yinf - o.left_row);
    RPixel.y = Held16(yinf + o.right_row);
}

bool QProjectHolds(const QPoint p) {
    QFloat den, tmpinv;
    if (!QAddExact(QDistToScreen, p[2], den) || !QDivExact(QDistToScreen, den, tmpinv))
        return false;
    const Offsets o = PixelOffsets(p, tmpinv);
    return Fits16(xmidl + o.column) && Fits16(xmidr - o.column) && Fits16(yinf - o.left_row) &&
           Fits16(yinf + o.right_row);
}
