#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/math/Color.h"

namespace window {

// The pixels of a drawn frame, RGBA rows from the top.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  // x from the left, y from the top; transparent black outside the picture.
  engine::Color At(int x, int y) const;
  // Writes a PNG; false when the file cannot be written.
  bool SavePng(const std::filesystem::path& file) const;
};

}  // namespace window
