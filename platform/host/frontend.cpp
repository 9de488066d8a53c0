// The host's side of the front-end boundary: the table of calls every front-end is given.
#include "platform/host/frontend.h"

#include <array>

#include "platform/host/session.h"

namespace host {
namespace {

bool view_picture(ViewPicture& out) {
    // Room for the largest screen (640x480), and the view's pixel maps, kept from frame to frame.
    static std::array<std::uint32_t, 640 * 480> screen;
    static ViewMaker views;
    int width = 0, height = 0;
    if (!pc::shown_rgb32(screen.data(), width, height) || width <= 0 || height <= 0) return false;
    views.make(current_view(), stereo_layout(), screen.data(), width, height, out);
    return true;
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
    .pair_zoom = remembered_pair_zoom,
    .window_chosen = window_chosen,
};

}  // namespace

const HostCalls& host_calls() { return kHostCalls; }

}  // namespace host
