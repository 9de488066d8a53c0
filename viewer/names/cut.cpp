// A cut point drawn back along its edge until it is within reach.
#include "viewer/names/cut.h"

void CutWithinReach(QPoint Out, const QFloat* Visible, const double Exact[3]) {
    const double limit = static_cast<double>(kCutReach);
    double step = 1.0;
    for (int i = 0; i < 2; i++) {
        const double from = Visible[i];
        const double to = Exact[i];
        if ((to > limit || to < -limit) && to != from) {
            double s = ((to > 0 ? limit : -limit) - from) / (to - from);
            if (!(s > 0)) s = 0;  // the visible end is already out of reach: stop there
            if (s < step) step = s;
        }
    }
    for (int i = 0; i < 3; i++)
        Out[i] = static_cast<QFloat>(Visible[i] + step * (Exact[i] - Visible[i]));
}
