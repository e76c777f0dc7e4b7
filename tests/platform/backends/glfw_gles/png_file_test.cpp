#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

#include "platform/backends/glfw_gles/png_file.h"
#include "support/platform_fixtures.h"

namespace {
using namespace Platform;

TEST(PngFile, WritesTheTopRowFirst) {
  TestSupport::TempFolder folder;
  Bitmap image(2, 2);
  image.At(0, 1)[0] = 255;  // top left red (rows are kept bottom up)
  image.At(1, 0)[2] = 255;  // bottom right blue
  std::string error;
  ASSERT_TRUE(Backends::WritePng(image, folder / "shot.png", error)) << error;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load((folder / "shot.png").c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(pixels[0], 255);          // first pixel read: the top left
  EXPECT_EQ(pixels[3 * 3 + 2], 255);  // last: the bottom right
  stbi_image_free(pixels);
}

TEST(PngFile, AnUnwritablePlaceIsNamed) {
  std::string error;
  EXPECT_FALSE(Backends::WritePng(Bitmap(1, 1), "/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

}  // namespace
