// The 16 colours of the viewer's screen and the nearest one to any colour.
#pragma once

#include "source_mesh.h"

namespace simconv {

// The screen colour (1..15, never the background 0) nearest to colour;
// fallback when the source gave no colour.
[[nodiscard]] int NearestScreenColour(const SourceColour& colour, int fallback);

}  // namespace simconv
