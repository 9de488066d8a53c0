// The page's picture scaling: the window's own rule (picture_scale.cpp), built on its own for the
// page, which scales every picture it shows with it: the picture as the canvas holds it goes in,
// the pixels to put into the canvas come out. A module apart from the programs, so the page can
// scale whether or not a run is going, and while a run waits.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/host/picture_scale.h"

namespace {

host::PictureScaler g_scaler;
std::vector<std::uint32_t> g_picture;
std::vector<std::uint32_t> g_shown;
int g_picture_w = 0, g_picture_h = 0;

}  // namespace

// Each is exported by name (CMakeLists.txt).
extern "C" {

// Room for a width x height picture, four bytes a pixel as the canvas holds them (red first in
// memory); the page copies the picture there before it asks for a size.
std::uint32_t* scaler_picture(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    g_picture_w = width;
    g_picture_h = height;
    g_picture.resize(static_cast<std::size_t>(width) * height);
    return g_picture.data();
}

// The largest rectangle of the shape aspect_w:aspect_h centred in a room of width x height, as
// the window finds the room for a picture: its four numbers.
std::int32_t* scaler_shape(int aspect_w, int aspect_h, int width, int height) {
    static std::array<std::int32_t, 4> shape;
    const host::PixelRect r = host::shape_rect(aspect_w, aspect_h, {0, 0, width, height});
    shape = {r.x, r.y, r.w, r.h};
    return shape.data();
}

// Where a pair, the picture with its copies of a point spacing pixels apart, is shown within
// x, y, width, height so that they lie at most most pixels apart: the window's rule, as four
// numbers and a fifth, 1 where the pair was made smaller.
std::int32_t* scaler_limit_pair(int x, int y, int width, int height, int spacing, double most) {
    static std::array<std::int32_t, 5> place;
    bool limited = false;
    const host::PixelRect r =
        host::limit_pair({x, y, width, height}, g_picture_w, spacing, most, limited);
    place = {r.x, r.y, r.w, r.h, limited ? 1 : 0};
    return place.data();
}

// Where the picture is shown within the room x, y, width, height (the largest rectangle of its
// shape, or a pair's limited size): the window's crisp rectangle, as its four numbers.
std::int32_t* scaler_place(int x, int y, int width, int height) {
    static std::array<std::int32_t, 4> place;
    const host::PixelRect r = host::crisp_rect(g_picture_w, g_picture_h, {x, y, width, height});
    place = {r.x, r.y, r.w, r.h};
    return place.data();
}

// The size at which the picture, of the shape aspect_w:aspect_h, has square pixels, as a file of
// the view is written: its two numbers.
std::int32_t* scaler_square(int aspect_w, int aspect_h) {
    static std::array<std::int32_t, 2> size;
    host::square_size(g_picture_w, g_picture_h, aspect_w, aspect_h, size[0], size[1]);
    return size.data();
}

// The picture scaled to width x height, four bytes a pixel as the canvas takes them, opaque.
// Brightest of each block works on each byte alone, so the canvas's order of the colours
// serves as well as any.
std::uint32_t* scaler_scale(int width, int height) {
    if (width <= 0 || height <= 0 || g_picture.empty()) return nullptr;
    g_shown.resize(static_cast<std::size_t>(width) * height);
    g_scaler.scale(g_picture.data(), g_picture_w, g_picture_h, width, height,
                   host::PixelRect{0, 0, width, height}, g_shown.data(), width);
    for (std::uint32_t& p : g_shown) p |= 0xFF000000u;
    return g_shown.data();
}
}
