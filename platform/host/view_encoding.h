// The view as the picture files other than a PNG of it: a JPEG, the two eyes' pictures as a
// multi-picture file or a side-by-side JPEG, and animations, encoded in memory. --snapshot-view
// writes them (view_pictures.h); the page downloads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/stereo_jpeg.h"
#include "platform/host/views.h"

namespace host {

// The formats of the view's pictures: .mpo and .jps hold the two eyes' pictures whatever the
// view; .gif and .apng the view, the wiggle view as its two pictures in turn; .jpg a JPEG of the
// view; a PNG the view.
enum class PictureFormat { png, jpeg, mpo, jps, gif, apng };

// A picture of the view as a file of it holds it, kept apart from the maker that made it, which
// the next one reuses: the screen exactly as drawn, every other view with square pixels, as a
// file is shown (square_pixels, picture_scale.h).
struct FilePicture {
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    RgbPicture rgb() const { return {pixels.data(), width, height}; }
};
[[nodiscard]] FilePicture file_picture(const ViewPicture& picture);

// The screen (width * height 0x00RRGGBB pixels) in the view as a file of the format, any but
// png: the eyes' pictures on one frame, registered as the anaglyph lays them (the wiggle view's
// two pictures), where the format holds a pair or an animation. False with why set.
[[nodiscard]] bool encode_view_picture(PictureFormat format, const std::uint32_t* screen, int width,
                                       int height, View view, const StereoLayout* layout,
                                       const ViewOptions& options, std::vector<std::uint8_t>& bytes,
                                       std::string& why);

}  // namespace host
