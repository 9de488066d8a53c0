// The whole conversion: read, join, simplify if asked, clean, build, check, write.
#pragma once

#include <string>

namespace simconv {

struct Options {
    std::string input, output;
    long max_points = 0;           // 0: no limit asked for
    bool simplify_to_fit = false;  // simplify just enough for the viewer's store
    int colour = 15;               // for faces and lines the file gives no colour
    double size = 12.0;            // largest extent of the written model
    char up = 'y';                 // the file's up axis: x, y or z
    bool shade = false;            // shade uncoloured faces by the way they face
};

struct Report {
    long source_points = 0, points = 0, edges = 0, faces = 0;
    int points_joined = 0, faces_dropped = 0, faces_split = 0, points_unused = 0;
    int points_not_finite = 0;  // left out with their faces and lines
    bool simplified = false;
};

// Returns false with the reason in error; nothing is written then.
[[nodiscard]] bool Convert(const Options& options, Report& report, std::string& error);

// One line saying what was written.
[[nodiscard]] std::string Summary(const Options& options, const Report& report);

}  // namespace simconv
