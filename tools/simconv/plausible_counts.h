// Refuses a mesh file whose header promises more vertices or faces than the file could hold, before
// the importer reserves memory for them.
#pragma once

#include <string>

namespace simconv {

// OFF files ("OFF" line, then "vertices faces edges") and PLY files ("element vertex N",
// "element face N") are checked; other formats pass. False with a reason when a count is larger
// than the file's size in bytes (every vertex and face takes at least one byte) or does not fit
// in a number at all. A file whose start (its first 64 KiB) is nothing but zero bytes is no mesh
// of any format and is refused too.
[[nodiscard]] bool PlausibleCounts(const std::string& path, std::string& error);

}  // namespace simconv
