// Reducing a picture to 256 colours: median cut, refined by a few rounds of k-means.
#pragma once

#include "tools/rawconv/image.h"

namespace rawconv {

// The picture as colour indices into a table of at most 256 colours. A picture with 256 colours
// or fewer keeps them exactly. The table is sorted darkest first, so entry 0 (the colour of the
// screen's cleared background) is the darkest; entries not needed are black. With dither, the
// error of each pixel is spread onto its unvisited neighbours (Floyd-Steinberg).
[[nodiscard]] IndexedImage Quantise(const RgbImage& image, bool dither);

}  // namespace rawconv
