// Motion and its limits: the outcode of the test point, the limited move and the turn.
#include <algorithm>
#include <cstdint>

#include "viewer/edclip/edclip.h"
#include "viewer/input/mouse.h"
#include "viewer/neuter/neuter.h"
#include "viewer/qmath/qmath.h"

const float TooClose = -16.0f;
const std::int16_t TotallyFree = 63;
std::int16_t Direction = 63;
QFloat TestPointZ = 0;

namespace {
// The farthest the test point is taken from the viewer: 1024 units, where a model of ordinary size
// is a few pixels across, with room to spare before the 2048 at which coordinates wrap.
constexpr QFloat QFarLimit = QFloat{1024} << 20;
// The near limit as a QFloat, converted on each use as the float it is: −16777216.
QFloat QNearLimit() { return static_cast<QFloat>(static_cast<double>(TooClose) * 1048576.0); }
}  // namespace

std::int16_t GetOutCodePoint3D(const QPoint r, const Box& LMask, const Box& RMask) {
    Pixel LPixel, RPixel;
    QProject(r, LPixel, RPixel);
    auto OutCode = static_cast<std::int16_t>(GetOutCodePixel3D(LPixel, RPixel, LMask, RMask));
    if (QNearLimit() >= r[2]) OutCode = static_cast<std::int16_t>(OutCode + 256);
    TestPointZ = r[2];
    return OutCode;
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
    // The limit is taken where the test point stands before the move, so one large move toward
    // the viewer could carry it past the near limit up to the eye plane, where nothing can be
    // projected: such a move is cut short so that the test point stops at the near limit.
    if (APoint[2] < 0) {
        // How far the test point may still come: negative while it is short of the limit, 0 once
        // it is there or beyond.
        const std::int64_t room =
            std::min<std::int64_t>(std::int64_t{QNearLimit()} - TestPointZ, 0);
        APoint[2] = static_cast<QFloat>(std::max<std::int64_t>(APoint[2], room));
    }
    // Moving away is never blocked, and a z beyond 2048 units wraps round to behind the eyes,
    // from where moving away again would pass through the eye plane: the test point stops at
    // QFarLimit instead.
    if (APoint[2] > 0) {
        const std::int64_t room = std::max<std::int64_t>(std::int64_t{QFarLimit} - TestPointZ, 0);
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
