/*
 * Steps a world by quarter seconds to show when debug lines expire: one without a duration after a
 * single frame, one with a duration once that time has passed.
 */
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "engine/render/DebugDraw.h"

namespace engine {
namespace {

TEST(DebugDrawTest, LinesOutliveTheirFrameAndThenTheirDuration) {
  engine::EngineWorld world;
  DebugDraw& draw = world.Subsystem<DebugDraw>();
  world.Step(0.25f);
  draw.DrawLine({0, 0, 0}, {1, 0, 0}, Color::red());
  draw.DrawRay({0, 0, 0}, {0, 2, 0}, Color::green(), 0.6f);
  ASSERT_EQ(draw.lines().size(), 2u);
  EXPECT_EQ(draw.lines()[1].end, Vector3(0, 2, 0));

  world.Step(0.25f);  // the one-frame line has been seen once
  ASSERT_EQ(draw.lines().size(), 1u);
  EXPECT_EQ(draw.lines()[0].color, Color::green());
  // At 0.5 s the ray, drawn for 0.6 s, is still there; the next step passes its end.
  world.Step(0.25f);
  EXPECT_EQ(draw.lines().size(), 1u);
  world.Step(0.25f);  // 0.75 s after drawing
  EXPECT_TRUE(draw.lines().empty());
}

}  // namespace
}  // namespace engine
