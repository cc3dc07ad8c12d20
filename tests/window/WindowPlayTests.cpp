#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Characters/IDamageable.h"
#include "game/UI/DamageTakenFeedback.h"
#include "game/UI/HealthBar.h"
#include "tests/window/WindowTestSupport.h"

namespace window::testing {
namespace {

constexpr const char* kMenuButtons[] = {"Canvas/MainMenuWindow/WorldList/Content/Outpost", "Canvas/MainMenuWindow/Play",
                                        "Canvas/MainMenuWindow/Reset"};
constexpr const char* kLoadingScreen = "LoadingCanvas/LoadingScreen";
constexpr const char* kLoadingFill = "LoadingCanvas/LoadingScreen/ProgressBar/Fill";
constexpr const char* kResultWindow = "Canvas/GameResultWindow";
constexpr const char* kResultButton = "Canvas/GameResultWindow/MainMenuButton";
constexpr const char* kDefeatText = "Canvas/GameResultWindow/Defeat";

struct Button {
  std::string path;
  engine::Rect rect;  // window pixels, from the top left
  engine::Color color;
};

engine::Rect WindowRect(engine::GameObject& object, int windowHeight) {
  const engine::Rect r = engine::RectTransform::Of(object).screenRect();
  return {r.x, static_cast<float>(windowHeight) - r.y - r.height, r.width, r.height};
}

engine::Rect WindowRect(engine::World& world, const std::string& path, int windowHeight) {
  return WindowRect(*app::InputScript::FindObject(world, path), windowHeight);
}

Button ButtonAt(engine::World& world, const std::string& path, int windowHeight) {
  const auto* image = app::InputScript::FindObject(world, path)->GetComponent<engine::Image>();
  return {path, WindowRect(world, path, windowHeight), image->color()};
}

// The button's colour fills its rectangle and stops at its edge.
void ExpectFillsItsRect(const Screenshot& shot, const Button& b) {
  SCOPED_TRACE(b.path);
  const int y = static_cast<int>(b.rect.y + b.rect.height * 0.5f);
  for (const float across : {0.06f, 0.94f}) {
    EXPECT_TRUE(Near(shot.At(static_cast<int>(b.rect.x + b.rect.width * across), y), b.color));
  }
  EXPECT_TRUE(Near(shot.At(static_cast<int>(b.rect.x + b.rect.width * 0.5f), static_cast<int>(b.rect.y + 3)), b.color));
  EXPECT_FALSE(Near(shot.At(static_cast<int>(b.rect.x) - 4, y), b.color));
  EXPECT_FALSE(Near(shot.At(static_cast<int>(b.rect.x + b.rect.width) + 4, y), b.color));
}

bool Inside(const engine::Rect& r, float x, float y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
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

// The autopilot plays world 1 through the window's loop from the menu to the end of the first wave; then the
// test hurts the player itself until the run ends, since the waves left would take too long under the software
// renderer. Screenshots of the menu, the loading screen, the level, the player's health bar before and after
// a hit and the result window are kept under build/screenshots and checked by their pixels.
TEST_F(ShippedGameInWindow, TheAutopilotPlaysTheFirstWaveAndTheScreenshotsShowMenuLevelHealthBarAndResult) {
  const engine::LogCapture log(true);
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
        buttons.push_back(ButtonAt(world(), path, height));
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
  for (const Button& b : buttons) ExpectFillsItsRect(*menu, b);

  // The loading bar: its fill grows with its value.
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

  // A test shortcut from here: hits through the player's IDamageable stand in for the enemies of the waves left.
  engine::GameObject* player = world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  auto* body = player->GetComponent<game::IDamageable>();
  auto* bar = player->GetComponentInChildren<game::HealthBar>(true);
  ASSERT_TRUE(body != nullptr && bar != nullptr);
  const auto hit = [&](float amount) {
    EXPECT_TRUE(StepUntil([&] { return !body->IsImmune(); }, 60));
    body->TakeDamage(amount);
  };

  // The health bar: the main fill, found where the camera projects the bar, is as long as the health left.
  struct BarShot {
    Screenshot shot;
    engine::Rect rect;
    engine::Color fill;
    float value = 0.0f;
  };
  const auto flashing = [&] {
    const auto feedback = world().FindObjectsByType<game::DamageTakenFeedback>();
    return std::any_of(feedback.begin(), feedback.end(), [](const auto* f) { return f->IsFlashing(); });
  };
  const auto shootBar = [&] {
    // Once the hit's red flash over the whole window has faded.
    StepFrames(1);
    EXPECT_TRUE(StepUntil([&] { return !flashing(); }, 60));
    return BarShot{loop->Capture(), WindowRect(bar->slider->gameObject(), height), bar->fillImage->color(),
                   bar->slider->value()};
  };
  hit(body->CurrentHealth() * 0.2f);  // below full health the bar shows
  const BarShot before = shootBar();
  hit(body->CurrentHealth() * 0.5f);
  const BarShot after = shootBar();
  EXPECT_TRUE(before.shot.SavePng(ScreenshotPath("health_bar_before_hit")));
  EXPECT_TRUE(after.shot.SavePng(ScreenshotPath("health_bar_after_hit")));
  const int wide = CountAlongRow(before.shot, before.rect, before.fill);
  const int narrow = CountAlongRow(after.shot, after.rect, after.fill);
  EXPECT_LT(narrow, wide);
  EXPECT_NEAR(static_cast<float>(wide) / before.rect.width, before.value, 0.08f);
  EXPECT_NEAR(static_cast<float>(narrow) / after.rect.width, after.value, 0.08f);

  // The result window, three seconds after the player's death ends the run.
  hit(body->CurrentHealth() + 1.0f);
  ASSERT_TRUE(body->IsDead());
  ASSERT_TRUE(StepUntil([&] { return app::InputScript::IsWindowShown(world(), "GameResultWindow"); }, 60 * 5));
  StepFrames(2);
  const Screenshot resultShot = loop->Capture();
  EXPECT_TRUE(resultShot.SavePng(ScreenshotPath("result_window")));
  const Button button = ButtonAt(world(), kResultButton, height);
  ExpectFillsItsRect(resultShot, button);
  // Its panel dims the whole window (70% black), so no channel stays above 0.3 outside the button and text.
  const engine::Rect panel = WindowRect(world(), kResultWindow, height);
  const engine::Rect defeat = WindowRect(world(), kDefeatText, height);
  EXPECT_NEAR(panel.width, static_cast<float>(loop->window().drawableWidth()), 1.0f);
  EXPECT_NEAR(panel.height, static_cast<float>(height), 1.0f);
  for (int row = 1; row <= 8; ++row) {
    for (int column = 0; column <= 8; ++column) {
      // Down to 80% of the height: the debug widget sits in the lower left.
      const float x = panel.x + panel.width * (0.02f + 0.12f * static_cast<float>(column));
      const float y = panel.y + panel.height * 0.1f * static_cast<float>(row) - 1.0f;
      if (Inside(button.rect, x, y) || Inside(defeat, x, y)) continue;
      const engine::Color c = resultShot.At(static_cast<int>(x), static_cast<int>(y));
      EXPECT_LE(std::max({c.r, c.g, c.b}), 0.31f) << "at " << x << ", " << y;
    }
  }
  // "Defeat" in light letters inside its rectangle.
  int light = 0;
  for (int y = static_cast<int>(defeat.y); y < static_cast<int>(defeat.y + defeat.height); ++y) {
    for (int x = static_cast<int>(defeat.x); x < static_cast<int>(defeat.x + defeat.width); ++x) {
      const engine::Color c = resultShot.At(x, y);
      if (std::min({c.r, c.g, c.b}) > 0.8f) ++light;
    }
  }
  EXPECT_GT(light, 30);

  // Every clip played on the way, the defeat's too, has its sound file.
  for (const std::string& warning : log.Messages(engine::LogLevel::Warning)) {
    EXPECT_EQ(warning.find("has no sound"), std::string::npos) << warning;
  }
}

}  // namespace
}  // namespace window::testing
