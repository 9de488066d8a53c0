// Pictures of the view the window shows: --snapshot-view in the format its name asks for,
// --record-view's frames, and the window's picture into the user's pictures folder. Every file
// is written whole or not at all (output_file.h).
#pragma once

#include <string>

#include "platform/host/view_encoding.h"
#include "platform/host/views.h"
#include "platform/machine.h"

namespace host {

// By the name's ending, in any case (view_encoding.h): .mpo, .jps, .gif, .apng, .jpg and .jpeg;
// anything else (a device, a name without an ending) is a PNG of the view.
[[nodiscard]] PictureFormat picture_format(const std::string& path);

// Writes the view of the screen image in the format of path. False with error naming path.
[[nodiscard]] bool write_view_picture(const std::string& path, const pc::ScreenImage& image,
                                      View view, const StereoLayout* layout,
                                      const ViewOptions& options, std::string& error);

// The record of the view: view-00001.png, view-00002.png, ... in dir, the view as the window
// would show it at each page flip (wiggle by the run's clock).
void record_view_start(const std::string& dir);
// Writes the next frame from the screen as shown now; false with error when writing failed or
// the frame's name leads to one of the run's inputs (run_files.h), which is then left alone.
[[nodiscard]] bool record_view_frame(std::string& error);
void record_view_stop();
[[nodiscard]] bool recording_view();

// The folder a picture the user asks for goes into: XDG_PICTURES_DIR from the environment or
// the user's folder settings, else ~/Pictures (created when missing). False with error.
[[nodiscard]] bool pictures_folder(std::string& folder, std::string& error);

// A PNG of the view shown now into the pictures folder, under the first free numbered name
// (NAME-0001.png, ...); saved is its path. False with error.
[[nodiscard]] bool save_view_picture(const char* program, std::string& saved, std::string& error);

}  // namespace host
