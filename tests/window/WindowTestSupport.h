#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "app/WindowedRun.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"
#include "window/Screenshot.h"
#include "window/WindowLoop.h"

namespace window::testing {

// Whether there is a display to test on. scripts/test starts Xvfb and sets REDOUBT_REQUIRE_DISPLAY, so there a
// missing display fails the tests; a developer's run without one skips them.
inline bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

#define REDOUBT_NEED_DISPLAY()                                                       \
  do {                                                                               \
    if (!::window::testing::HaveDisplay()) {                                         \
      if (std::getenv("REDOUBT_REQUIRE_DISPLAY") != nullptr) FAIL() << "no DISPLAY"; \
      GTEST_SKIP() << "no display: scripts/test runs these under Xvfb";              \
    }                                                                                \
  } while (false)

// Screenshots stay under the build tree, where CI keeps them.
inline std::filesystem::path ScreenshotPath(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(REDOUBT_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return folder / (name + ".png");
}

// Colours match in hue when their directions in RGB agree: light and shade scale a lit colour, not turn it.
inline float HueAgreement(const engine::Color& a, const engine::Color& b) {
  const float dot = a.r * b.r + a.g * b.g + a.b * b.b;
  const float la = std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b);
  const float lb = std::sqrt(b.r * b.r + b.g * b.g + b.b * b.b);
  return la > 0.0f && lb > 0.0f ? dot / (la * lb) : 0.0f;
}

inline bool Near(const engine::Color& a, const engine::Color& b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The shipped game in a window of the default portrait size, over a fresh data directory, drawn by Mesa's
// software renderer.
class ShippedGameInWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::setenv("vblank_mode", "0", 1);  // frames as fast as they draw, not at the display's refresh
    REDOUBT_NEED_DISPLAY();
    host = app::testing::MakeShippedHost(data.path(), app::testing::FirstLaunch::AtTheMenu);
    loop = std::make_unique<WindowLoop>(host->world(), REDOUBT_ASSETS_DIR);
    loop->onEscape = [this] { app::OnEscape(world()); };
    host->Start();
  }
  void TearDown() override {
    loop.reset();
    host.reset();
  }

  engine::World& world() { return host->world(); }
  // Whether the object at a path of the loaded scenes is there and active.
  bool Active(const std::string& path) {
    const engine::GameObject* object = app::InputScript::FindObject(world(), path);
    return object != nullptr && object->activeInHierarchy();
  }

  // Frames through the window until `done` holds; false after `limit` frames.
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      loop->StepFrame();
    }
    return done();
  }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) loop->StepFrame();
  }

  engine::testing::TempDirectory data;
  std::unique_ptr<app::GameHost> host;
  std::unique_ptr<WindowLoop> loop;
};

}  // namespace window::testing
