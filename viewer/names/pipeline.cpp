// The point list through the frame: moved, turned about a pivot with QPM, projected for both
// eyes (points too near the eyes only flagged), and plotted in the points draw mode.
#include <cassert>

#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/qmath/qmath.h"

namespace {
// The range routines walk indices Start … Start+Length−1 of the drawing order.
[[maybe_unused]] bool RangeInStore(std::int16_t Start, std::int16_t Length) {
    return Start >= 0 && Length >= 0 && Start + Length <= NumPoints;
}
}  // namespace

void AddPList(std::int16_t Start, std::int16_t Length, const QPoint Delta) {
    assert(RangeInStore(Start, Length));
    for (int i = Start; i < Start + Length; ++i) {
        QFloat* p = QPList[IList[i]];
        QAdd(p, p, Delta);
    }
}

void SubtractPList(std::int16_t Start, std::int16_t Length, const QPoint Delta) {
    assert(RangeInStore(Start, Length));
    for (int i = Start; i < Start + Length; ++i) {
        QFloat* p = QPList[IList[i]];
        QSubtract(p, p, Delta);
    }
}

void TransfPList(std::int16_t Start, std::int16_t Length, const QPoint Posit) {
    assert(RangeInStore(Start, Length));
    // The pivot is copied first: it may be one of the points that are about to move.
    QPoint Pivot;
    QAssignQPoint(Pivot, Posit);
    SubtractPList(Start, Length, Pivot);
    for (int i = Start; i < Start + Length; ++i) {
        QFloat* p = QPList[IList[i]];
        QTransform(p, p);
    }
    AddPList(Start, Length, Pivot);
    // The face normals turn with the model, whatever the range. A zero normal (the viewer finds
    // none) stays zero under a matrix without translation, which keeps the origin where it is,
    // so it is left as it is, not multiplied out.
    const bool Moves = QPM[0][3] != 0 || QPM[1][3] != 0 || QPM[2][3] != 0;
    for (int f = 0; f < NumFaces; ++f) {
        QFloat* n = NormList[f];
        if (!Moves && n[0] == 0 && n[1] == 0 && n[2] == 0) continue;
        QTransform(n, n);
    }
}

void ProjectPList(std::int16_t Start, std::int16_t Length) {
    assert(RangeInStore(Start, Length));
    for (int i = Start; i < Start + Length; ++i) {
        const std::int16_t name = IList[i];
        const QFloat* p = QPList[name];
        if (p[2] <= QFrontClip) {
            // Too near the eyes to project; the old pixels stay but the flag keeps them unused.
            NameTooClose[name] = 1;
        } else {
            QProject(p, LeftPixelList[i], RightPixelList[i]);
            NameTooClose[name] = 0;
        }
    }
}

void DrawPntList(std::int16_t Start, std::int16_t Length) {
    assert(RangeInStore(Start, Length));
    for (int i = Start; i < Start + Length; ++i) {
        if (NameTooClose[IList[i]] != 0) continue;
        Color = static_cast<unsigned char>(i % 15 + 1);  // never 0, the background
        ClipPixel(LeftPixelList[i], LScreenMask);
        ClipPixel(RightPixelList[i], RScreenMask);
    }
}
