#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/window/WindowTestSupport.h"

namespace window::testing {
namespace {

constexpr const char* kMenuButtons[] = {"Canvas/MainMenuWindow/WorldList/Content/Outpost", "Canvas/MainMenuWindow/Play",
                                        "Canvas/MainMenuWindow/Reset"};
constexpr const char* kLoadingScreen = "LoadingCanvas/LoadingScreen";
constexpr const char* kLoadingFill = "LoadingCanvas/LoadingScreen/ProgressBar/Fill";

struct Button {
  std::string path;
  engine::Rect rect;  // window pixels, from the top left
  engine::Color color;
};

engine::Rect WindowRect(engine::World& world, const std::string& path, int windowHeight) {
  const engine::Rect r = engine::RectTransform::Of(*app::InputScript::FindObject(world, path)).screenRect();
  return {r.x, static_cast<float>(windowHeight) - r.y - r.height, r.width, r.height};
}

// Pixels of `color` along the middle row of `rect`.
int CountAlongRow(const Screenshot& shot, const engine::Rect& rect, const engine::Color& color) {
  const int y = static_cast<int>(rect.y + rect.height * 0.5f);
  int count = 0;
  for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
    if (Near(shot.At(x, y), color)) ++count;
  }
  return count;
}

struct StopPlaying : std::runtime_error {
  StopPlaying() : std::runtime_error("stopped at the end of the first wave") {}
};

// The autopilot plays world 1 through the window's loop from the menu to the end of the first wave (the
// result window is three more waves away, too far for a test under the software renderer). Screenshots of the
// menu, the loading screen, the level and the end of the wave are kept under build/screenshots and checked by
// their pixels.
TEST_F(ShippedGameInWindow, TheAutopilotPlaysTheFirstWaveAndTheScreenshotsShowMenuLoadingAndLevel) {
  std::optional<Screenshot> menu;
  std::vector<Button> buttons;
  std::vector<std::pair<Screenshot, float>> loading;  // screenshot, the bar's value
  engine::Rect loadingBar;
  std::optional<Screenshot> level;
  engine::Vector2 playerOnScreen{0.0f};
  std::optional<Screenshot> waveEnd;
  int menuFrames = 0;
  int waveFrames = 0;
  bool waveStarted = false;
  bool waveEnded = false;
  const int height = loop->window().drawableHeight();

  app::AutopilotOptions pilot;
  pilot.frameLimit = 60 * 60 * 5;
  pilot.report = [&](const std::string& line) {
    if (line.rfind("Wave 1 started", 0) == 0) waveStarted = true;
    if (line.rfind("Wave 1 ended", 0) == 0) waveEnded = true;
  };
  pilot.stepFrame = [&] {
    loop->StepFrame();
    if (!menu && app::InputScript::IsWindowShown(world(), "MainMenuWindow") && !Active(kLoadingScreen) &&
        ++menuFrames == 10) {
      menu = loop->Capture();
      for (const char* path : kMenuButtons) {
        if (!Active(path)) continue;  // Reset shows only once there is a save
        const auto* image = app::InputScript::FindObject(world(), path)->GetComponent<engine::Image>();
        buttons.push_back({path, WindowRect(world(), path, height), image->color()});
      }
    }
    if (menu && Active(kLoadingScreen)) {
      auto* bar = app::InputScript::FindObject(world(), "LoadingCanvas/LoadingScreen/ProgressBar");
      loadingBar = WindowRect(world(), "LoadingCanvas/LoadingScreen/ProgressBar", height);
      const float value = engine::RectTransform::Of(*app::InputScript::FindObject(world(), kLoadingFill)).anchorMax().x;
      if (bar != nullptr && (loading.empty() || value > loading.back().second + 0.1f)) {
        loading.emplace_back(loop->Capture(), value);
      }
    }
    if (waveStarted && !level && ++waveFrames == 240) {
      level = loop->Capture();
      engine::GameObject* player = world().FindWithTag("Player");
      const engine::Vector3 body = player->transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f);
      const engine::Vector3 screen = engine::Camera::Main(world())->WorldToScreenPoint(body);
      playerOnScreen = {screen.x, static_cast<float>(height) - screen.y};
    }
    if (waveEnded) {
      waveEnd = loop->Capture();
      throw StopPlaying();
    }
  };
  const app::AutopilotResult result = app::Autopilot(world(), pilot).Run();
  EXPECT_EQ(result.failure, StopPlaying().what());

  // The menu: each button's colour fills its rectangle and stops at its edge.
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->SavePng(ScreenshotPath("main_menu")));
  EXPECT_GE(buttons.size(), 2u);
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.path);
    const int y = static_cast<int>(b.rect.y + b.rect.height * 0.5f);
    for (const float across : {0.06f, 0.94f}) {
      EXPECT_TRUE(Near(menu->At(static_cast<int>(b.rect.x + b.rect.width * across), y), b.color));
    }
    EXPECT_TRUE(
        Near(menu->At(static_cast<int>(b.rect.x + b.rect.width * 0.5f), static_cast<int>(b.rect.y + 3)), b.color));
    EXPECT_FALSE(Near(menu->At(static_cast<int>(b.rect.x) - 4, y), b.color));
    EXPECT_FALSE(Near(menu->At(static_cast<int>(b.rect.x + b.rect.width) + 4, y), b.color));
  }

  // The loading bar: its fill grows with its value. (The game has no health bars yet; this is the one bar.)
  ASSERT_GE(loading.size(), 2u);
  const engine::Color fill =
      app::InputScript::FindObject(world(), kLoadingFill)->GetComponent<engine::Image>()->color();
  EXPECT_TRUE(loading.front().first.SavePng(ScreenshotPath("loading_early")));
  EXPECT_TRUE(loading.back().first.SavePng(ScreenshotPath("loading_late")));
  const int early = CountAlongRow(loading.front().first, loadingBar, fill);
  const int late = CountAlongRow(loading.back().first, loadingBar, fill);
  EXPECT_LT(early, late);
  EXPECT_NEAR(static_cast<float>(late) / loadingBar.width, loading.back().second, 0.05f);

  // The level: the player's colour, lit, where the camera projects the player's body.
  ASSERT_TRUE(level);
  EXPECT_TRUE(level->SavePng(ScreenshotPath("level")));
  const engine::Color playerColor = host->content().Load<engine::Material>("@materials/player").color();
  int matching = 0;
  for (int dy = -6; dy <= 6; ++dy) {
    for (int dx = -6; dx <= 6; ++dx) {
      const engine::Color c =
          level->At(static_cast<int>(playerOnScreen.x) + dx, static_cast<int>(playerOnScreen.y) + dy);
      if (HueAgreement(c, playerColor) > 0.99f) ++matching;
    }
  }
  EXPECT_GT(matching, 40) << "at " << playerOnScreen.x << ", " << playerOnScreen.y;
  EXPECT_GT(loop->drawnRenderers(), 20);

  ASSERT_TRUE(waveEnd);
  EXPECT_TRUE(waveEnd->SavePng(ScreenshotPath("wave_1_end")));
}

}  // namespace
}  // namespace window::testing
