/*
 * Divides a fixed number of bytes among points, edges and faces in proportion to their counts,
 * then compares the counts with the capacities that result. RoomFor does the sums; WithinRoom
 * gives a plain yes or no on them, and ModelFits adds the least a model needs and a message. The
 * capacities depend on the proportions, so they must be worked out anew whenever a count changes.
 */
#include "store_budget.h"

namespace simconv {

StoreRoom RoomFor(long points, long edges, long faces) {
    StoreRoom room;
    // Counts out of range get a room of zero. Past this test the sum of three 16-bit counts fits
    // the 32-bit total.
    if (points < 0 || edges < 0 || faces < 0 || points > kMaxCount || edges > kMaxCount ||
        faces > kMaxCount)
        return room;
    const auto total = static_cast<int32_t>(points + edges + faces);
    // Without any items there are no proportions to share by.
    if (total == 0) return room;
    const long counts[3] = {points, edges, faces};
    for (int i = 0; i < 3; ++i) room.shares[i] = ShareOf(static_cast<int32_t>(counts[i]), total);
    // The bytes of one unit, which holds each kind's share of records: shares of 5, 10 and 5 cost
    // 5 point, 10 edge and 5 face records. The division below rounds down, so a last part of a
    // unit is left unused.
    const uint32_t unit = PointDataSize * static_cast<uint32_t>(room.shares[0]) +
                          EdgeDataSize * static_cast<uint32_t>(room.shares[1]) +
                          FaceDataSize * static_cast<uint32_t>(room.shares[2]);
    const auto units = static_cast<uint32_t>((FarHeapAtStart - CoreReserve) / unit);
    room.points = HeldCapacity(units, static_cast<int32_t>(room.shares[0]));
    room.edges = HeldCapacity(units, static_cast<int32_t>(room.shares[1]));
    room.faces = HeldCapacity(units, static_cast<int32_t>(room.shares[2]));
    return room;
}

bool WithinRoom(long points, long edges, long faces) {
    if (points > kMaxCount || edges > kMaxCount || faces > kMaxCount) return false;
    const StoreRoom room = RoomFor(points, edges, faces);
    // Three zero counts pass here, as zero is within a room of zero.
    return points <= room.points && edges <= room.edges && (faces == 0 || faces <= room.faces);
}

bool ModelFits(long points, long edges, long faces, std::string& reason) {
    const std::string counts = std::to_string(points) + " points, " + std::to_string(edges) +
                               " edges, " + std::to_string(faces) + " faces";
    // Tested before RoomFor, which would answer such counts with zero room and so hide the real
    // limit from the message.
    if (points > kMaxCount || edges > kMaxCount || faces > kMaxCount) {
        reason = counts + ": the viewer holds at most " + std::to_string(kMaxCount) + " of each";
        return false;
    }
    if (points < 1 || edges < 1) {
        reason = counts + ": the viewer needs at least one point and one edge";
        return false;
    }
    const StoreRoom room = RoomFor(points, edges, faces);
    if (room.points >= points && room.edges >= edges && (faces == 0 || room.faces >= faces))
        return true;
    reason = counts + ": for a model of these proportions the viewer's store has room for " +
             std::to_string(room.points) + " points, " + std::to_string(room.edges) + " edges, " +
             std::to_string(room.faces) + " faces (shares " + std::to_string(room.shares[0]) + "/" +
             std::to_string(room.shares[1]) + "/" + std::to_string(room.shares[2]) + " of 20 of " +
             std::to_string(FarHeapAtStart - CoreReserve) + " bytes)";
    return false;
}

}  // namespace simconv
