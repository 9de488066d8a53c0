// The graphics library's calls that neither program makes: the error code, a pixel read back
// and the fill style. Called or not, they answer as the rest of the library does.
#include "platform/api/graphics.h"

#include "platform/devices.h"
#include "platform/video/graphics_state.h"

using namespace graphics_library;

int graphresult() {
    poll_point();
    const int r = g.result;
    g.result = grOk;
    return r;
}

unsigned getpixel(int x, int y) {
    if (!drawing() || !on_screen(x, y)) return 0;
    return pixel_at(x, y);
}

void setfillstyle(int pattern, int color) {
    poll_point();
    g.fill_pattern = pattern;
    g.fill_colour = color;
}
