// The stereo layout, from the screen constants SetScalars has set.
#include "viewer/edclip/stereo_layout.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/api/stereo.h"
#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/qmath/qmath.h"

double ScreenHalfEyeSep = 3.1;
SeparationChoice TheSeparationChoice = SeparationChoice::Program;

namespace {

// Where the views put zero parallax: by default the fitted model's centre; or a plane at a
// given distance from the eyes; or infinitely far away.
enum class Convergence { FittedCentre, Distance, Infinity };
Convergence TheConvergence = Convergence::FittedCentre;
QFloat QConvergence = 0;  // with Convergence::Distance: the plane's distance from the eyes

// A number from low to high, the whole of text; false for anything else. strtod would pass over
// blanks before the number but not after it: blanks on either side are refused alike.
bool ParseUnits(const char* text, double low, double high, double& units) {
    if (std::isspace(static_cast<unsigned char>(text[0]))) return false;
    char* end = nullptr;
    units = std::strtod(text, &end);
    return end != text && *end == '\0' && std::isfinite(units) && units >= low && units <= high;
}

}  // namespace

void TellStereoLayout() {
    StereoEye left = {LScreenMask.left,
                      LScreenMask.top,
                      LScreenMask.right,
                      LScreenMask.bottom,
                      xmidl,
                      yinf,
                      xmidl,
                      yinf};
    StereoEye right = {RScreenMask.left,
                       RScreenMask.top,
                       RScreenMask.right,
                       RScreenMask.bottom,
                       xmidr,
                       yinf,
                       xmidr,
                       yinf};
    if (TheConvergence != Convergence::Infinity) {
        // The fit puts the model's centre at the origin, on the screen plane between the eyes;
        // each eye's picture of the point is where that eye draws it, so that the views make its
        // two copies meet exactly.
        QPoint zero = {0, 0, 0};
        if (TheConvergence == Convergence::Distance) zero[2] = QConvergence - QDistToScreen;
        Pixel l{}, r{};
        QProject(zero, l, r);
        left.zero_x = l.x;
        left.zero_y = l.y;
        right.zero_x = r.x;
        right.zero_y = r.y;
    }
    set_stereo_layout(left, right, 2 * static_cast<double>(QHalfEyeSep) / 1048576.0);
}

bool SetEyeSeparation(const char* text) {
    if (std::strcmp(text, "auto") == 0) {
        TheSeparationChoice = SeparationChoice::Auto;
        return true;
    }
    double units = 0;
    // Beyond 20 units the eyes would stand wider apart than half their distance to the screen,
    // and near points would leave the picture; 0 shows both eyes the same picture.
    if (!ParseUnits(text, 0, 20, units)) return false;
    TheSeparationChoice = SeparationChoice::Given;
    ChooseHalfEyeSep(units / 2);
    return true;
}

void ChooseHalfEyeSep(double units) {
    QHalfEyeSep = QConFloat(static_cast<long double>(units));
    // The screen constants follow, so that the model stays in the middle of each eye's picture
    // (the program's own 6.2 gives its own 3.1 exactly).
    ScreenHalfEyeSep = units;
}

double ConvergenceUnits(bool& given) {
    given = TheConvergence != Convergence::FittedCentre;
    switch (TheConvergence) {
        case Convergence::Distance: return static_cast<double>(QConvergence) / 1048576.0;
        case Convergence::Infinity: return HUGE_VAL;
        case Convergence::FittedCentre: break;
    }
    return static_cast<double>(QDistToScreen) / 1048576.0;
}

bool SetConvergence(const char* text) {
    if (std::strcmp(text, "infinity") == 0) {
        TheConvergence = Convergence::Infinity;
        return true;
    }
    // Nearer than 1 unit the plane's pictures would lie far outside the screen; beyond 2000 the
    // plane is as good as infinitely far.
    double units = 0;
    if (!ParseUnits(text, 1, 2000, units)) return false;
    TheConvergence = Convergence::Distance;
    QConvergence = QConFloat(static_cast<long double>(units));
    return true;
}
