/*
 * Holds the screen size and an optional safe area that stands in for the full rectangle while set.
 */
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {

Screen::Screen(World&) {}

void Screen::SetResolution(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

Rect Screen::safeArea() const {
  if (hasSafeArea_) return safeArea_;
  return Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_));
}

void Screen::SetSafeArea(const Rect& area) {
  // Negative sizes become 0; the area is not clipped to the screen.
  safeArea_ = Rect(area.x, area.y, std::max(0.0f, area.width), std::max(0.0f, area.height));
  hasSafeArea_ = true;
}

}  // namespace engine
