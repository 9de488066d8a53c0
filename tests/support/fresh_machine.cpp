// Every test starts on a machine just switched on, as it would in a process of its own: the
// PC (video memory and registers, drivers, keyboard, far heap) is put back to power-on before
// each one, so a whole test program runs as its tests do one at a time.
#include <gtest/gtest.h>

#include "platform/machine.h"

namespace {

class FreshMachine : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { pc::reset(); }
};

// Registered before main runs, so the first test already starts on it.
const bool kRegistered =
    (testing::UnitTest::GetInstance()->listeners().Append(new FreshMachine), true);

}  // namespace
