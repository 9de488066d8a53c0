// PNG pictures of the screen: the snapshot at the end of a run and the frames of a record.
// read_png_rgb, which no run calls, is defined apart, in platform/uncalled/snapshot.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace host {

// Writes image as an 8-bit palette PNG, one PNG pixel per screen pixel. False with error set
// (naming path) when the file cannot be written.
[[nodiscard]] bool write_png(const std::string& path, const pc::ScreenImage& image,
                             std::string& error);

// Writes width * height 0x00RRGGBB pixels as an 8-bit RGB PNG. False with error set (naming
// path) when the file cannot be written.
[[nodiscard]] bool write_png_rgb(const std::string& path, const std::uint32_t* pixels, int width,
                                 int height, std::string& error);

// Reads any PNG as 8-bit RGB, row by row (for comparing pictures in tests and tools).
[[nodiscard]] bool read_png_rgb(const std::string& path, int& width, int& height,
                                std::vector<std::uint8_t>& rgb, std::string& error);

// Checks before the run that a snapshot can be written to path (the file itself is written at
// the end). False with error naming the file.
[[nodiscard]] bool check_snapshot_path(const std::string& path, std::string& error);

// Makes dir ready for a record (created when missing). False with error naming the folder.
[[nodiscard]] bool check_record_dir(const std::string& dir, std::string& error);

// The record: frame-00001.png, frame-00002.png, ... in dir (more digits past 99999).
inline constexpr const char* kRecordFramePrefix = "frame-";
inline constexpr const char* kRecordFrameSuffix = ".png";
// The record of the view's frames (view_pictures.h): view-00001.png, ...
inline constexpr const char* kViewFramePrefix = "view-";
inline constexpr const char* kViewFrameSuffix = ".png";
void record_start(const std::string& dir);
// Writes the next frame from the screen as shown now; false with error when writing failed or
// the frame's name leads to one of the run's inputs (run_files.h), which is then left alone.
[[nodiscard]] bool record_frame(std::string& error);
void record_stop();
[[nodiscard]] bool recording();

}  // namespace host
