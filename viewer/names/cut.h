// What the near-limit cuts of edges and faces share: a cut point must stay within reach of the
// projection's fixed-point products.
#pragma once

#include <cstdint>

#include "viewer/types.h"

// How far to either side of the axis a cut point may lie: at the near limit a unit covers some
// 90 pixels, so this is far outside both viewports and still inside the projection's range.
constexpr std::int64_t kCutReach = std::int64_t{16} * 1048576;

// Out = the point of the line from Visible toward Exact (raw QFloat units, which may lie far out
// of range) nearest Exact whose x and y are within kCutReach; Visible itself when it is already
// out of reach. So an edge keeps its direction on the screen, drawn only as far as it can be.
void CutWithinReach(QPoint Out, const QFloat* Visible, const double Exact[3]);
