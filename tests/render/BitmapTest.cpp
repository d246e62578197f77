// Screen captures written as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/render/Bitmap.h"

namespace engine {
namespace {

// Checks pixel addressing and row flipping in memory, then writes real PNG files and reads one
// back with stb_image, a decoder separate from the writer. The files go to a folder under
// SKYRAIL_TEST_TMP or, if that is unset or empty, under the system's temporary directory. The
// folder is created on demand and is not removed afterwards.
std::filesystem::path ScratchDir() {
    const char* env = std::getenv("SKYRAIL_TEST_TMP");
    std::filesystem::path base =
        env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    std::filesystem::path dir = base / "render_bitmap_test";
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(BitmapTest, PixelsAreCountedFromTheTopLeftAndFlipTurnsTheRows) {
    Bitmap image(3, 2);
    image.SetPixel(0, 0, Color::Red());
    image.SetPixel(2, 1, Color::Blue());
    EXPECT_EQ(image.Pixels()[0], 255);  // the first bytes are the top-left pixel
    EXPECT_EQ(image.GetPixel(2, 1), Color::Blue());
    // Reading outside the 3 x 2 image gives the clear colour.
    EXPECT_EQ(image.GetPixel(5, 5), Color::Clear());
    // Row y becomes row 1 - y in an image two rows high, while columns stay put.
    image.FlipVertical();
    EXPECT_EQ(image.GetPixel(0, 1), Color::Red());
    EXPECT_EQ(image.GetPixel(2, 0), Color::Blue());
}

TEST(BitmapTest, PngRoundTrip) {
    Bitmap image(17, 9);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            // The divisors are the last column and row, so red and green run from 0 to 1. Column 3
            // is half transparent, so a lost alpha channel would show in the comparison.
            image.SetPixel(
                x, y,
                Color(static_cast<float>(x) / 16.f, static_cast<float>(y) / 8.f, 0.25f, x == 3 ? 0.5f : 1.f));
        }
    }
    std::string path = (ScratchDir() / "roundtrip.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(path, image, &error)) << error;

    int w = 0, h = 0, channels = 0;
    // Asking for four channels fixes the buffer at w * h * 4 bytes, whatever layout the file has.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(data, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 17);
    EXPECT_EQ(h, 9);
    std::vector<uint8_t> read(data, data + static_cast<size_t>(w * h * 4));
    stbi_image_free(data);
    EXPECT_EQ(read, image.Pixels());
}

TEST(BitmapTest, FailedWritesSayWhyAndLeaveNothing) {
    Bitmap image(4, 4);
    std::string error;
    // ScratchDir creates only its own folder, so this file's parent does not exist.
    std::filesystem::path missing = ScratchDir() / "no_such_folder" / "shot.png";
    EXPECT_FALSE(WritePng(missing.string(), image, &error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Cleared so that the text checked next can only come from the second failure.
    error.clear();
    EXPECT_FALSE(WritePng((ScratchDir() / "empty.png").string(), Bitmap(), &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
    EXPECT_FALSE(WritePng((ScratchDir() / "empty.png").string(), Bitmap()));  // no reason asked for
}

}  // namespace
}  // namespace engine
