// mouse: the six-axis input record and the table of device reads, the register-set wrapper for
// the mouse driver, the ordinary two-button mouse, and the allowed-direction word of an outcode.
#pragma once

#include <cstdint>

#include "viewer/types.h"

// The six-axis input record every device read fills: [0]–[2] moves along x, y and z (z with its
// sign reversed: positive comes toward the viewer; 64 counts are one unit in x and y, 32 in z),
// [3]–[5] turns about x, y and z (200 counts a radian), [6] the button word.
extern std::int16_t Data[7];

// The device reads, indexed by Mouse: [0] the ordinary mouse, [1] the six-axis device. Each
// returns 0 when nothing is new, 1 for new axis values, 2 for a button event.
using MouseReadFunction = std::int16_t (*)(std::int16_t* Data);
extern MouseReadFunction GetMouseData[2];

// One mouse driver request: AX, BX, CX, DX, ES.
struct MouseRegType {
    std::int16_t mouse1;
    std::int16_t mouse2;
    std::int16_t mouse3;
    std::int16_t mouse4;
    std::int16_t mouse5;
};

[[nodiscard]] MouseRegType make_mouse_reg(std::int16_t a_mouse1, std::int16_t a_mouse2,
                                          std::int16_t a_mouse3, std::int16_t a_mouse4,
                                          std::int16_t a_mouse5);
// Issues the request through interrupt 33h and returns the five registers after it.
MouseRegType mouse_call(MouseRegType in_mouse_reg);

// The ordinary mouse's requests, their results and the button and motion state between reads.
extern MouseRegType TheMouse;  // reset
extern MouseRegType LMouse;    // left button press information
extern MouseRegType RMouse;    // right button press information
extern MouseRegType MMouse;    // motion counters
extern MouseRegType LOutMouse, ROutMouse, NextMouse, CMouse;
extern std::int16_t LButStat, RButStat;   // at the last read: left 0 or 1, right 0 or 2
extern std::int16_t LOldStat, ROldStat;   // at the read before
extern std::int16_t LeftHeld, RightHeld;  // 1 while the button counts as held down
extern std::int16_t Oldx, Oldy;           // the motion counts the previous read returned

// Resets the mouse driver.
void SInitializeMouse();
// Prepares the three requests every read makes.
void SInitMouseFunctions();
// One read of the ordinary mouse into Data. With no button held the mouse moves the object in x
// and y; holding the right button moves it in z instead of y; holding the left one turns it
// (vertical motion about x, horizontal about y); holding both turns it about z with horizontal
// motion. A button found pressed at a read counts as held if it is still down when asked again at
// once; two presses counted by then give button word 4 (left) or add 2 (right), and a press
// already released by then gives 1 (left) or adds 2 (right).
std::int16_t GetSMouseData(std::int16_t* Record);

// The directions a move may still take, from a test point's outcode (bits 1 −x, 2 −y, 4 toward
// the viewer, 8 +x, 16 +y, 32 away from the viewer).
[[nodiscard]] std::int16_t SetDirectionFlags(std::int16_t Code);
