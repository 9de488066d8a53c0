// The emulated PC as a whole: back to its power-on state.
#include "platform/machine.h"

#include "platform/devices.h"
#include "platform/video/adapter.h"

namespace pc {

void reset() {
    adapter::reset_planar();
    adapter::reset_linear();
    adapter::reset_screen();
    graphics_library::reset();
    mouse_driver::reset();
    keyboard::reset();
    heap::reset();
    far_memory::reset();
}

}  // namespace pc
