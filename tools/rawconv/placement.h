// Fitting a picture of any size onto the 640x480 screen.
#pragma once

#include <string_view>

#include "tools/rawconv/image.h"

namespace rawconv {

enum class Placement {
    fit,      // scaled, keeping its shape, until it just fits; black bands fill the rest
    fill,     // scaled, keeping its shape, until it covers the screen; the overhang is cut evenly
    stretch,  // scaled to 640x480 exactly, its shape changed
    crop,     // not scaled: centred, cut where larger and padded with black where smaller
};

// The placement named "fit", "fill", "stretch" or "crop"; false for any other name.
[[nodiscard]] bool PlacementNamed(std::string_view name, Placement& out);

// Resamples the picture to width x height (averaging when shrinking, interpolating when growing).
[[nodiscard]] RgbImage Resize(const RgbImage& image, int width, int height);

// The picture laid onto a black 640x480 screen as the placement says.
[[nodiscard]] RgbImage PlaceOnScreen(const RgbImage& image, Placement placement);

}  // namespace rawconv
