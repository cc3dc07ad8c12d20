/*
 * Reads single pixels of a stored frame as 0..1 colours and saves the frame as a PNG.
 */
#include "window/Screenshot.h"

#include <stb_image_write.h>

namespace window {

engine::Color Screenshot::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0.0f, 0.0f, 0.0f, 0.0f};
  // Four bytes per pixel: at width 10, pixel (3, 2) starts at byte 92.
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool Screenshot::SavePng(const std::filesystem::path& file) const {
  if (width <= 0 || height <= 0) return false;
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace window
