// The written index quicksort on plain lists, straight from the template: the reference orders
// that the faster roads of the edge and face sorts must give.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/names/names.h"
#include "viewer/names/qsort.h"

// Face indices by CompareFace.
struct WrittenFaces {
    using Value = std::int16_t;
    std::vector<std::int16_t>& v;
    Value get(int k) const { return v[k - 1]; }
    void set(int k, Value x) { v[k - 1] = x; }
    bool follows(Value x, Value y) const { return CompareFace(x, y) > 0; }
    bool precedes(Value x, Value y) const { return CompareFace(x, y) < 0; }
};
