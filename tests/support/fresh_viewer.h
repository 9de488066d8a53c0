// The viewer's globals put back before every test as a fresh start has them
// (tests/support/fresh_viewer.cpp, linked into the viewer's test program).
#pragma once

#include <string>
#include <vector>

// The names of the globals put back.
std::vector<std::string> KeptGlobalNames();
