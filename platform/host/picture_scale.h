// Scaling a view's picture to the size it is shown at, crisp and without losing a lit pixel:
// enlarged by a whole factor, each picture pixel becomes a block of one size; enlarged by any
// other factor, sharp-bilinear (each pixel made a block of the whole factor below, then the
// blocks scaled linearly, so that only their borders blend and a line keeps one width);
// reduced, each shown pixel takes the brightest of the block it covers, channel by channel, so
// that a single point or a line one pixel thin stays at full brightness at any size. No display
// library: every host front-end can use it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace host {

// A rectangle of pixels: columns x .. x + w - 1, rows y .. y + h - 1.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The largest rectangle of the shape aspect_w:aspect_h (on the display) within room, centred.
[[nodiscard]] PixelRect shape_rect(int aspect_w, int aspect_h, const PixelRect& room);

// The size at which a w x h picture of the shape aspect_w:aspect_h on the display has square
// pixels: the same along the axis whose pixels are the shorter, so that none is reduced away,
// the other widened (heightened) to the shape, to the nearest pixel.
void square_size(int w, int h, int aspect_w, int aspect_h, int& square_w, int& square_h);

// Where a src_w x src_h picture is shown within room, the largest rectangle of its shape on the
// display: enlarged by a whole factor on each axis (the same one for a picture whose pixels are
// square, whose shape room then has; the screen's tall pixels take each axis its own, as long
// as its shape stays within 1/32 of room's), centred, the rest of room a border; or room itself
// where such blocks would leave more than a quarter of it empty, or where the picture is
// reduced.
[[nodiscard]] PixelRect crisp_rect(int src_w, int src_h, const PixelRect& room);

// Where a pair, a picture_w pixels wide picture whose two copies of a point without parallax lie
// spacing picture pixels apart, is shown within dest so that the copies lie at most most shown
// pixels apart: dest made smaller about its centre (limited), or dest itself where they already
// do or the picture is no pair (spacing 0). Inline, since only the window and the page's scaler
// ask, which are built apart from the programs.
[[nodiscard]] inline PixelRect limit_pair(const PixelRect& dest, int picture_w, int spacing,
                                          double most, bool& limited) {
    limited = false;
    if (spacing <= 0 || picture_w <= 0) return dest;
    const double shown = static_cast<double>(spacing) * dest.w / picture_w;
    if (shown <= most) return dest;
    limited = true;
    const int w = std::max(1, static_cast<int>(dest.w * most / shown)),
              h = std::max(1, static_cast<int>(dest.h * most / shown));
    return {dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
}

class PictureScaler {
  public:
    // Scales the src_w x src_h picture src (0x00RRGGBB, row by row) to dst_w x dst_h, writing
    // the shown pixels of rect (in shown pixels) into dst, whose rows are dst_pitch pixels
    // apart and whose pixel (0, 0) is shown pixel (0, 0).
    void scale(const std::uint32_t* src, int src_w, int src_h, int dst_w, int dst_h,
               const PixelRect& rect, std::uint32_t* dst, int dst_pitch);

    // The shown pixels that show any of the picture pixels in rect (in picture pixels), for
    // the size of the last scale (window/picture_parts.cpp: only the window asks).
    PixelRect shown_part(const PixelRect& rect) const;

  private:
    // Per shown column (row), the first and last picture column (row) it shows: reduced, the
    // brightest of them; enlarged by a whole factor, the one; enlarged by another factor, the
    // two it blends, the second by weight / 256.
    struct Axis {
        int src = 0, dst = 0;
        bool blends = false;
        std::vector<int> first, last, weight;
        void build(int src_size, int dst_size);
        // The first and last shown pixel that show picture pixels lo .. hi.
        void shown(int lo, int hi, int& first_shown, int& last_shown) const;
    };
    Axis columns_, rows_;
    std::vector<std::uint32_t> row_max_;
};

}  // namespace host
