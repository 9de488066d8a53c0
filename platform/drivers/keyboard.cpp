// The keyboard buffer: keys the host delivers wait here until the program reads them.
#include <deque>
#include <mutex>

#include "platform/devices.h"
#include "platform/machine.h"

namespace {

// The buffer has no fixed length: a script's keys are never lost, and the final key of a
// headless run always arrives.
std::mutex buffer_mutex;
std::deque<int> keys;

}  // namespace

namespace keyboard {

bool waiting() {
    std::lock_guard lock(buffer_mutex);
    return !keys.empty();
}

int take() {
    std::lock_guard lock(buffer_mutex);
    const int ch = keys.front();
    keys.pop_front();
    return ch;
}

void reset() {
    std::lock_guard lock(buffer_mutex);
    keys.clear();
}

}  // namespace keyboard

namespace pc {

void key_press(int ch) {
    std::lock_guard lock(buffer_mutex);
    keys.push_back(ch & 0xFF);  // a character code; an extended key comes as 0, then its scan code
}

bool key_waiting() { return keyboard::waiting(); }

void clear_keys() { keyboard::reset(); }

}  // namespace pc
