/*
 * Writes a bitmap as a PNG with stb_image_write, after copying it into a flipped buffer without
 * alpha.
 */
#include "platform/backends/glfw_gles/png_file.h"

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace Platform::Backends {

bool WritePng(const Bitmap& image, const std::filesystem::path& file, std::string& error) {
  // The copy below trusts Width and Height, so a pixel buffer of another length is refused first.
  if (image.Empty() || image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) {
    error = "no picture to write to " + file.string();
    return false;
  }
  std::vector<unsigned char> rgb(static_cast<std::size_t>(image.Width) * image.Height * 3);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      // Output row 0 reads the image's last row, Height - 1.
      const std::uint8_t* in = image.At(x, image.Height - 1 - y);
      unsigned char* out = &rgb[(static_cast<std::size_t>(y) * image.Width + x) * 3];
      out[0] = in[0], out[1] = in[1], out[2] = in[2];
    }
  // Rows are tightly packed, so the stride is Width * 3 bytes.
  if (!stbi_write_png(file.string().c_str(), image.Width, image.Height, 3, rgb.data(), image.Width * 3)) {
    error = "cannot write the picture " + file.string();
    return false;
  }
  return true;
}

}  // namespace Platform::Backends
