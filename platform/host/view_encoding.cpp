// The view's pictures as a file holds them, in the formats that hold a pair or an animation, and
// as a JPEG.
#include "platform/host/view_encoding.h"

#include "platform/host/animation.h"
#include "platform/host/picture_scale.h"

namespace host {

FilePicture file_picture(const ViewPicture& p) {
    FilePicture file;
    if (p.as_drawn) {
        file = {std::vector<std::uint32_t>(p.pixels,
                                           p.pixels + static_cast<std::size_t>(p.width) * p.height),
                p.width, p.height};
        return file;
    }
    square_pixels(p, file.pixels, file.width, file.height);
    return file;
}

bool encode_view_picture(PictureFormat format, const std::uint32_t* screen, int width, int height,
                         View view, const StereoLayout* layout, const ViewOptions& options,
                         std::vector<std::uint8_t>& bytes, std::string& why) {
    // The two eyes' pictures on one frame, registered as the anaglyph lays them: the wiggle
    // view's two pictures.
    const bool pair = format == PictureFormat::mpo || format == PictureFormat::jps ||
                      (view == View::wiggle && format != PictureFormat::jpeg);
    ViewMaker maker;
    ViewPicture picture;
    std::vector<FilePicture> frames;
    for (int frame = 0; frame < (pair ? 2 : 1); ++frame) {
        ViewOptions o = options;
        o.wiggle_frame = frame;
        maker.make(pair ? View::wiggle : view, layout, screen, width, height, picture, o);
        frames.push_back(file_picture(picture));
    }
    switch (format) {
        case PictureFormat::jpeg: return encode_jpeg(frames[0].rgb(), {}, bytes, why);
        case PictureFormat::mpo: return encode_mpo(frames[0].rgb(), frames[1].rgb(), bytes, why);
        case PictureFormat::jps: return encode_jps(frames[0].rgb(), frames[1].rgb(), bytes, why);
        case PictureFormat::gif:
        case PictureFormat::apng: {
            Animation animation;
            animation.delay_ms = kWiggleFrameMs;
            for (const FilePicture& f : frames) animation.frames.push_back(f.rgb());
            return format == PictureFormat::gif ? encode_gif(animation, bytes, why)
                                                : encode_apng(animation, bytes, why);
        }
        case PictureFormat::png: break;
    }
    why = "a PNG is written by its own means";
    return false;
}

}  // namespace host
