// 3dmouse: the six-degree-of-freedom hand controller, whose driver extends the mouse driver and
// writes each event of the device into one record of the program's memory.
// What the program never calls of these is defined apart, in viewer/uncalled/3dmouse.cpp.
#pragma once

#include <cstdint>

// The record the driver writes: 24 bytes, twelve 16-bit fields in this order.
struct Manipulator_S {
    std::uint16_t dflag;              // non-zero: an event the program has not taken yet
    std::uint16_t button_state;       // the device's buttons, one bit each
    std::uint16_t button_accumulate;  // the driver's own
    std::uint16_t cond_mask;          // the driver's own
    std::int16_t rstatus;             // the driver's own
    std::int16_t x, y, z;             // moves
    std::int16_t mrx, mry, mrz;       // turns
    std::int16_t mrzb;                // the driver's own
};
static_assert(sizeof(Manipulator_S) == 24);

// The one record; the driver keeps writing to the address it was given, so it never moves.
extern Manipulator_S Manip;
extern std::int16_t OldButtonState;  // the button word of the last event read

// Hands the driver the address of Manip and sets it up to fill it.
void ZInitializeMouse();
// Copies the newest event into Data: 0 when there is none (Data is left as it was) or when the
// buttons changed to none down, 1 for an event with the buttons as before, 2 when they changed
// and some button is down.
std::int16_t GetZMouseData(std::int16_t* Record);
// Resets the driver. Nothing in the viewer calls it.
void ZCloseMouse();
