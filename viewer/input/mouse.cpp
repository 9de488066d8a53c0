// The ordinary mouse through the mouse driver, and the direction word of an outcode.
#include "viewer/input/mouse.h"

#include "platform/api/dos.h"
#include "viewer/input/3dmouse.h"
#include "viewer/neuter/neuter.h"

std::int16_t Data[7];

MouseReadFunction GetMouseData[2] = {GetSMouseData, GetZMouseData};

MouseRegType TheMouse, LMouse, RMouse, MMouse;
MouseRegType LOutMouse, ROutMouse, NextMouse, CMouse;
std::int16_t LButStat, RButStat;
std::int16_t LOldStat, ROldStat;
std::int16_t LeftHeld, RightHeld;
std::int16_t Oldx, Oldy;

namespace {
std::uint16_t Reg(std::int16_t v) { return static_cast<std::uint16_t>(v); }
std::int16_t Field(std::uint16_t v) { return static_cast<std::int16_t>(v); }
}  // namespace

MouseRegType make_mouse_reg(std::int16_t a_mouse1, std::int16_t a_mouse2, std::int16_t a_mouse3,
                            std::int16_t a_mouse4, std::int16_t a_mouse5) {
    return MouseRegType{a_mouse1, a_mouse2, a_mouse3, a_mouse4, a_mouse5};
}

MouseRegType mouse_call(MouseRegType in_mouse_reg) {
    REGPACK regs{};
    regs.r_ax = Reg(in_mouse_reg.mouse1);
    regs.r_bx = Reg(in_mouse_reg.mouse2);
    regs.r_cx = Reg(in_mouse_reg.mouse3);
    regs.r_dx = Reg(in_mouse_reg.mouse4);
    regs.r_es = Reg(in_mouse_reg.mouse5);
    intr(0x33, &regs);
    return MouseRegType{Field(regs.r_ax), Field(regs.r_bx), Field(regs.r_cx), Field(regs.r_dx),
                        Field(regs.r_es)};
}

void SInitializeMouse() {
    TheMouse = make_mouse_reg(0, 0, 0, 0, 0);
    mouse_call(TheMouse);
}

void SInitMouseFunctions() {
    LMouse = make_mouse_reg(5, 0, 0, 0, 0);
    RMouse = make_mouse_reg(5, 1, 0, 0, 0);
    MMouse = make_mouse_reg(0x0B, 0, 0, 0, 0);
}

std::int16_t GetSMouseData(std::int16_t* Record) {
    LOldStat = LButStat;
    ROldStat = RButStat;
    for (int i = 0; i < 7; ++i) Record[i] = 0;

    LOutMouse = mouse_call(LMouse);
    ROutMouse = mouse_call(RMouse);
    LButStat = LOutMouse.mouse1 & 1;
    RButStat = ROutMouse.mouse1 & 2;

    // A press seen once is asked about again at once: a second press by then is a double click,
    // a button still down is being held, a button already up again was a single click.
    if (LButStat != LOldStat) {
        switch (LOutMouse.mouse2) {
            case 0:
                if (LButStat == 0 && LeftHeld == 1) LeftHeld = 0;
                break;
            case 1:
                NextMouse = mouse_call(LMouse);
                LButStat = NextMouse.mouse1 & 1;
                if (NextMouse.mouse2 != 0)
                    Record[6] = 4;
                else if (LButStat != 0)
                    LeftHeld = 1;
                else
                    Record[6] = 1;
                break;
            default: Record[6] = 4; break;
        }
    }
    if (RButStat != ROldStat) {
        switch (ROutMouse.mouse2) {
            case 0:
                if (RButStat == 0 && RightHeld == 1) RightHeld = 0;
                break;
            case 1:
                NextMouse = mouse_call(RMouse);
                RButStat = NextMouse.mouse1 & 2;
                if (NextMouse.mouse2 != 0)
                    Record[6] |= 2;
                else if (RButStat != 0)
                    RightHeld = 1;
                else
                    Record[6] |= 2;
                break;
            default: Record[6] |= 2; break;
        }
    }

    // The counts are compared with the previous read's counts, not with zero: the first read of
    // a mouse that stopped still reports (all axes 0), and steady motion reads as nothing new.
    Oldx = CMouse.mouse3;
    Oldy = CMouse.mouse4;
    CMouse = mouse_call(MMouse);
    const std::int16_t h = CMouse.mouse3;
    const std::int16_t v = CMouse.mouse4;
    if (h == Oldx && v == Oldy && Record[6] == 0) return 0;

    if (LeftHeld) {
        Record[3] = v;
        if (RightHeld)
            Record[5] = static_cast<std::int16_t>(-h);
        else
            Record[4] = h;
    } else {
        Record[0] = h;
        if (RightHeld)
            Record[2] = v;
        else
            Record[1] = v;
    }
    return Record[6] != 0 ? 2 : 1;
}

// The left image shows +x upward and +y rightward, the right image is turned half a turn: so the
// left image above the top or the right one below the bottom means too far in +x, the other two
// vertical bits too far in −x, and sideways only the left image decides. Any outcode at all stops
// the move toward the viewer; the move away is always allowed.
std::int16_t SetDirectionFlags(std::int16_t Code) {
    if (Code == 0) return TotallyFree;
    std::int16_t direction = TotallyFree & ~4;
    if (Code & (8 | 64))
        direction &= ~8;
    else if (Code & (4 | 128))
        direction &= ~1;
    if (Code & 2) direction &= ~2;
    if (Code & 1) direction &= ~16;
    return direction;
}
