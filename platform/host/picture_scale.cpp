// Scaling that keeps every lit pixel: nearest when enlarging, the brightest of each block when
// reducing.
#include "platform/host/picture_scale.h"

#include <algorithm>
#include <cstring>

namespace host {
namespace {

// The brighter of two pixels in each of red, green and blue.
inline std::uint32_t brighter(std::uint32_t a, std::uint32_t b) {
    return std::max(a & 0xFF0000u, b & 0xFF0000u) | std::max(a & 0x00FF00u, b & 0x00FF00u) |
           std::max(a & 0x0000FFu, b & 0x0000FFu);
}

}  // namespace

void PictureScaler::Axis::build(int src_size, int dst_size) {
    if (src_size == src && dst_size == dst) return;
    src = src_size;
    dst = dst_size;
    first.resize(static_cast<std::size_t>(dst));
    last.resize(static_cast<std::size_t>(dst));
    const long long s = src, d = dst;
    for (long long i = 0; i < d; ++i) {
        if (d >= s) {
            // Enlarged: the picture pixel under the shown pixel's middle.
            first[i] = last[i] = static_cast<int>((2 * i + 1) * s / (2 * d));
        } else {
            // Reduced: every picture pixel the shown one overlaps, so that each picture pixel
            // counts in at least one shown pixel.
            first[i] = static_cast<int>(i * s / d);
            last[i] = static_cast<int>(((i + 1) * s + d - 1) / d - 1);
        }
    }
}

void PictureScaler::Axis::shown(int lo, int hi, int& first_shown, int& last_shown) const {
    // Both ends grow with the shown pixel, so the shown range is found by bisection.
    first_shown = static_cast<int>(std::lower_bound(last.begin(), last.end(), lo) - last.begin());
    last_shown =
        static_cast<int>(std::upper_bound(first.begin(), first.end(), hi) - first.begin()) - 1;
}

void PictureScaler::scale(const std::uint32_t* src, int src_w, int src_h, int dst_w, int dst_h,
                          const PixelRect& rect, std::uint32_t* dst, int dst_pitch) {
    if (src_w <= 0 || src_h <= 0 || dst_w <= 0 || dst_h <= 0) return;
    columns_.build(src_w, dst_w);
    rows_.build(src_h, dst_h);
    const int x0 = std::max(rect.x, 0), x1 = std::min(rect.x + rect.w, dst_w);
    const int y0 = std::max(rect.y, 0), y1 = std::min(rect.y + rect.h, dst_h);
    if (x0 >= x1 || y0 >= y1) return;
    const int c_lo = columns_.first[x0], c_hi = columns_.last[x1 - 1];
    row_max_.resize(static_cast<std::size_t>(src_w));
    for (int j = y0; j < y1; ++j) {
        std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(j) * dst_pitch;
        const int r0 = rows_.first[j], r1 = rows_.last[j];
        if (j > y0 && rows_.first[j - 1] == r0 && rows_.last[j - 1] == r1) {
            // The same picture rows as the shown row above: the same pixels.
            std::memcpy(out + x0, out - dst_pitch + x0, sizeof(std::uint32_t) * (x1 - x0));
            continue;
        }
        const std::uint32_t* row = src + static_cast<std::ptrdiff_t>(r0) * src_w;
        if (r1 > r0) {
            std::copy(row + c_lo, row + c_hi + 1, row_max_.begin() + c_lo);
            for (int r = r0 + 1; r <= r1; ++r) {
                const std::uint32_t* more = src + static_cast<std::ptrdiff_t>(r) * src_w;
                for (int c = c_lo; c <= c_hi; ++c) row_max_[c] = brighter(row_max_[c], more[c]);
            }
            row = row_max_.data();
        }
        for (int i = x0; i < x1; ++i) {
            const int c0 = columns_.first[i], c1 = columns_.last[i];
            std::uint32_t v = row[c0];
            for (int c = c0 + 1; c <= c1; ++c) v = brighter(v, row[c]);
            out[i] = v;
        }
    }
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
