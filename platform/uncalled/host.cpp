// The host's call that the emulated PC never makes: the clock's time, which a program of the
// emulated PC written for the tests prints.
#include "platform/host/host.h"

#include "platform/host/clock.h"

namespace host {

std::uint64_t now_ms() { return clock_now_ms(); }

}  // namespace host
