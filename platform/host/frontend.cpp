// The host's side of the front-end boundary: the table of calls every front-end is given.
#include "platform/host/frontend.h"

#include <array>
#include <vector>

#include "platform/host/clock.h"
#include "platform/host/session.h"
#include "platform/host/view_encoding.h"
#include "platform/host/view_pictures.h"

namespace host {
namespace {

int g_fit_w = 0, g_fit_h = 0;

void fit_view(int width, int height) {
    g_fit_w = width;
    g_fit_h = height;
}

bool view_picture(ViewPicture& out) {
    // Room for the largest screen (640x480), and the view's pixel maps, kept from frame to frame.
    static std::array<std::uint32_t, 640 * 480> screen;
    static ViewMaker views;
    int width = 0, height = 0;
    if (!pc::shown_rgb32(screen.data(), width, height) || width <= 0 || height <= 0) return false;
    // The wiggle view changes its picture by the real clock, in a window as on a page.
    ViewOptions options = view_options_at(real_ms());
    options.fit_w = g_fit_w;
    options.fit_h = g_fit_h;
    views.make(current_view(), stereo_layout(), screen.data(), width, height, out, options);
    return true;
}

bool encode_view(PictureFormat format, View view, std::vector<std::uint8_t>& bytes,
                 std::string& error) {
    std::vector<std::uint32_t> screen(640 * 480);
    int width = 0, height = 0;
    if (!pc::shown_rgb32(screen.data(), width, height) || width <= 0 || height <= 0) {
        error = "nothing is shown";
        return false;
    }
    return encode_view_picture(format, screen.data(), width, height, view, stereo_layout(),
                               view_options_at(real_ms()), bytes, error);
}

bool save_picture(std::string& saved, std::string& error) {
    return save_view_picture(program_name(), saved, error);
}

constexpr HostCalls kHostCalls = {
    .screen_mode = pc::screen_mode,
    .screen_generation = pc::screen_generation,
    .view_picture = view_picture,
    .mouse_motion = pc::mouse_motion,
    .mouse_button = pc::mouse_button,
    .key_press = pc::key_press,
    .stereo_layout = stereo_layout,
    .current_view = current_view,
    .select_view = select_view,
    .view_name = view_name,
    .step_view = step_view,
    .swap_eyes = swap_eyes,
    .set_swap_eyes = set_swap_eyes,
    .save_view_picture = save_picture,
    .encode_view = encode_view,
    .fit_view = fit_view,
    .pair_zoom = remembered_pair_zoom,
    .window_chosen = window_chosen,
};

}  // namespace

const HostCalls& host_calls() { return kHostCalls; }

}  // namespace host
