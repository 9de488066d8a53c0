// A model as the viewer's text model file holds it.
#pragma once

#include <array>
#include <vector>

namespace simconv {

struct SimEdge {
    int a = 0, b = 0, colour = 15;
};

struct SimFace {
    std::vector<int> corners;  // 3..6 point numbers
    int colour = 15;
};

struct SimModel {
    std::vector<std::array<double, 3>> points;
    std::vector<SimEdge> edges;
    std::vector<SimFace> faces;
};

}  // namespace simconv
