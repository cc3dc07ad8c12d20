#pragma once

#include "engine/core/WorldSubsystem.h"
#include "engine/math/Rect.h"

namespace engine {

class World;

// The screen a world is shown on: its size in pixels and the safe area (the part not covered by notches and
// rounded corners). Headless it keeps the size a window would have; the default is a 1080 x 1920 portrait
// phone. Per world, so tests can run side by side with different screens.
class Screen final : public WorldSubsystem {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  explicit Screen(World& world);

  int width() const { return width_; }
  int height() const { return height_; }
  float aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
  // Sizes below one pixel are raised to one, so projections never divide by zero.
  void SetResolution(int width, int height);

  // Pixels, origin lower left. The whole screen until a safe area is set; it then stays as set, also when the
  // resolution changes, as a device reports it.
  Rect safeArea() const;
  void SetSafeArea(const Rect& area);
  void ResetSafeArea() { hasSafeArea_ = false; }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  Rect safeArea_;
  bool hasSafeArea_ = false;
};

}  // namespace engine
