// Writes a model file so that it appears complete or not at all.
#pragma once

#include <string>

#include "sim_model.h"

namespace simconv {

// Writes to a temporary file beside path and renames it into place; on any
// failure removes the temporary file, leaves path untouched and returns false
// with a message in error.
[[nodiscard]] bool WriteModel(const SimModel& model, const std::string& path, std::string& error);

}  // namespace simconv
