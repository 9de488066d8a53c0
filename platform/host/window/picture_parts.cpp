// Which shown pixels show a part of the picture, so that the window sends the display only the
// parts that changed; the programs never ask, so it is the window module's alone.
#include <algorithm>

#include "platform/host/picture_scale.h"

namespace host {

void PictureScaler::Axis::shown(int lo, int hi, int& first_shown, int& last_shown) const {
    // Both ends grow with the shown pixel, so the shown range is found by bisection.
    first_shown = static_cast<int>(std::lower_bound(last.begin(), last.end(), lo) - last.begin());
    last_shown =
        static_cast<int>(std::upper_bound(first.begin(), first.end(), hi) - first.begin()) - 1;
}

PixelRect PictureScaler::shown_part(const PixelRect& rect) const {
    if (rect.w <= 0 || rect.h <= 0 || columns_.dst <= 0 || rows_.dst <= 0) return {};
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    columns_.shown(rect.x, rect.x + rect.w - 1, x0, x1);
    rows_.shown(rect.y, rect.y + rect.h - 1, y0, y1);
    if (x1 < x0 || y1 < y0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace host
