// 3dmouse's routine that nothing in the program calls: the driver's reset.
#include "viewer/input/3dmouse.h"

#include "viewer/input/mouse.h"

void ZCloseMouse() { mouse_call(make_mouse_reg(0, 0, 0, 0, 0)); }
