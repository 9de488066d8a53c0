// Whether the viewer's model store has room for a model: the same sums the
// viewer makes at start-up from the three counts at the head of the file, on
// the budget they share (platform/api/store_budget.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/api/store_budget.h"

namespace simconv {

constexpr long kMaxCount = MostOfAKind;  // the store's counts and names are 16-bit
constexpr int kMaxCorners = 6;           // a face record holds at most six corners

struct StoreRoom {
    long shares[3] = {0, 0, 0};  // points, edges, faces, in twentieths
    long points = 0, edges = 0, faces = 0;
};

// The capacities the viewer's store gets for a model with these counts.
[[nodiscard]] StoreRoom RoomFor(long points, long edges, long faces);

// True when no count passes what the store would have room for; unlike
// ModelFits, a model too small to load (no edges) passes.
[[nodiscard]] bool WithinRoom(long points, long edges, long faces);

// True when the viewer can load the model; otherwise why not, with the
// counts and the limits, in reason.
[[nodiscard]] bool ModelFits(long points, long edges, long faces, std::string& reason);

}  // namespace simconv
