// Scaling that keeps every lit pixel and every line's width: whole blocks or sharp-bilinear when
// enlarging, the brightest of each block when reducing.
#include "platform/host/picture_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

// The brighter of two pixels in each of red, green and blue.
inline std::uint32_t brighter(std::uint32_t a, std::uint32_t b) {
    return std::max(a & 0xFF0000u, b & 0xFF0000u) | std::max(a & 0x00FF00u, b & 0x00FF00u) |
           std::max(a & 0x0000FFu, b & 0x0000FFu);
}

// p and q mixed channel by channel, q by weight / 256.
inline std::uint32_t blend(std::uint32_t p, std::uint32_t q, int weight) {
    if (p == q || weight == 0) return p;
    const std::uint32_t w = static_cast<std::uint32_t>(weight), v = 256 - w;
    const std::uint32_t rb = ((p & 0xFF00FFu) * v + (q & 0xFF00FFu) * w + 0x800080u) >> 8;
    const std::uint32_t g = ((p & 0x00FF00u) * v + (q & 0x00FF00u) * w + 0x008000u) >> 8;
    return (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

// A whole factor leaves at most this share of the room empty; beyond it the picture fills the
// room sharp-bilinear.
constexpr long long kMostEmptyNum = 1, kMostEmptyDen = 4;
// The screen's tall pixels, enlarged by a whole factor on each axis, keep its shape within this
// share.
constexpr double kShapeTolerance = 1.0 / 32;

}  // namespace

PixelRect shape_rect(int aspect_w, int aspect_h, const PixelRect& room) {
    if (aspect_w <= 0 || aspect_h <= 0) return room;
    PixelRect r;
    if (static_cast<long long>(room.w) * aspect_h > static_cast<long long>(room.h) * aspect_w) {
        r.h = room.h;
        r.w = static_cast<int>(static_cast<long long>(room.h) * aspect_w / aspect_h);
    } else {
        r.w = room.w;
        r.h = static_cast<int>(static_cast<long long>(room.w) * aspect_h / aspect_w);
    }
    r.x = room.x + (room.w - r.w) / 2;
    r.y = room.y + (room.h - r.h) / 2;
    return r;
}

void square_size(int w, int h, int aspect_w, int aspect_h, int& square_w, int& square_h) {
    square_w = w;
    square_h = h;
    const long long aw = aspect_w, ah = aspect_h;
    if (aw <= 0 || ah <= 0 || aw * h == ah * w) return;
    if (aw * h > ah * w)
        square_w = static_cast<int>((2 * aw * h + ah) / (2 * ah));
    else
        square_h = static_cast<int>((2 * ah * w + aw) / (2 * aw));
}

PixelRect crisp_rect(int src_w, int src_h, const PixelRect& room) {
    if (src_w <= 0 || src_h <= 0 || room.w < src_w || room.h < src_h) return room;
    int kx = room.w / src_w, ky = room.h / src_h;
    // Square pixels: the room has the picture's own shape.
    const double shape = static_cast<double>(src_w) / src_h,
                 room_shape = static_cast<double>(room.w) / room.h;
    if (std::abs(shape / room_shape - 1) <= kShapeTolerance) kx = ky = std::min(kx, ky);
    const int w = kx * src_w, h = ky * src_h;
    const double block_shape = static_cast<double>(w) / h;
    const bool keeps_shape = std::abs(block_shape / room_shape - 1) <= kShapeTolerance;
    const bool fills = static_cast<long long>(w) * h * kMostEmptyDen >=
                       static_cast<long long>(room.w) * room.h * (kMostEmptyDen - kMostEmptyNum);
    if (!keeps_shape || !fills) return room;
    return {room.x + (room.w - w) / 2, room.y + (room.h - h) / 2, w, h};
}

void PictureScaler::Axis::build(int src_size, int dst_size) {
    if (src_size == src && dst_size == dst) return;
    src = src_size;
    dst = dst_size;
    first.resize(static_cast<std::size_t>(dst));
    last.resize(static_cast<std::size_t>(dst));
    weight.assign(static_cast<std::size_t>(dst), 0);
    const long long s = src, d = dst;
    // Enlarged, each shown pixel covers at most the border of two picture pixels: one that does
    // takes each by the share of it it covers, the rest show one picture pixel whole. That is
    // sharp-bilinear scaling at its finest (a whole-factor prescale, then linear across each
    // border over one shown pixel's width), and it keeps a line's summed brightness, its
    // width, the same wherever it lies; a whole factor blends nothing.
    blends = d > s && d % s != 0;
    for (long long i = 0; i < d; ++i) {
        if (d >= s) {
            // The shown pixel covers [i s, (i + 1) s) in 1/d of a picture pixel.
            const long long from = i * s, to = (i + 1) * s;
            first[i] = static_cast<int>(from / d);
            last[i] = static_cast<int>((to - 1) / d);
            if (last[i] != first[i])
                weight[i] = static_cast<int>(((to - last[i] * d) * 256 + s / 2) / s);
        } else {
            // Reduced: every picture pixel the shown one overlaps, so that each picture pixel
            // counts in at least one shown pixel.
            first[i] = static_cast<int>(i * s / d);
            last[i] = static_cast<int>(((i + 1) * s + d - 1) / d - 1);
        }
    }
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
        const int r0 = rows_.first[j], r1 = rows_.last[j], rw = rows_.weight[j];
        if (j > y0 && rows_.first[j - 1] == r0 && rows_.last[j - 1] == r1 &&
            rows_.weight[j - 1] == rw) {
            // The same picture rows as the shown row above: the same pixels.
            std::memcpy(out + x0, out - dst_pitch + x0, sizeof(std::uint32_t) * (x1 - x0));
            continue;
        }
        const std::uint32_t* row = src + static_cast<std::ptrdiff_t>(r0) * src_w;
        if (r1 > r0) {
            const std::uint32_t* more = src + static_cast<std::ptrdiff_t>(r1) * src_w;
            if (rows_.blends) {
                for (int c = c_lo; c <= c_hi; ++c) row_max_[c] = blend(row[c], more[c], rw);
            } else {
                std::copy(row + c_lo, row + c_hi + 1, row_max_.begin() + c_lo);
                for (int r = r0 + 1; r <= r1; ++r) {
                    more = src + static_cast<std::ptrdiff_t>(r) * src_w;
                    for (int c = c_lo; c <= c_hi; ++c) row_max_[c] = brighter(row_max_[c], more[c]);
                }
            }
            row = row_max_.data();
        }
        if (columns_.blends) {
            for (int i = x0; i < x1; ++i)
                out[i] = blend(row[columns_.first[i]], row[columns_.last[i]], columns_.weight[i]);
            continue;
        }
        for (int i = x0; i < x1; ++i) {
            const int c0 = columns_.first[i], c1 = columns_.last[i];
            std::uint32_t v = row[c0];
            for (int c = c0 + 1; c <= c1; ++c) v = brighter(v, row[c]);
            out[i] = v;
        }
    }
}

}  // namespace host
