/*
 * Checks that GameplayLoopManager counts pause requests and that the world's time scale follows
 * the count: 0 while a request is open, 1 once none is. A table of step strings drives the
 * counting test, and a second test destroys the manager's object in mid-pause.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/GameplayLoopManager.h"

namespace game {
namespace {

// A sequence of pause requests: 'p' Pause, 'u' Unpause(false), 'f' Unpause(true).
struct PauseCase {
  std::string name;
  std::string steps;
  int counter;
  float timeScale;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of the struct's bytes.
void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseCounterTest : public testing::TestWithParam<PauseCase> {
 protected:
  engine::EngineWorld world;
};

TEST_P(PauseCounterTest, NestedRequestsNeedAsManyReleases) {
  auto* loop = world.CreateGameObject("Run")->AddComponent<GameplayLoopManager>();
  // Steps apply from left to right: "ppuuu" counts 1, 2, 1, 0, 0. Were the count to fall to -1, a
  // later pause would only bring it back to 0 and time would run on.
  for (char step : GetParam().steps) {
    if (step == 'p') loop->Pause();
    if (step == 'u') loop->Unpause(false);
    if (step == 'f') loop->Unpause(true);
  }
  EXPECT_EQ(loop->PauseCounter(), GetParam().counter);
  EXPECT_EQ(world.time().timeScale, GetParam().timeScale);
}

INSTANTIATE_TEST_SUITE_P(Pauses, PauseCounterTest,
                         testing::Values(PauseCase{"TwoPausesOneRelease", "ppu", 1, 0.0f},
                                         PauseCase{"TwoPausesTwoReleases", "ppuu", 0, 1.0f},
                                         PauseCase{"AnExtraReleaseStaysAtZero", "ppuuu", 0, 1.0f},
                                         PauseCase{"ForceReleasesAll", "pppf", 0, 1.0f},
                                         PauseCase{"APauseAfterAnExtraReleaseStopsAgain", "upp", 2, 0.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(GameplayLoopManagerTest, UnloadingTheLevelWhilePausedLetsTimeRunAgain) {
  engine::EngineWorld world;
  engine::GameObject* run = world.CreateGameObject("Run");
  auto* loop = run->AddComponent<GameplayLoopManager>();
  world.StepFrames(1, 0.02f);
  // Two requests are open, so a teardown that released just one would leave the count at 1 and
  // time stopped.
  loop->Pause();
  loop->Pause();
  world.Destroy(run);
  world.StepFrames(1, 0.02f);
  EXPECT_EQ(world.time().timeScale, 1.0f);
}

}  // namespace
}  // namespace game
