// The part of a rectangle inside one eye's viewport, which the box clipping of clip.cpp and the
// outline clipping that nothing calls (viewer/uncalled/edclip.cpp) share. What the module offers
// is in edclip.h.
#pragma once

#include "viewer/types.h"

namespace edclip_detail {

// The part of the rectangle (L, T)-(R, B), corners in any order, inside Mask. Returns the union
// of the corners' outcodes, or -1 when the rectangle lies wholly outside.
int VisibleBox(int L, int T, int R, int B, const Box& Mask, Box& Visible);

}  // namespace edclip_detail
