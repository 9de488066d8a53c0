// Motion and its limits: the outcode of the test point, the limited move and the turn.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "viewer/edclip/edclip.h"
#include "viewer/input/mouse.h"
#include "viewer/names/names.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

const float TooClose = -16.0f;
const std::int16_t TotallyFree = 63;
std::int16_t Direction = 63;
QFloat TestPointZ = 0;

namespace {
// The near limit as a QFloat, converted on each use as the float it is: −16777216.
QFloat QNearLimit() { return static_cast<QFloat>(static_cast<double>(TooClose) * 1048576.0); }

// Where a move toward the viewer stops at the nearest: 1/32 unit short of the eye plane. A move
// shorter than 16 units from beyond the near limit never comes this far.
std::int64_t NearestZ() { return -std::int64_t{QDistToScreen} + (1 << 15); }

// Where a move away stops at the farthest: no coordinate of the object may pass the top of the
// QFloat range, also when the object turns about its centre afterwards; 1/16 unit is kept spare
// for the rounding of the turns.
constexpr std::int64_t kTopZ = std::int64_t{INT32_MAX} - (1 << 16);

// The largest z the object can take: its centre's plus the distance of its farthest point, which
// a turn can bring straight behind the centre; at least this frame's test point.
std::int64_t FarthestZ() {
    std::int64_t farthest = TestPointZ;
    if (obj == nullptr) return farthest;
    double radius = 0;
    for (int i = obj->StartPoint; i < obj->StartPoint + obj->NumPoints; i++) {
        const QFloat* p = QPList[IList[i]];
        double sum = 0;
        for (int k = 0; k < 3; k++) {
            const double d = static_cast<double>(p[k]) - obj->Position[k];
            sum += d * d;
        }
        radius = std::max(radius, std::sqrt(sum));
    }
    return std::max(farthest, obj->Position[2] + static_cast<std::int64_t>(std::ceil(radius)));
}
}  // namespace

std::int16_t GetOutCodePoint3D(const QPoint r, const Box& LMask, const Box& RMask) {
    Pixel LPixel, RPixel;
    QProject(r, LPixel, RPixel);
    auto Code = static_cast<std::int16_t>(GetOutCodePixel3D(LPixel, RPixel, LMask, RMask));
    if (QNearLimit() >= r[2]) Code = static_cast<std::int16_t>(Code + 256);
    TestPointZ = r[2];
    return Code;
}

std::int16_t RestrictPosit(QPoint APoint) {
    if (Direction == TotallyFree) return 1;
    if ((APoint[0] > 0 && !(Direction & 8)) || (APoint[0] < 0 && !(Direction & 1))) APoint[0] = 0;
    if ((APoint[1] > 0 && !(Direction & 16)) || (APoint[1] < 0 && !(Direction & 2))) APoint[1] = 0;
    if ((APoint[2] > 0 && !(Direction & 32)) || (APoint[2] < 0 && !(Direction & 4))) APoint[2] = 0;
    return 0;
}

void GetDeltaPosit(QPoint APoint) {
    // The counts are widened with their sign; a 16-bit count shifted by 15 bits still fits.
    APoint[0] = static_cast<QFloat>(std::int32_t{Data[0]} * (1 << (Unity - 6)));
    APoint[1] = static_cast<QFloat>(std::int32_t{Data[1]} * (1 << (Unity - 6)));
    APoint[2] = static_cast<QFloat>(-std::int32_t{Data[2]} * (1 << (Unity - 5)));
    RestrictPosit(APoint);
    // The limit is taken where the test point stands before the move, so one move of 16 units or
    // more toward the viewer could carry it to the eye plane, where nothing can be projected, or
    // past it: such a move stops it just short of the eye plane. Shorter moves go as written.
    if (APoint[2] < 0) {
        const std::int64_t room = std::min<std::int64_t>(NearestZ() - TestPointZ, 0);
        APoint[2] = static_cast<QFloat>(std::max<std::int64_t>(APoint[2], room));
    }
    // Moving away is never blocked, and a coordinate beyond 2048 units would wrap round to behind
    // the eyes: the move stops where the object's farthest reach meets the top of the range.
    if (APoint[2] > 0) {
        const std::int64_t room = std::max<std::int64_t>(kTopZ - FarthestZ(), 0);
        APoint[2] = static_cast<QFloat>(std::min<std::int64_t>(APoint[2], room));
    }
}

void MouseRotation() {
    qastep = static_cast<float>(Data[3] / 200.0);
    QPMIdentity();
    QUpdateTrigs();
    QRotatePMx();
    qastep = static_cast<float>(Data[4] / 200.0);
    QUpdateTrigs();
    QRotatePMy();
    qastep = static_cast<float>(Data[5] / 200.0);
    QUpdateTrigs();
    QRotatePMz();
}
