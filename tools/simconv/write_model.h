// Writes a model file so that it appears complete or not at all.
#pragma once

#include <string>

#include "sim_model.h"

namespace simconv {

// The viewer fits a model's longest side to 12 units and refuses one whose largest extent is at
// most 1/2048 of that; its coordinates must lie strictly between -1024 and 1024.
constexpr double kLeastExtent = 12.0 / 2048.0;
constexpr double kCoordinateLimit = 1024.0;

// Refuses, with the reason in error and nothing written, a model the viewer would refuse as
// written (a coordinate that is not a number or rounds to the limit, too small an extent).
// Otherwise writes it through a temporary file beside path renamed into place (output_file.h):
// on any failure path is left as it was and the reason is in error.
[[nodiscard]] bool WriteModel(const SimModel& model, const std::string& path, std::string& error);

}  // namespace simconv
