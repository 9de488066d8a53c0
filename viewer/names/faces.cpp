// Face drawing: every face painted as a filled polygon in both eye viewports, farthest first.
#include <cstdint>

#include "viewer/edclip/edclip.h"
#include "viewer/graph3d/graph3d.h"
#include "viewer/names/names.h"
#include "viewer/qmath/qmath.h"

namespace {

// A face has at most 6 corners and a cut face at most 12.
constexpr int kPolyMax = 50;

void FillBothEyes(int count, Pixel* left, Pixel* right) {
    ClipFillPoly(count, left, LScreenMask);
    ClipFillPoly(count, right, RScreenMask);
}

}  // namespace

void DrawFaceList(std::int16_t /*Start*/, std::int16_t /*Length*/) {
    // Every face is boxed, sorted and drawn, whatever range the caller names.
    for (int f = 0; f < NumFaces; f++) PolyBound(FaceBoundList[f], FaceList[f]);
    for (int f = 0; f < NumFaces; f++) SFaceList[f] = static_cast<std::int16_t>(f);
    SortFaces(NumFaces, SFaceList);

    QPoint cut[kPolyMax];
    Pixel left[kPolyMax];
    Pixel right[kPolyMax];
    for (int p = NumFaces - 1; p >= 0; p--) {
        const int f = SFaceList[p];
        const Face& face = FaceList[f];
        FrontColor = static_cast<std::uint8_t>(ColorMode ? (face[7] & 0xFF) : (f % 15) + 1);
        BackColor = FrontColor;
        std::int16_t count = 0;
        const std::int16_t r = ClipFaceWithTooClose(&count, cut, face);
        if (r == 1) {
            const int n = face[0];
            for (int j = 1; j <= n; j++) {
                PixelAssign(left[j - 1], LeftPixelList[NList[face[j]]]);
                PixelAssign(right[j - 1], RightPixelList[NList[face[j]]]);
            }
            FillBothEyes(n, left, right);
        } else if (r == 0) {
            for (int k = 0; k < count; k++) QProject(cut[k], left[k], right[k]);
            FillBothEyes(count, left, right);
        }
    }
}
