// The six-degree-of-freedom device through the mouse driver's six-axis extension.
#include "viewer/input/3dmouse.h"

#include "platform/api/dos.h"
#include "viewer/input/mouse.h"

Manipulator_S Manip;
std::int16_t OldButtonState = 0;

void ZInitializeMouse() {
    const auto off = static_cast<std::int16_t>(FP_OFF(&Manip));
    const auto seg = static_cast<std::int16_t>(FP_SEG(&Manip));
    mouse_call(make_mouse_reg(0x0100, 0x001D, 0, off, seg));
    mouse_call(make_mouse_reg(0x0200, 0x0007, 0, 0, 0));
    mouse_call(make_mouse_reg(0x0200, 0x0007, 1, 0, 0));
    mouse_call(make_mouse_reg(0x0201, 0x0080, 0, off, seg));
    Manip.dflag = 0;
}

std::int16_t GetZMouseData(std::int16_t* Record) {
    // The mark is tested without protection: a test that misses an event being stored leaves it
    // for the next read.
    if (Manip.dflag == 0) return 0;
    // With interrupts off the driver cannot write between the copy and the clearing of the mark,
    // so no half-written event is taken and no event is marked taken without being copied.
    disable();
    Record[0] = Manip.x;
    Record[1] = Manip.y;
    Record[2] = Manip.z;
    Record[3] = Manip.mrx;
    Record[4] = Manip.mry;
    Record[5] = Manip.mrz;
    Record[6] = static_cast<std::int16_t>(Manip.button_state);
    Manip.dflag = 0;
    enable();

    if (Record[6] == OldButtonState) return 1;
    OldButtonState = Record[6];
    return Record[6] != 0 ? 2 : 0;
}
