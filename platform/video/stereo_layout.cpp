// The program's stereo layout, handed on to the host's views, and what the views ask of it.
#include "platform/api/stereo.h"
#include "platform/host/views.h"

void set_stereo_layout(const StereoEye& left_eye, const StereoEye& right_eye,
                       double eye_separation) {
    auto eye = [](const StereoEye& e) {
        return host::EyeLayout{e.left,     e.top,      e.right,  e.bottom,
                               e.centre_x, e.centre_y, e.zero_x, e.zero_y};
    };
    host::set_stereo_layout(host::StereoLayout{eye(left_eye), eye(right_eye), eye_separation});
}

StereoWishes stereo_wishes() {
    const bool frames = host::view_frames();
    return StereoWishes{host::current_view() != host::View::screen, frames, frames};
}
