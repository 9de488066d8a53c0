// The ways the window can show a stereo pair: the screen exactly as drawn, or the two eyes'
// pictures turned back upright for free viewing, for red/cyan glasses, or one eye alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class View { screen, parallel, cross, anaglyph, left, right };
constexpr int kViewCount = 6;

[[nodiscard]] bool parse_view(const std::string& name, View& out);
[[nodiscard]] const char* view_name(View view);
// Every view's name in order, as a message lists them: "screen, parallel, ... left or right".
[[nodiscard]] std::string listed_view_names();
// The view step places on from view, wrapping round (1: the next, -1: the one before).
[[nodiscard]] View step_view(View view, int step);

// How the anaglyph mixes the two eyes' colours for red/cyan glasses: the least-squares mix that
// keeps colours apart and limits ghosting (the default), the left eye's brightness in red with
// the right eye's own green and blue, both eyes' brightness alone, or each eye's strongest
// component alone (every bright colour white).
enum class Anaglyph { dubois, half_colour, grey, pure };
constexpr int kAnaglyphCount = 4;

[[nodiscard]] bool parse_anaglyph(const std::string& name, Anaglyph& out);
[[nodiscard]] const char* anaglyph_name(Anaglyph method);
// One anaglyph pixel from the colours (0x00RRGGBB) the left and the right eye see there.
[[nodiscard]] std::uint32_t anaglyph_pixel(Anaglyph method, std::uint32_t left,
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
    // Shape on the display, width to height: 4:3 for the screen, whose pixels are not square;
    // width to height for the other views, whose pixels are.
    int aspect_w = 4, aspect_h = 3;
    // Pair views: the pair spacing, the distance in picture pixels between the two copies of a
    // point without parallax (the eyes' zero points, one row apart); 0 otherwise.
    int pair_spacing = 0;
};

// Turns screen pictures into a view. The pixel map is built when the view, the layout or the
// screen size changes; each frame after that only gathers pixels.
class ViewMaker {
  public:
    // The screen in the chosen view. The screen view, and every view when no layout is known or
    // the layout leaves an eye no picture, give the screen itself. screen must hold
    // width * height pixels and stay valid while out is used.
    void make(View view, const StereoLayout* layout, const std::uint32_t* screen, int width,
              int height, ViewPicture& out);

  private:
    void build(View view, const StereoLayout& layout, int width, int height);

    bool built_ = false;
    View view_ = View::screen;
    StereoLayout layout_{};
    int screen_w_ = 0, screen_h_ = 0;
    bool passes_screen_ = true;
    int width_ = 0, height_ = 0, pair_spacing_ = 0;
    // Per picture pixel, the screen pixel it shows (-1: black); the anaglyph has a second map
    // for the right eye.
    std::vector<std::int32_t> first_, second_;
    std::vector<std::uint32_t> picture_;
};

// The layout the program told; null until it does.
void set_stereo_layout(const StereoLayout& layout);
[[nodiscard]] const StereoLayout* stereo_layout();

// The view the window shows now, and that --snapshot-view writes.
void select_view(View view);
[[nodiscard]] View current_view();

// Whether the views may choose the program's start-up constants (--framing auto, the default)
// or keep the screen's own (as-drawn); and whether the view chosen now does: every view but the
// screen, which always shows exactly what the program draws.
void select_framing(bool on);
[[nodiscard]] bool view_frames();

// The anaglyph's mix of colours, for the window and --snapshot-view alike.
void select_anaglyph(Anaglyph method);
[[nodiscard]] Anaglyph current_anaglyph();

}  // namespace host
