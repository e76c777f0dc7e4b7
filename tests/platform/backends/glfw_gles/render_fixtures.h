#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backends/glfw_gles/font_atlas.h"

namespace RenderTests {

// The interface font as the build copies it into its assets.
inline std::filesystem::path FontPath() { return std::filesystem::path(TESSEL_BUILD_ASSETS) / "Fonts/DejaVuSans.ttf"; }

// Loads the font or skips the test, naming the missing file.
#define TESSEL_LOAD_FONT_OR_SKIP(font)                                                                \
  do {                                                                                                \
    std::string fontError;                                                                            \
    if (!std::filesystem::exists(RenderTests::FontPath()))                                            \
      GTEST_SKIP() << "no font at " << RenderTests::FontPath() << " (build the tessel_fonts target)"; \
    ASSERT_TRUE((font).Load(RenderTests::FontPath(), fontError)) << fontError;                        \
  } while (0)

}  // namespace RenderTests
