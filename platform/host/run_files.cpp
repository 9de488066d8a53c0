// The check of a run's outputs against its inputs; see run_files.h.
#include "platform/host/run_files.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "platform/host/output_file.h"

namespace host {
namespace {

struct Input {
    std::string name;                // as given, for messages
    std::filesystem::path absolute;  // the name made absolute, links left as they are
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
};

std::vector<Input> g_inputs;
std::vector<RunOutput> g_outputs;  // as last checked

// A link to nothing yet (a model linked to a frame still to be written) is followed to the name
// it will be. The name is made absolute first: of a relative name none of whose parts exists,
// the library's weakly_canonical keeps it relative, and it would then match no folder. A
// trailing slash is dropped, so that a folder given as "rec/" is the folder "rec".
std::filesystem::path absolute_name(const std::string& path) {
    namespace fs = std::filesystem;
    std::string target;
    if (!follow_links(path, target)) target = path;
    std::error_code ec;
    const fs::path whole = fs::absolute(target, ec);
    fs::path name = fs::weakly_canonical(whole, ec);
    if (ec) name = whole.lexically_normal();
    if (name.has_relative_path() && name.filename().empty()) name = name.parent_path();
    return name;
}

// The input that path is as a file, or else by name when by_name (a frame, written before the
// program reads its inputs, could become one that does not exist yet), or nullptr.
const Input* input_at(const std::string& path, bool by_name) {
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    const std::filesystem::path name = by_name ? absolute_name(path) : std::filesystem::path();
    for (const Input& input : g_inputs) {
        if (exists && input.exists && st.st_dev == input.device && st.st_ino == input.inode)
            return &input;
        if (!name.empty() && name == input.absolute) return &input;
    }
    return nullptr;
}

bool is_frame_name(const std::string& name, const RunOutput& output) {
    const std::string& prefix = output.frame_prefix;
    const std::string& suffix = output.frame_suffix;
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < name.size() - suffix.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool refuse(const std::string& output, const Input& input, std::string& error) {
    error = output + ": is the input " + input.name + "; nothing is written";
    return false;
}

bool check_folder(const RunOutput& output, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An input lying in the folder under a frame's name, whether or not it exists yet.
    const fs::path folder = absolute_name(output.path);
    for (const Input& input : g_inputs) {
        if (input.absolute.parent_path() == folder &&
            is_frame_name(input.absolute.filename().string(), output))
            return refuse((fs::path(output.path) / input.absolute.filename()).string(), input,
                          error);
    }
    // A frame already there that leads to an input.
    for (fs::directory_iterator it(output.path, ec), end; !ec && it != end; it.increment(ec)) {
        if (!is_frame_name(it->path().filename().string(), output)) continue;
        if (const Input* input = input_at(it->path().string(), true))
            return refuse(it->path().string(), *input, error);
    }
    return true;
}

// Two outputs that would be one file: the later written would replace the earlier. A device
// or a FIFO is written in place, so both pictures reach it; a hard link is replaced by the new
// file and keeps the other's picture, so only names (links followed) are compared.
bool outputs_clash(const RunOutput& a, const RunOutput& b, std::string& error) {
    struct stat st {};
    if (::stat(a.path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    const std::filesystem::path name = absolute_name(a.path);
    const bool clash = b.folder() ? name.parent_path() == absolute_name(b.path) &&
                                        is_frame_name(name.filename().string(), b)
                                  : name == absolute_name(b.path);
    if (clash) error = a.path + ": is also the output " + b.path + "; nothing is written";
    return clash;
}

}  // namespace

void note_run_inputs(const std::vector<std::string>& inputs) {
    g_inputs.clear();
    for (const std::string& name : inputs) {
        Input input;
        input.name = name;
        input.absolute = absolute_name(name);
        struct stat st {};
        if (::stat(name.c_str(), &st) == 0) {
            input.exists = true;
            input.device = st.st_dev;
            input.inode = st.st_ino;
        }
        g_inputs.push_back(std::move(input));
    }
}

bool check_run_outputs(const std::vector<RunOutput>& outputs, std::string& error) {
    g_outputs = outputs;
    for (const RunOutput& output : outputs) {
        if (output.path.empty()) continue;
        if (output.folder()) {
            if (!check_folder(output, error)) return false;
        } else {
            for (const Input& input : g_inputs)
                if (same_file(output.path, input.name)) return refuse(output.path, input, error);
            for (const RunOutput& other : outputs)
                if (&other != &output && !other.path.empty() && outputs_clash(output, other, error))
                    return false;
        }
    }
    return true;
}

bool names_a_run_output(const std::string& path) {
    const RunOutput asked{path};
    std::string error;
    for (const RunOutput& output : g_outputs)
        if (!output.path.empty() && outputs_clash(asked, output, error)) return true;
    return false;
}

bool clear_of_inputs(const std::string& path, bool frame, std::string& error) {
    const Input* input = input_at(path, frame);
    return input == nullptr || refuse(path, *input, error);
}

}  // namespace host
