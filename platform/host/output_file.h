// Output files written whole or not at all: the snapshots and record frames of a run and the
// tools' models, raw images and pictures all go through here.
//
// A target that is a regular file, or a name not yet taken, is written under a temporary name in
// the target's own folder (".NAME.XXXXXX.part") and renamed over the target only once every byte is
// written and the file flushed and closed without an error; a failure removes the temporary file
// alone, so an older file at the target stays as it was. A target reached through a symbolic
// link is the file the link points at (made there when it does not exist yet), and the link
// stays. A target that is not a regular file
// (a device, a FIFO, a terminal, /dev/stdout on a pipe) is written in place and never removed or
// replaced; a write it refuses (a full device, a closed pipe) is still an error. The temporary
// files of this pattern older than a day that a killed run left in a folder are removed when a
// run next writes into it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace host {

class OutputFile {
  public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // An output neither committed nor discarded is discarded.
    ~OutputFile();

    // Opens path for writing. False with error ("PATH: cannot write: why") when it cannot be.
    bool open(const std::string& path, std::string& error);
    // Where the content goes (fwrite, fprintf, libpng's png_init_io); null until opened.
    std::FILE* stream() const { return file_; }
    // Flushes and closes the stream, checking every error; false with error, and the output
    // discarded, when any write failed.
    bool close(std::string& error);
    // Puts the closed file in the target's place; false with error, and the output discarded,
    // when it cannot be.
    bool commit(std::string& error);
    // Closes the stream and removes the temporary file; the target is left as it was.
    void discard();
    // The complaint for a failure: "PATH: cannot write: WHY", and that an older file is kept.
    std::string message(const std::string& why) const;

  private:
    std::string path_;    // as the caller named it, for messages
    std::string target_;  // the file to replace (symbolic links followed)
    std::string temp_;    // empty when writing in place
    std::FILE* file_ = nullptr;
    bool replaces_ = false;  // a file is there now
};

// Writes path whole or not at all: write(stream, error) writes the content and returns false,
// with error set, when it fails by itself. False with error naming path.
bool write_output_file(const std::string& path,
                       const std::function<bool(std::FILE*, std::string&)>& write,
                       std::string& error);

// Before anything is made: whether an output could be written at path (not a folder, its folder
// there and writable, an existing file writable). False with why set to the reason alone.
bool check_output_path(const std::string& path, std::string& why);

// The name a symbolic link (or a chain of them) leads to, whether or not its file exists yet: a
// new file written through the link is made there, and the link stays. path itself where it is
// no link; false with errno set for a loop or a link that cannot be read.
[[nodiscard]] bool follow_links(const std::string& path, std::string& target);

// True when a and b both exist and are one file (the same device and inode), whatever the names.
bool same_file(const std::string& a, const std::string& b);

}  // namespace host
