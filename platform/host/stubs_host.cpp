// Temporary stand-ins for the host while it is being built; each goes away as the real one lands.
#include "platform/host/host.h"

namespace host {
void poll() {}
void idle_after_kbhit() {}
void delay_ms(unsigned) {}
void wait_for_key() {}
void screen_changed(bool) {}
void sixaxis_enabled() {}
void tone(unsigned) {}
void silence() {}
std::uint64_t now_ms() { return 0; }
}  // namespace host
