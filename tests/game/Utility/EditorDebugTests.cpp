/*
 * Checks that the debug helpers pass messages to the engine log and lines to the world's debug
 * drawing. Log output is caught by a LogCapture created before the calls, and drawn lines are read
 * back from the DebugDraw subsystem.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"
#include "game/Utility/EditorDebug.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

TEST(EditorDebugTest, ForwardsToTheLogAtTheSameLevel) {
  LogCapture capture;
  EditorDebug::Log("info");
  EditorDebug::LogWarning("careful");
  EditorDebug::LogError("broken");
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "info"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "careful"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken"));
  EditorDebug::LogException(std::runtime_error("thrown"));
  // Three messages plus the exception make four entries, so nothing is dropped or logged twice.
  EXPECT_EQ(capture.entries().size(), 4u);
}

TEST(EditorDebugTest, TimedLogCarriesFrameAndGameTime) {
  engine::EngineWorld world;
  // Three frames of 0.25 s give frame 3 and time 0.75, printed with three decimals as 0.750.
  world.StepFrames(3, 0.25f);
  LogCapture capture;
  EditorDebug::LogTimed(world, "hello");
  EXPECT_TRUE(capture.Contains(LogLevel::Info, "<color=cyan>[Frame:3][Time:0.750]</color> hello"));

  EditorDebug::LogTimed(world, "traced", nullptr, true);
  const std::string traced = capture.entries().back().message;
  const std::string head = "<color=cyan>[Frame:3][Time:0.750]</color> traced\n<color=yellow>Stack Trace:</color>\n";
  // The trace itself differs between builds, so only the fixed head is compared, followed by a
  // check that something comes after it.
  EXPECT_EQ(traced.substr(0, head.size()), head);
  EXPECT_GT(traced.size(), head.size());
}

TEST(EditorDebugTest, LogWithStack) {
  LogCapture capture;
  EditorDebug::LogWithStack("where");
  const std::string text = capture.entries().back().message;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("where\nStack Trace:\n", 0), 0u);
}

TEST(EditorDebugTest, DrawsThroughTheWorldsDebugDrawing) {
  engine::EngineWorld world;
  EditorDebug::DrawLine(world, {0, 0, 0}, {1, 0, 0}, engine::Color::white(), 2.0f);
  EditorDebug::DrawRay(world, {0, 1, 0}, {0, 2, 0}, engine::Color::white());
  const auto& lines = world.Subsystem<engine::DebugDraw>().lines();
  ASSERT_EQ(lines.size(), 2u);
  // The second vector of DrawRay is a direction, not an end point: (0, 1, 0) + (0, 2, 0) ends at
  // (0, 3, 0).
  EXPECT_EQ(lines[1].end, engine::Vector3(0, 3, 0));
}

}  // namespace
}  // namespace game
