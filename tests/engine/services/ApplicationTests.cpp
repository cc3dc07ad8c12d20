/*
 * Checks the Application and Vibration subsystems of a fresh EngineWorld, which record requests as
 * state that can be read back, so a quit request here does not end the process.
 */
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/services/Vibration.h"

namespace engine {
namespace {

TEST(ApplicationTest, QuitRaisesOnceThenReportsQuittingWithTheFirstRequestsExitCode) {
  engine::EngineWorld world;
  Application& app = world.Subsystem<Application>();
  EXPECT_FALSE(app.isQuitting());
  EXPECT_EQ(app.exitCode(), 0);
  int raised = 0;
  // Starts as true so that the false expected below proves the handler ran and found the flag not
  // yet set.
  bool quittingSeenByHandler = true;
  app.quitting.Add([&] {
    ++raised;
    quittingSeenByHandler = app.isQuitting();
  });
  app.Quit(1);
  // The later request is ignored as a whole: the event is not raised again and the exit code stays
  // 1.
  app.Quit(0);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(quittingSeenByHandler);
  EXPECT_TRUE(app.isQuitting());
  EXPECT_EQ(app.exitCode(), 1);
}

TEST(ApplicationTest, FrameRateAndHeadlessFlag) {
  engine::EngineWorld world;
  Application& app = world.Subsystem<Application>();
  EXPECT_EQ(app.targetFrameRate(), Application::kDefaultTargetFrameRate);
  EXPECT_FALSE(app.isHeadless());
  app.SetTargetFrameRate(30);
  app.SetHeadless(true);
  EXPECT_EQ(app.targetFrameRate(), 30);
  EXPECT_TRUE(app.isHeadless());
}

TEST(VibrationTest, CountsRequests) {
  engine::EngineWorld world;
  Vibration& vibration = world.Subsystem<Vibration>();
  vibration.Vibrate();
  vibration.Vibrate();
  EXPECT_EQ(vibration.requestCount(), 2);
  vibration.ResetCount();
  EXPECT_EQ(vibration.requestCount(), 0);
}

}  // namespace
}  // namespace engine
