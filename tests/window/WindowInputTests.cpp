#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/PauseWindow.h"
#include "game/UI/UIManager.h"
#include "tests/window/WindowTestSupport.h"

namespace window::testing {
namespace {

void PushKey(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  event.key.keysym.sym = SDL_GetKeyFromScancode(key);
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A press and release of the left mouse button at a point in window coordinates.
void PushClick(int x, int y, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

class WindowInput : public ShippedGameInWindow {
 protected:
  bool Shown(const char* window) { return app::InputScript::IsWindowShown(world(), window); }

  // Clicks the widget at `path` through SDL's queue, as a mouse would.
  void Click(const std::string& path) {
    const engine::Rect r = engine::RectTransform::Of(*app::InputScript::FindObject(world(), path)).screenRect();
    const float points = loop->window().pointsPerPixel();
    const int x = static_cast<int>((r.x + r.width * 0.5f) * points);
    const int y =
        static_cast<int>((static_cast<float>(loop->window().drawableHeight()) - r.y - r.height * 0.5f) * points);
    PushClick(x, y, true);
    loop->StepFrame();
    PushClick(x, y, false);
    loop->StepFrame();
  }
};

// A mouse click on world 1 in the menu opens the level; W held walks the player forwards, the right arrow to
// the right, and letting go stops it; Escape opens the pause window and closes it again; closing the window
// asks the application to quit.
TEST_F(WindowInput, ClicksKeysAndTheCloseButtonComeThroughSdlsQueue) {
  ASSERT_TRUE(StepUntil([&] { return Shown("MainMenuWindow") && !Active("LoadingCanvas/LoadingScreen"); }, 600));
  StepFrames(10);
  Click("Canvas/MainMenuWindow/WorldList/Content/Outpost");
  ASSERT_TRUE(StepUntil([&] { return Shown("GameplayWindow") && !Active("LoadingCanvas/LoadingScreen"); }, 600));
  StepFrames(30);

  engine::GameObject* player = world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  const struct {
    SDL_Scancode key;
    engine::Vector3 direction;
  } walks[] = {{SDL_SCANCODE_W, {0.0f, 0.0f, 1.0f}}, {SDL_SCANCODE_RIGHT, {1.0f, 0.0f, 0.0f}}};
  for (const auto& walk : walks) {
    SCOPED_TRACE(SDL_GetScancodeName(walk.key));
    const engine::Vector3 before = player->transform().position();
    PushKey(walk.key, true);
    StepFrames(30);
    PushKey(walk.key, false);
    StepFrames(2);
    const engine::Vector3 moved = player->transform().position() - before;
    EXPECT_GT(glm::dot(moved, walk.direction), 1.0f);
    const engine::Vector3 stopped = player->transform().position();
    StepFrames(10);
    EXPECT_LT(glm::length(player->transform().position() - stopped), 0.05f);
  }

  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  StepFrames(2);
  auto* ui = world().FindAnyObjectByType<game::UIManager>(true);
  EXPECT_NE(dynamic_cast<game::PauseWindow*>(ui->CurrentWindow()), nullptr);
  EXPECT_EQ(world().time().timeScale, 0.0f);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  StepFrames(2);
  EXPECT_TRUE(Shown("GameplayWindow"));
  EXPECT_EQ(world().time().timeScale, 1.0f);

  // The real-time loop runs the same fixed steps, here as many as asked for.
  const std::int64_t before = world().time().frameCount;
  EXPECT_EQ(loop->Run(12), 12);
  EXPECT_EQ(world().time().frameCount - before, 12);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_EQ(loop->Run(), 0);
  EXPECT_TRUE(world().Subsystem<engine::Application>().isQuitting());
}

}  // namespace
}  // namespace window::testing
