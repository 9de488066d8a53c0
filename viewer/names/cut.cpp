// A cut point drawn back along its edge until its pixels fit 16 bits.
#include "viewer/names/cut.h"

#include "viewer/qmath/qmath.h"

namespace {

// The point a fraction s of the way from Visible to Exact, truncated toward zero as every float
// becomes a QFloat; false when it lies outside the QFloat range.
bool PointAlong(double s, const QFloat* Visible, const double Exact[3], QPoint Out) {
    for (int i = 0; i < 3; i++) {
        const double c = Visible[i] + s * (Exact[i] - Visible[i]);
        if (!(c > -2147483649.0 && c < 2147483648.0)) return false;
        Out[i] = static_cast<QFloat>(c);
    }
    return true;
}

}  // namespace

void CutWithinReach(QPoint Out, const QFloat* Visible, const double Exact[3]) {
    QAssignQPoint(Out, Visible);
    if (!QProjectHolds(Out)) return;  // the visible end is out of reach itself: it stands in
    QPoint p;
    if (PointAlong(1.0, Visible, Exact, p) && QProjectHolds(p)) {
        QAssignQPoint(Out, p);
        return;
    }
    // Along a line the pixels move one way only, so the points the projection can place form
    // one stretch from the visible end: halve the interval until its far end is found.
    double held = 0.0, lost = 1.0;
    for (int i = 0; i < 52; i++) {
        const double mid = 0.5 * (held + lost);
        if (PointAlong(mid, Visible, Exact, p) && QProjectHolds(p)) {
            held = mid;
            QAssignQPoint(Out, p);
        } else {
            lost = mid;
        }
    }
}
