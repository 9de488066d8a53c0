// The first test of which of two faces lies in front: their boxes alone. The face comparison
// makes it on the box list, the face sort on the copies of the boxes it moves with the faces.
#pragma once

#include "viewer/types.h"

// -1: box A (minimum corner Amin, maximum Amax) lies in front of box B; 1: behind it; 0: the two
// overlap along every axis, and only the faces' planes can tell.
[[gnu::always_inline]] inline int CompareBoxes(const QFloat* Amin, const QFloat* Amax,
                                               const QFloat* Bmin, const QFloat* Bmax) {
    // Separated in depth: the one nearer the eyes is in front.
    if (Amax[2] < Bmin[2]) return -1;
    if (Bmax[2] < Amin[2]) return 1;
    // Separated across or along the rows: the one on the side of the view point (x = y = 0).
    if (Amax[1] < Bmin[1]) return Amax[1] >= 0 ? -1 : 1;
    if (Bmax[1] < Amin[1]) return Bmax[1] >= 0 ? 1 : -1;
    if (Amax[0] < Bmin[0]) return Amax[0] >= 0 ? -1 : 1;
    if (Bmax[0] < Amin[0]) return Bmax[0] >= 0 ? 1 : -1;
    return 0;
}
