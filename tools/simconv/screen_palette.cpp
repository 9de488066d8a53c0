#include "screen_palette.h"

#include <algorithm>
#include <array>
#include <limits>

namespace simconv {
namespace {

// The 16-colour screen's default colours, 0 (black) first.
constexpr std::array<unsigned, 16> kScreen = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace

int NearestScreenColour(const SourceColour& colour, int fallback) {
    if (!colour.known) return fallback;
    const auto channel = [](double v) { return std::clamp(v, 0.0, 1.0) * 255.0; };
    const double r = channel(colour.r), g = channel(colour.g), b = channel(colour.b);
    int best = 1;
    double best_distance = std::numeric_limits<double>::max();
    // Colour 0 is the background: a face in it would vanish, so it is never chosen.
    for (int i = 1; i < 16; ++i) {
        const unsigned c = kScreen[static_cast<size_t>(i)];
        const double dr = r - ((c >> 16) & 0xFF), dg = g - ((c >> 8) & 0xFF), db = b - (c & 0xFF);
        const double distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace simconv
