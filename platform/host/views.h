// The ways the window can show a stereo pair: the screen exactly as drawn, or the two eyes'
// pictures turned back upright for free viewing, for red/cyan glasses, one eye alone, packed for
// 3D televisions and passive monitors, or alternating.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/picture_scale.h"

namespace host {

enum class View {
    screen,
    parallel,
    cross,
    anaglyph,
    left,
    right,
    sbs_half,
    over_under,
    over_under_half,
    rows,
    columns,
    checkerboard,
    wiggle
};
constexpr int kViewCount = 13;

// The wiggle view shows each eye's picture this long in turn: about seven changes a second.
constexpr int kWiggleFrameMs = 143;

[[nodiscard]] bool parse_view(const std::string& name, View& out);
[[nodiscard]] const char* view_name(View view);
// The view step places on from view, wrapping round (1: the next, -1: the one before).
[[nodiscard]] View step_view(View view, int step);

// How the anaglyph mixes the two eyes' colours for its glasses: the least-squares mix that keeps
// colours apart and limits ghosting (the default), the left eye's brightness behind its filter
// with the right eye's own colours behind the other (for red/cyan: the left eye's brightness in
// red with the right eye's own green and blue), both eyes' brightness alone, or each eye's
// strongest component alone (every bright colour white).
enum class Anaglyph { dubois, half_colour, grey, pure };
constexpr int kAnaglyphCount = 4;

[[nodiscard]] bool parse_anaglyph(const std::string& name, Anaglyph& out);
[[nodiscard]] const char* anaglyph_name(Anaglyph method);

// The anaglyph's glasses: the left eye's filter first.
enum class Glasses { red_cyan, green_magenta, amber_blue };
constexpr int kGlassesCount = 3;
[[nodiscard]] bool parse_glasses(const std::string& name, Glasses& out);
[[nodiscard]] const char* glasses_name(Glasses glasses);

// One anaglyph pixel from the colours (0x00RRGGBB) the left and the right eye see there.
[[nodiscard]] std::uint32_t anaglyph_pixel(Anaglyph method, Glasses glasses, std::uint32_t left,
                                           std::uint32_t right);

// One eye's part of the screen, in screen pixels: its viewport (edges included), its image
// centre, where points infinitely far away land, and its zero point, where it draws the point
// that the pair and anaglyph views show without parallax.
struct EyeLayout {
    int left = 0, top = 0, right = -1, bottom = -1;
    int centre_x = 0, centre_y = 0;
    int zero_x = 0, zero_y = 0;
    bool operator==(const EyeLayout&) const = default;
};

// How the program lays its pair out. On the screen the left eye's picture is turned a quarter
// turn (the line joining the eyes runs up the columns, bottom to top) and the right eye's a
// further half turn (top to bottom).
struct StereoLayout {
    EyeLayout left, right;
    double eye_separation = 0;  // the distance between the eyes in model units
    bool operator==(const StereoLayout&) const = default;
};

// A picture ready to show: 0x00RRGGBB pixels, row by row.
struct ViewPicture {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    // Shape on the display, width to height. Neither the screen's pixels nor those of the views
    // that turn the eyes' pictures upright are square: the screen is shown at 4:3, and the
    // upright views keep one picture column per screen row and one picture row per screen
    // column, so that a line one screen pixel wide stays one picture pixel wide; whoever shows
    // the picture gives each axis its own factor. The 3D television modes fill a 16:9 screen;
    // the interlaced views' pixels are the display's own, square.
    int aspect_w = 4, aspect_h = 3;
    // Pair views: the pair spacing, the distance in picture pixels between the two copies of a
    // point without parallax (the eyes' zero points, one row apart); 0 otherwise, so that a
    // front-end knows a pair by it.
    int pair_spacing = 0;
    // Interlaced views (rows, columns, checkerboard): every picture pixel belongs to one eye, so
    // the picture is shown only at one display pixel per picture pixel.
    bool interlaced = false;
    // A picture that changes by itself (wiggle): how many milliseconds until it does; 0 never.
    int changes_in_ms = 0;
    // The screen itself as the program drew it (the screen view, or no usable layout): a file of
    // it keeps its pixels as they are, where a file of any other view has square pixels.
    bool as_drawn = false;
};

// What the view is made with beyond the screen and its layout.
struct ViewOptions {
    // The eyes' pictures exchanged in every view but the screen (glasses worn the other way, a
    // television that takes the right eye first).
    bool swap_eyes = false;
    // The wiggle view's picture: 0 the left eye's, 1 the right eye's (after any swap), and how
    // many milliseconds it stays (ViewPicture::changes_in_ms; 0: for good, as in a file).
    int wiggle_frame = 0;
    int wiggle_ms_left = 0;
    // The room the picture is shown in, in display pixels (0: none given). The interlaced views
    // scale each eye's picture into it as the front-ends scale any picture (picture_scale.h)
    // before laying out the rows, columns or cells, so that each display row (column, cell)
    // stays one eye's; with no room given, to square pixels one display row a screen column.
    int fit_w = 0, fit_h = 0;
    Glasses glasses = Glasses::red_cyan;
    Anaglyph anaglyph = Anaglyph::dubois;
};

// Turns screen pictures into a view. The pixel map is built when the view, the layout, the
// screen size or the eyes' order changes, and for the interlaced views the room they are shown
// in; each frame after that only gathers pixels (and the interlaced views scale them).
class ViewMaker {
  public:
    // The screen in the chosen view. The screen view, and every view when no layout is known or
    // the layout leaves an eye no picture, give the screen itself. screen must hold
    // width * height pixels and stay valid while out is used.
    void make(View view, const StereoLayout* layout, const std::uint32_t* screen, int width,
              int height, ViewPicture& out, const ViewOptions& options = {});

  private:
    // How a picture pixel is made from its two map entries; interlaced: each eye's picture
    // scaled on its own, then one picture pixel taken from either.
    enum class Mix { one, anaglyph, brighter, alternate, interlaced };

    void build(View view, const StereoLayout& layout, int width, int height,
               const ViewOptions& options);

    bool built_ = false;
    View view_ = View::screen;
    bool swap_eyes_ = false;
    int fit_w_ = 0, fit_h_ = 0;
    Mix mix_ = Mix::one;
    int aspect_w_ = 0, aspect_h_ = 0;
    StereoLayout layout_{};
    int screen_w_ = 0, screen_h_ = 0;
    bool passes_screen_ = true;
    int width_ = 0, height_ = 0, pair_spacing_ = 0;
    // Per picture pixel, the screen pixel it shows (-1: black); the views that mix two screen
    // pixels (the anaglyph, the squeezed halves, wiggle's second picture, the interlaced views'
    // second eye) have a second map.
    std::vector<std::int32_t> first_, second_;
    std::vector<std::uint32_t> picture_;
    // The interlaced views: each eye's picture on the common frame, frame_w_ x frame_h_, and
    // scaled to the picture's size.
    int frame_w_ = 0, frame_h_ = 0;
    std::vector<std::uint32_t> eye_[2], scaled_[2];
    PictureScaler scaler_;
};

// A view's picture with square pixels, as a file of it shows it: the picture itself where its
// pixels are square, otherwise widened (or heightened) to its shape on the display by the
// front-ends' scaling (square_size, PictureScaler). out receives the pixels, w and h their size.
void square_pixels(const ViewPicture& picture, std::vector<std::uint32_t>& out, int& w, int& h);

// The layout the program told; null until it does.
void set_stereo_layout(const StereoLayout& layout);
[[nodiscard]] const StereoLayout* stereo_layout();

// The view the window shows now, and that --snapshot-view writes.
void select_view(View view);
[[nodiscard]] View current_view();

// Whether the eyes are swapped now (--swap-eyes, and the window's key).
void set_swap_eyes(bool swap);
[[nodiscard]] bool swap_eyes();

// The glasses the anaglyph is made for (--glasses).
void set_glasses(Glasses glasses);

// The options the views are made with now: the eyes, the glasses and the anaglyph's method, and
// the wiggle view's picture at the time now_ms and how long it stays.
[[nodiscard]] ViewOptions view_options_at(std::uint64_t now_ms);

// Whether the views may choose the program's start-up constants (--framing auto, the default)
// or keep the screen's own (as-drawn); and whether the view chosen now does: every view but the
// screen, which always shows exactly what the program draws.
void select_framing(bool on);
[[nodiscard]] bool view_frames();

// The anaglyph's mix of colours, for the window and --snapshot-view alike (view_options_at).
void select_anaglyph(Anaglyph method);

}  // namespace host
