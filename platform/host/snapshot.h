// PNG pictures of the screen: the snapshot at the end of a run and the frames of a record (the
// record of the view, view_pictures.h, numbers its frames by the same FrameRecord).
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

// A record's frames in its folder, numbered from 1 as they are written: PREFIX00001.png,
// PREFIX00002.png, ... (more digits past 99999). The screen's record is frame-00001.png, ...;
// the view's (view_pictures.h) view-00001.png, ...
inline constexpr const char* kRecordFramePrefix = "frame-";
inline constexpr const char* kViewFramePrefix = "view-";
inline constexpr const char* kFrameSuffix = ".png";
struct FrameRecord {
    const char* prefix = kRecordFramePrefix;
    std::string dir;       // empty: not recording
    unsigned written = 0;  // the frames written so far
};
// The next frame's name, once it is checked to lead to none of the run's inputs (run_files.h);
// false with error when it does, the input then left alone.
[[nodiscard]] bool next_frame(FrameRecord& record, std::string& path, std::string& error);
// Takes back the frames written so far: the record numbers from 1 again. Only a plain file is
// taken back: a link, a FIFO or a device under a frame's name stays, as every output keeps it
// (output_file.h), and takes the next picture of that number.
void take_back(FrameRecord& record);

// The record of the screen.
void record_start(const std::string& dir);
// Writes the next frame from the screen as shown now; false with error when writing failed or
// the frame's name leads to one of the run's inputs (run_files.h), which is then left alone.
[[nodiscard]] bool record_frame(std::string& error);
void record_stop();
[[nodiscard]] bool recording();

}  // namespace host
