// PNG snapshots: a picture written and read back is the same, pixel for pixel; paths that
// cannot be written are found before the run.
#include "platform/host/snapshot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path scratch(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("host-snapshot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

pc::ScreenImage pattern(int width, int height, int colours) {
    pc::ScreenImage image;
    image.width = width;
    image.height = height;
    image.colours = colours;
    image.index.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.index[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((x / 7 + y * 3) % colours);
    for (int i = 0; i < colours; ++i)
        image.rgb[i] = {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i),
                        static_cast<std::uint8_t>(i * 11 + 5)};
    return image;
}

}  // namespace

TEST(Snapshot, BothScreenSizesReadBackPixelForPixel) {
    // An odd width leaves half a byte over in a 16-colour picture's rows.
    for (auto [w, h, colours] :
         {std::tuple{640, 350, 16}, std::tuple{640, 480, 256}, std::tuple{37, 5, 16}}) {
        const pc::ScreenImage image = pattern(w, h, colours);
        const std::string path = scratch("shot.png").string();
        std::string error;
        ASSERT_TRUE(host::write_png(path, image, error)) << error;
        int rw = 0, rh = 0;
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(host::read_png_rgb(path, rw, rh, rgb, error)) << error;
        ASSERT_EQ(rw, w);
        ASSERT_EQ(rh, h);
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < image.index.size(); ++i)
            for (int c = 0; c < 3; ++c) wrong += rgb[i * 3 + c] != image.rgb[image.index[i]][c];
        EXPECT_EQ(wrong, 0u) << w << "x" << h;
    }
}

TEST(Snapshot, UnwritablePlacesAreFoundBeforeTheRunAndNamed) {
    std::string error;
    EXPECT_FALSE(host::check_snapshot_path("/no/such/folder/out.png", error));
    EXPECT_NE(error.find("/no/such/folder/out.png"), std::string::npos) << error;
    const fs::path dir = scratch("a-folder");
    fs::create_directories(dir);
    EXPECT_FALSE(host::check_snapshot_path(dir.string(), error));
    EXPECT_FALSE(host::check_record_dir("/proc/no-records-here", error));
    EXPECT_NE(error.find("/proc/no-records-here"), std::string::npos) << error;
}

TEST(Snapshot, CheckingLeavesNoFileBehindAndCreatesTheRecordFolder) {
    const fs::path shot = scratch("later.png");
    fs::remove(shot);
    std::string error;
    ASSERT_TRUE(host::check_snapshot_path(shot.string(), error)) << error;
    EXPECT_FALSE(fs::exists(shot));
    const fs::path frames = scratch("rec") / "deeper";
    fs::remove_all(frames);
    ASSERT_TRUE(host::check_record_dir(frames.string(), error)) << error;
    EXPECT_TRUE(fs::is_directory(frames));
}

TEST(Snapshot, AColourIndexOutsideThePaletteIsAnErrorNotABrokenFile) {
    pc::ScreenImage image = pattern(640, 350, 16);
    image.index[1234] = 200;
    std::string error;
    EXPECT_FALSE(host::write_png(scratch("bad.png").string(), image, error));
    EXPECT_NE(error.find("outside the palette"), std::string::npos) << error;
}
