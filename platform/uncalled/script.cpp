// The host's script parsing that no run calls: a whole text at once, for the tests and the fuzz
// targets (a run reads its script as it comes, through read_script).
#include "platform/host/script.h"

#include <utility>

namespace host {

bool parse_script(std::string_view text, const std::string& file_name, Script& out,
                  std::string& error) {
    ScriptReader reader(file_name);
    if (!reader.feed(text) || !reader.finish()) {
        error = reader.error();
        return false;
    }
    out = std::move(reader.script());
    return true;
}

}  // namespace host
