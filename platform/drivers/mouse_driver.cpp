// The INT 33h mouse driver: a two-button mouse (reset, position and buttons, press and release
// information, motion counters) and the six-axis extension, which writes each event of the
// six-axis device into the program's 24-byte event record and marks it new.
//
// The hosts deliver every event on the program's thread, at its poll-points. A six-axis event may
// come from any thread (a device's reader may hand it on as it arrives), so one mutex keeps the
// driver's state whole between the events and the program's requests.
#include <mutex>
#include <optional>

#include "platform/devices.h"
#include "platform/host/host.h"
#include "platform/machine.h"

namespace {

struct Button {
    bool down = false;
    std::uint16_t presses = 0;   // since the last function 5 for this button
    std::uint16_t releases = 0;  // since the last function 6 for this button
    std::uint16_t press_x = 0, press_y = 0, release_x = 0, release_y = 0;
};

// The event record's fields, as byte offsets: twelve little-endian 16-bit words.
enum SixAxisField : std::size_t {
    kDflag = 0,
    kButtonState = 2,
    kButtonAccumulate = 4,
    kCondMask = 6,
    kRstatus = 8,
    kX = 10,
    kY = 12,
    kZ = 14,
    kRx = 16,
    kRy = 18,
    kRz = 20,
    kRzb = 22,
    kRecordBytes = 24
};

struct Driver {
    Button button[2];
    // Motion counters in mickeys, 16-bit and wrapping as the driver's registers do.
    std::uint16_t mickeys_x = 0, mickeys_y = 0;
    // The pointer position in the driver's virtual screen: 640 columns, and the rows of the
    // video mode (200 in text mode, whose 25 lines are 8 rows each).
    int rows = 200;
    int x = 320, y = 100;
    int vertical_remainder = 0;  // 16 vertical mickeys move 8 pixels: half a mickey kept over

    // Six-axis extension.
    bool sixaxis_on = false;         // the program enabled it (0100h or 0201h)
    std::uint8_t* record = nullptr;  // the program's event record, nullptr until given
    std::uint16_t event_mask = 0;    // BX of 0201h
    std::uint16_t accumulated = 0;   // buttons pressed since the extension was enabled
    bool interrupts_enabled = true;
    std::optional<pc::SixAxisEvent> held;  // arrived while interrupts were disabled
};

std::mutex driver_mutex;
Driver driver;

void put_word(std::uint8_t* record, std::size_t at, std::uint16_t v) {
    record[at] = static_cast<std::uint8_t>(v & 0xFF);
    record[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Writes one event into the program's record: all fields first, the new-event mark last.
void store_event(const pc::SixAxisEvent& e) {
    std::uint8_t* r = driver.record;
    if (!r) return;
    driver.accumulated |= e.buttons;
    put_word(r, kButtonState, e.buttons);
    put_word(r, kButtonAccumulate, driver.accumulated);
    put_word(r, kCondMask, driver.event_mask);
    put_word(r, kRstatus, 0);
    put_word(r, kX, static_cast<std::uint16_t>(e.x));
    put_word(r, kY, static_cast<std::uint16_t>(e.y));
    put_word(r, kZ, static_cast<std::uint16_t>(e.z));
    put_word(r, kRx, static_cast<std::uint16_t>(e.rx));
    put_word(r, kRy, static_cast<std::uint16_t>(e.ry));
    put_word(r, kRz, static_cast<std::uint16_t>(e.rz));
    put_word(r, kRzb, static_cast<std::uint16_t>(e.rz));
    put_word(r, kDflag, 1);
}

std::uint16_t status_bits() {
    return static_cast<std::uint16_t>((driver.button[0].down ? 1 : 0) |
                                      (driver.button[1].down ? 2 : 0));
}

void reset_locked() {
    // A reset forgets everything but what belongs to the hardware: the buttons held down now and
    // the processor's interrupt flag.
    const bool flag = driver.interrupts_enabled;
    const bool left = driver.button[0].down, right = driver.button[1].down;
    const int rows = driver.rows;
    driver = Driver{};
    driver.rows = rows;
    driver.y = rows / 2;  // the pointer in the middle of the screen
    driver.interrupts_enabled = flag;
    driver.button[0].down = left;
    driver.button[1].down = right;
}

// The record address ES:DX of a six-axis request; a pair that names no block of 24 bytes is
// ignored, so nothing is ever written outside the program's record.
void take_record(const REGPACK& r) {
    if (auto* p = static_cast<std::uint8_t*>(far_pointer(r.r_es, r.r_dx, kRecordBytes)))
        driver.record = p;
}

}  // namespace

namespace mouse_driver {

void interrupt(REGPACK& r) {
    bool newly_enabled = false;
    {
        std::lock_guard lock(driver_mutex);
        switch (r.r_ax) {
            case 0x0000:  // reset: driver installed, two buttons; counters and counts cleared
                reset_locked();
                r.r_ax = 0xFFFF;
                r.r_bx = 2;
                break;
            case 0x0003:  // position and button status
                r.r_bx = status_bits();
                r.r_cx = static_cast<std::uint16_t>(driver.x);
                r.r_dx = static_cast<std::uint16_t>(driver.y);
                break;
            case 0x0005:  // button press information for button BX; its press count is cleared
            case 0x0006:  // button release information, likewise
            {
                const bool presses = r.r_ax == 0x0005;
                const std::uint16_t which = r.r_bx;
                r.r_ax = status_bits();
                if (which > 1) {  // a button the mouse does not have: nothing counted
                    r.r_bx = r.r_cx = r.r_dx = 0;
                    break;
                }
                Button& b = driver.button[which];
                if (presses) {
                    r.r_bx = b.presses;
                    r.r_cx = b.press_x;
                    r.r_dx = b.press_y;
                    b.presses = 0;
                } else {
                    r.r_bx = b.releases;
                    r.r_cx = b.release_x;
                    r.r_dx = b.release_y;
                    b.releases = 0;
                }
                break;
            }
            case 0x000B:  // motion counters: mickeys since the last call, which are cleared
                r.r_cx = driver.mickeys_x;
                r.r_dx = driver.mickeys_y;
                driver.mickeys_x = driver.mickeys_y = 0;
                break;
            case 0x0100:  // six-axis extension: set up the device and give the event record
                take_record(r);
                newly_enabled = !driver.sixaxis_on;
                driver.sixaxis_on = true;
                r.r_ax = 0;
                break;
            case 0x0200:  // six-axis extension: event conditions (BX which, CX the setting)
                r.r_ax = 0;
                break;
            case 0x0201:  // six-axis extension: deliver events (BX the mask) into ES:DX
                take_record(r);
                driver.event_mask = r.r_bx;
                newly_enabled = !driver.sixaxis_on;
                driver.sixaxis_on = true;
                r.r_ax = 0;
                break;
            default: break;  // functions this driver does not have leave the registers as they were
        }
    }
    if (newly_enabled) host::sixaxis_enabled();
}

void set_interrupts_enabled(bool enabled) {
    std::lock_guard lock(driver_mutex);
    driver.interrupts_enabled = enabled;
    if (enabled && driver.held) {
        store_event(*driver.held);
        driver.held.reset();
    }
}

void reset() {
    std::lock_guard lock(driver_mutex);
    driver = Driver{};
}

void video_mode_set(int rows) {
    std::lock_guard lock(driver_mutex);
    driver.rows = rows;
    driver.x = 320;
    driver.y = rows / 2;
    driver.vertical_remainder = 0;
}

}  // namespace mouse_driver

namespace pc {

void mouse_motion(int dx_mickeys, int dy_mickeys) {
    std::lock_guard lock(driver_mutex);
    driver.mickeys_x =
        static_cast<std::uint16_t>(driver.mickeys_x + static_cast<std::uint16_t>(dx_mickeys));
    driver.mickeys_y =
        static_cast<std::uint16_t>(driver.mickeys_y + static_cast<std::uint16_t>(dy_mickeys));
    // Eight horizontal mickeys are eight pixels, sixteen vertical ones eight pixels.
    auto clamp = [](long v, int lo, int hi) {
        return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
    };
    driver.x = clamp(static_cast<long>(driver.x) + dx_mickeys, 0, 639);
    const long dy2 = static_cast<long>(dy_mickeys) + driver.vertical_remainder;
    driver.vertical_remainder = static_cast<int>(dy2 % 2);
    driver.y = clamp(static_cast<long>(driver.y) + dy2 / 2, 0, driver.rows - 1);
}

void mouse_button(MouseButton which, bool down) {
    std::lock_guard lock(driver_mutex);
    Button& b = driver.button[static_cast<int>(which)];
    if (b.down == down) return;  // no change, no press or release
    b.down = down;
    const auto x = static_cast<std::uint16_t>(driver.x), y = static_cast<std::uint16_t>(driver.y);
    if (down) {
        ++b.presses;
        b.press_x = x;
        b.press_y = y;
    } else {
        ++b.releases;
        b.release_x = x;
        b.release_y = y;
    }
}

void sixaxis_event(const SixAxisEvent& event) {
    std::lock_guard lock(driver_mutex);
    if (!driver.sixaxis_on || !driver.record) return;  // nobody asked for the device's events
    if (!driver.interrupts_enabled) {
        driver.held = event;  // the newest event waits for interrupts; older ones are overwritten
        return;
    }
    store_event(event);
}

}  // namespace pc
