// The start-up constants the way the pair is shown asks for, once the model is fitted: in the
// views for today's eyes the model is drawn whole and centred in each eye's picture, with an
// eye separation at which its depth is comfortable to look at. These are choices of the
// program's own screen constants at start-up; its arithmetic and its order stay as written.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/api/stereo.h"
#include "viewer/edclip/edclip.h"
#include "viewer/edclip/stereo_layout.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

namespace {

constexpr double kUnit = 1048576.0;  // a QFloat's 1.0
// The program's own half separation, which no chosen one passes.
constexpr double kProgramHalfEyeSep = 3.1;
// The lit pixels keep this many screen pixels from every edge of an eye's picture.
constexpr int kFrameMargin = 6;
// The parallax spread, nearest point against farthest, that a monitor shows comfortably is
// about 1/30 of a picture's width; the separation is chosen for 1/32, which leaves room for
// the pixels' rounding. Past 1/15 few eyes fuse the pair.
constexpr double kComfortableSpread = 1.0 / 30;
constexpr double kChosenSpread = 1.0 / 32;
constexpr double kUncomfortableSpread = 1.0 / 15;

// The fitted model as the eyes see it, per unit of the screen scales.
struct ModelReach {
    double across = 0;  // the largest |y| · t: columns from the image centre per unit of scalex
    double along = 0;   // the largest |x| · t + e · |1 − t|: rows from the centre's row per
                        // unit of scaley, for any half separation up to e
    double nearest = 0, farthest = 0;  // the least and the greatest depth z
};

ModelReach ReachOf(double e) {
    const double d = QDistToScreen / kUnit;
    ModelReach r;
    r.nearest = HUGE_VAL;
    r.farthest = -HUGE_VAL;
    for (int i = obj->StartPoint; i < obj->StartPoint + obj->NumPoints; ++i) {
        const QFloat* p = QPList[IList[i]];
        const double x = p[0] / kUnit, y = p[1] / kUnit, z = p[2] / kUnit;
        // The depth factor of the projection: 1 on the screen plane, larger in front of it.
        const double t = d / (d + z);
        r.across = std::max(r.across, std::abs(y) * t);
        r.along = std::max(r.along, std::abs(x) * t + e * std::abs(1 - t));
        r.nearest = std::min(r.nearest, z);
        r.farthest = std::max(r.farthest, z);
    }
    return r;
}

int Rows(const Box& b) { return b.bottom - b.top + 1; }

// The projection centres in the middle of each eye's viewport (the right one the mirror image
// of the left about the screen's middle, as the program places them), and both scales made
// smaller by one factor where the model would not fit within the margin.
void FrameTheModel(const ModelReach& reach) {
    xmidl = static_cast<std::int16_t>((LScreenMask.left + LScreenMask.right) / 2);
    xmidr = static_cast<std::int16_t>(2 * xmid - xmidl);
    const int across = std::min({xmidl - LScreenMask.left, LScreenMask.right - xmidl,
                                 xmidr - RScreenMask.left, RScreenMask.right - xmidr}) -
                       kFrameMargin;
    const int along = std::min({ymid - LScreenMask.top, LScreenMask.bottom - ymid,
                                ymid - RScreenMask.top, RScreenMask.bottom - ymid}) -
                      kFrameMargin;
    // Viewports too small for the margin leave the scales as they are.
    if (across <= 0 || along <= 0) return;
    double factor = 1;
    if (reach.across * scalex > across) factor = std::min(factor, across / (reach.across * scalex));
    if (reach.along * scaley > along) factor = std::min(factor, along / (reach.along * scaley));
    scalex = static_cast<float>(scalex * factor);
    scaley = static_cast<float>(scaley * factor);
}

// The parallax between the two copies of a point at depth z, in rows of the screen (along the
// line joining the eyes), against the plane at distance c from the eyes that shows without it.
double Parallax(double z, double c) {
    const double d = QDistToScreen / kUnit;
    return 2 * scaley * ScreenHalfEyeSep * d * (1 / c - 1 / (d + z));
}

// The half separation that keeps the model's parallax spread to the comfortable share of the
// picture's width, never more than the program's own; in hundredths of a unit of the whole
// separation, rounded down.
double ComfortableHalfEyeSep(const ModelReach& reach) {
    const double d = QDistToScreen / kUnit;
    const double depth =
        reach.farthest / (d + reach.farthest) - reach.nearest / (d + reach.nearest);
    double e = kProgramHalfEyeSep;
    if (depth > 0 && scaley > 0)
        e = std::min(e, kChosenSpread * Rows(LScreenMask) / (2 * scaley * depth));
    return std::floor(e * 200) / 200;
}

// A separation or convergence the user chose that puts the model's parallax, with the plane
// shown without it, beyond what few eyes fuse: one line naming the separations, and the
// convergences, at which it would be comfortable.
void WarnOfDiscomfort(const ModelReach& reach) {
    bool convergence_given = false;
    const double c = ConvergenceUnits(convergence_given);
    if (TheSeparationChoice != SeparationChoice::Given && !convergence_given) return;
    const double rows = Rows(LScreenMask);
    const double near = Parallax(reach.nearest, c), far = Parallax(reach.farthest, c);
    const double span = std::max(far, 0.0) - std::min(near, 0.0);
    if (!(span > kUncomfortableSpread * rows)) return;
    const double fine = kComfortableSpread * rows;
    char text[160];
    std::snprintf(text, sizeof text, "an eye separation up to %.2f",
                  std::floor(200 * ScreenHalfEyeSep * fine / span) / 100);
    std::string advice = text;
    // Parallax(z, c) = k (1/c - 1/(d + z)): the planes c that keep both ends within the range.
    const double d = QDistToScreen / kUnit;
    const double k = 2 * scaley * ScreenHalfEyeSep * d;
    const double d_near = d + reach.nearest, d_far = d + reach.farthest;
    if (k * (1 / d_near - 1 / d_far) <= fine) {
        const double lo = std::max(1.0, 1 / (fine / k + 1 / d_far));
        const double inverse_hi = 1 / d_near - fine / k;
        if (inverse_hi <= 1 / 2000.0)
            std::snprintf(text, sizeof text, ", or a convergence of %.0f or more (or infinity)",
                          std::ceil(lo));
        else
            std::snprintf(text, sizeof text, ", or a convergence from %.0f to %.0f", std::ceil(lo),
                          std::floor(1 / inverse_hi));
        advice += text;
    }
    std::fprintf(stderr,
                 "stereon: the model's parallax spans %.1f%% of the picture's width, past the "
                 "1/15 few eyes fuse; comfortable (within 1/30): %s\n",
                 100 * span / rows, advice.c_str());
}

}  // namespace

void SuitTheView() {
    const StereoWishes wishes = stereo_wishes();
    const bool chosen_separation =
        TheSeparationChoice == SeparationChoice::Auto ||
        (TheSeparationChoice == SeparationChoice::Program && wishes.comfortable_separation);
    if (!wishes.frame && !chosen_separation) {
        if (wishes.shown_for_eyes) WarnOfDiscomfort(ReachOf(ScreenHalfEyeSep));
        return;
    }
    // The separation chosen below is never more than the one the extents are bounded with.
    const ModelReach reach = ReachOf(ScreenHalfEyeSep);
    if (wishes.frame) FrameTheModel(reach);
    if (chosen_separation) ChooseHalfEyeSep(ComfortableHalfEyeSep(reach));
    // The row of the far points, so that the centre between the eyes is drawn at mid-height, as
    // SetScalars places it.
    yinf = static_cast<std::int16_t>(ymid + static_cast<int>(scaley * ScreenHalfEyeSep));
    QSetScalars();
    TellStereoLayout();
    if (wishes.shown_for_eyes) WarnOfDiscomfort(reach);
}
