// The files a run reads and the files it writes, and the one check that no output is ever
// written over an input, whatever names, symbolic links or hard links lead to it.
#pragma once

#include <string>
#include <vector>

namespace host {

// One output of a run: a file, or a folder of frames (the files in it named frame_prefix, a
// number, frame_suffix).
struct RunOutput {
    std::string path;  // empty: not asked for
    std::string frame_prefix = {};
    std::string frame_suffix = {};
    [[nodiscard]] bool folder() const { return !frame_prefix.empty(); }
};

// Notes the run's inputs before it starts: each by its name and, when it exists, by the file it
// is, so that a name later linked to it is still known for it.
void note_run_inputs(const std::vector<std::string>& inputs);

// Every output against every input noted: false with error ("OUTPUT: is the input INPUT; nothing
// is written") at the first clash. A folder's frames are the frames already in it and any input
// lying in it under a frame's name. A file output is also checked against the other outputs
// ("OUTPUT: is also the output OTHER"): the same file, or a frame of a record folder.
[[nodiscard]] bool check_run_outputs(const std::vector<RunOutput>& outputs, std::string& error);

// Just before one output is written (its name may have been linked to an input since the start):
// the same check for it alone; a frame's name is also compared with the inputs that do not exist
// (yet), since frames are written before the program reads its inputs.
[[nodiscard]] bool clear_of_inputs(const std::string& path, bool frame, std::string& error);

// True when path would be one of the outputs last checked (a file output, or a frame of a record
// folder): a picture the person asks for during the run takes another name, so that the run's
// own outputs, written at its end, never replace it.
[[nodiscard]] bool names_a_run_output(const std::string& path);

}  // namespace host
