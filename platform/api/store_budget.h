// The model store's memory budget, in one place for the three that follow it: the viewer's store
// sizes its lists by it (viewer/names/store.cpp, from the counts start-up shares out in
// viewer/neuter/startup.cpp), the far heap of this PC is as large as it needs
// (platform/dos/heap.cpp), and simconv checks with it that a model will fit
// (tools/simconv/store_budget.cpp).
//
// Start-up turns the model's three counts into weights, each count's share of their sum in
// twentieths; the store takes the free heap less a reserve, divides it into units of one weight's
// worth of points, edges and faces, and gives each kind units × its weight entries.
#pragma once

#include <cstdint>

// Bytes one point, edge and face cost over all the lists of its kind.
constexpr std::uint32_t PointDataSize = 26;  // QPList, IList, NList, NameTooClose, two pixels
constexpr std::uint32_t EdgeDataSize = 12;   // SEdgeList, EdgeList
constexpr std::uint32_t FaceDataSize = 58;   // SFaceList, FaceList, NormList, FaceBoundList

constexpr std::uint32_t CoreReserve = 30000;  // bytes of the free heap the lists leave alone
constexpr std::int32_t RatioScale = 20;       // the weights are shares in twentieths
constexpr std::int32_t MostOfAKind = 32767;   // names and indices are 16-bit

// The free far heap when a program starts: the least with which every model whose three counts
// each lie within 0 … 32767 (at least one point and one edge) gets room for all it holds. The
// model that needs most is 32767 points, 7281 edges and 32767 faces (or faces and points a few
// fewer): its edges come to a share of just under 2, so weight 1 against 9 for points and faces,
// 768 bytes a unit, and its 7281 edges need 7281 units, 5 591 808 bytes past the reserve.
// tests/viewer/names/store_budget_test.cpp walks every mix of counts to show that none needs more.
constexpr unsigned long FarHeapAtStart = 5621808;

// A count's weight: its share of Total in twentieths, rounded down (the product in 32 bits, as
// the program always formed it), but at least 1 for a count above 0, so that no kind the model
// has goes without room. Total must not be 0.
[[nodiscard]] constexpr std::int32_t ShareOf(std::int32_t Count, std::int32_t Total) {
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(Count) *
                                                   static_cast<std::uint32_t>(RatioScale));
    // Widened so that no pair of 32-bit values can make the division trap.
    const auto share = static_cast<std::int32_t>(static_cast<std::int64_t>(product) / Total);
    return Count > 0 && share < 1 ? 1 : share;
}

// A kind's capacity from the number of units and its weight: units × weight, held at 32767
// where the product is larger (its low 16 bits alone would be a wrong or negative capacity); 0
// for a weight of 0 or less.
[[nodiscard]] constexpr std::int16_t HeldCapacity(std::uint32_t Units, std::int32_t Weight) {
    if (Weight <= 0) return 0;
    const std::uint64_t product = std::uint64_t{Units} * static_cast<std::uint32_t>(Weight);
    return static_cast<std::int16_t>(product > MostOfAKind ? MostOfAKind : product);
}
