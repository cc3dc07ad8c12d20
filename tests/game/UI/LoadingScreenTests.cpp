/*
 * Steps a world by hand to check how the loading screen animates its bar and closes after a delay.
 * The animation runs on unscaled time and the delay on game time, so a pause stops only the close.
 * Opening the screen through the UIManager drops a close that is still pending.
 */
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/UI/LoadingScreen.h"
#include "game/UI/UIManager.h"

namespace game {
namespace {

class LoadingScreenTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  LoadingScreen* screen = nullptr;
  engine::Slider* bar = nullptr;
  UIManager* ui = nullptr;

  // The bar is an object of its own, not a child of the screen, so it stays readable after the
  // screen is closed. The manager needs the screen assigned for EnableLoadingScreen to reach it.
  void SetUp() override {
    engine::GameObject* go = world.CreateGameObject("LoadingScreen");
    screen = go->AddComponent<LoadingScreen>();
    engine::GameObject* barObject = world.CreateGameObject("Bar");
    bar = barObject->AddComponent<engine::Slider>();
    screen->progressBar = bar;
    ui = world.CreateGameObject("UI")->AddComponent<UIManager>();
    ui->loadingScreen = screen;
  }
};

TEST_F(LoadingScreenTest, AnimatedProgressEasesToTheTargetOnUnscaledTime) {
  bar->SetValue(0.3f);
  world.time().timeScale = 0.0f;  // paused: the bar still moves
  world.Step(0.1f);
  // The way is 0.45 - 0.3 = 0.15. Each 0.1 s adds 0.2 to t, and 3t² - 2t³ gives 0.12 - 0.016 =
  // 0.104 at t = 0.2.
  screen->SetLoadingProgress(0.45f, true);
  // The first step is taken at once with this frame's unscaled time: t = 0.2, eased 0.104.
  EXPECT_NEAR(bar->value(), 0.3f + 0.15f * 0.104f, 1e-5f);
  world.Step(0.1f);
  EXPECT_NEAR(bar->value(), 0.3f + 0.15f * 0.352f, 1e-5f);  // t = 0.4
  // Three more steps take t from 0.4 to 1.
  world.StepFrames(3, 0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 0.45f);
}

TEST_F(LoadingScreenTest, ANewAnimationStartsFromWhereTheBarStands) {
  world.Step(0.1f);
  screen->SetLoadingProgress(1.0f, true);
  world.Step(0.1f);
  const float reached = bar->value();
  // From a bar at 0, the first animation has reached 0.352; the new one takes its first step at
  // once, to about 0.352 x 0.896 = 0.315.
  screen->SetLoadingProgress(0.0f, true);
  EXPECT_LT(bar->value(), reached);
  EXPECT_GT(bar->value(), 0.0f);
  world.StepFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

TEST_F(LoadingScreenTest, TargetsAreClampedWhenAnimatedAndPassedOnWhenImmediate) {
  world.Step(0.1f);
  screen->SetLoadingProgress(3.0f, true);
  world.StepFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  // Raises the slider's own limit, which would otherwise hide whether the screen clamps an
  // immediate target.
  bar->SetMaxValue(5.0f);
  screen->SetLoadingProgress(3.0f, false);
  EXPECT_FLOAT_EQ(bar->value(), 3.0f);
}

TEST_F(LoadingScreenTest, CloseDelayedFillsTheBarAndClosesAfterTheDelayInGameTime) {
  ui->EnableLoadingScreen(true);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  world.Step(0.1f);
  screen->CloseDelayed(0.5f);
  // 0.4 s of the 0.5 s delay: the bar is full but the screen still up, until the fifth step.
  world.StepFrames(4, 0.1f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  world.Step(0.1f);
  EXPECT_FALSE(screen->gameObject().activeSelf());
}

TEST_F(LoadingScreenTest, WhilePausedTheCloseWaits) {
  screen->CloseDelayed(0.5f);
  world.time().timeScale = 0.0f;
  world.StepFrames(20, 0.1f);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  world.time().timeScale = 1.0f;
  world.StepFrames(6, 0.1f);
  EXPECT_FALSE(screen->gameObject().activeSelf());
}

TEST_F(LoadingScreenTest, OpeningTheScreenAgainCancelsAPendingClose) {
  screen->CloseDelayed(0.5f);
  world.StepFrames(3, 0.1f);
  ui->EnableLoadingScreen(true);  // a new load within the delay keeps its screen
  world.StepFrames(10, 0.1f);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  EXPECT_FALSE(screen->IsClosePending());
}

TEST_F(LoadingScreenTest, OnlyTheLastDelayedCloseTakesPlace) {
  screen->CloseDelayed(0.5f);
  world.StepFrames(3, 0.1f);
  screen->CloseDelayed(0.5f);
  // At 0.6 s the first close, due at 0.5 s, would have happened; the second is due at 0.8 s.
  world.StepFrames(3, 0.1f);
  EXPECT_TRUE(screen->gameObject().activeSelf());
  world.StepFrames(3, 0.1f);
  EXPECT_FALSE(screen->gameObject().activeSelf());
}

TEST_F(LoadingScreenTest, DestroyingTheScreenStopsItsTasks) {
  screen->SetLoadingProgress(1.0f, true);
  screen->CloseDelayed(0.5f);
  // Both the animation and the delayed close are pending here.
  world.DestroyImmediate(&screen->gameObject());
  world.StepFrames(10, 0.1f);  // nothing resumes into the destroyed screen
  SUCCEED();
}

}  // namespace
}  // namespace game
