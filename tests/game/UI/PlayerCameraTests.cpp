/*
 * Steps a PlayerCamera through frames of 0.02 s in an engine world and compares where it ends up
 * with hand-worked positions. A test places the target and the camera first and then runs frames,
 * since the camera finds its tagged target and takes its offset from the scene while the world
 * steps. The cases cover the kept and configured offsets, the speed cap, the boundaries, zoom and
 * height, a missing target and the shipped template.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "game/GameModule.h"
#include "game/UI/PlayerCamera.h"

namespace game {
namespace {

using engine::Vector3;

class PlayerCameraTest : public testing::Test {
 protected:
  PlayerCameraTest() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
  }

  // The tag, not the object's name, is what the camera searches by, so a target has to carry it
  // before the first frame.
  engine::GameObject& Target(const Vector3& at) {
    engine::GameObject* player = world.CreateGameObject("Player");
    player->SetTag("Player");
    player->transform().SetPosition(at);
    return *player;
  }
  // maintainOffset is set after the component is added but before a frame runs, which is early
  // enough for the camera to honour it.
  PlayerCamera& Camera(const Vector3& at, bool maintainOffset = true) {
    engine::GameObject* go = world.CreateGameObject("Camera");
    go->transform().SetPosition(at);
    auto* camera = go->AddComponent<PlayerCamera>();
    camera->maintainOffset = maintainOffset;
    return *camera;
  }
  static void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
  }

  // Declared before the world, so it is constructed first and destroyed last, outliving the
  // objects built from its assets.
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
};

TEST_F(PlayerCameraTest, TheSceneOffsetIsKeptOrTheConfiguredOneIsJumpedTo) {
  Target({0, 0, 0});
  engine::LogCapture log;
  PlayerCamera& kept = Camera({0, 12, -8});
  // With maintainOffset off, the starting point {3, 3, 3} is dropped: the camera goes to the
  // target at the origin plus the configured offset {0, 10, -5}.
  PlayerCamera& jumped = Camera({3, 3, 3}, false);
  world.StepFrames(5, 0.02f);
  ExpectNear(kept.InitialOffset(), {0, 12, -8});
  ExpectNear(kept.transform().position(), {0, 12, -8});
  ExpectNear(jumped.transform().position(), {0, 10, -5});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Camera automatically found target: Player"));
}

TEST_F(PlayerCameraTest, AFastTargetIsFollowedAtNoMoreThanTheFollowSpeed) {
  engine::GameObject& player = Target({0, 0, 0});
  PlayerCamera& camera = Camera({0, 10, -5});
  world.StepFrames(1, 0.02f);
  // The target covers 200 * 0.2 = 40 units while the camera may cover at most 200 * 0.1 = 20, so
  // it stays behind and the cap is under test throughout.
  for (int frame = 0; frame < 200; ++frame) {
    player.transform().SetPosition(player.transform().position() + Vector3(0.2f, 0, 0));  // 10 units per second
    const Vector3 before = camera.transform().position();
    world.StepFrames(1, 0.02f);
    EXPECT_LE(glm::length(camera.transform().position() - before), 5.0f * 0.02f + 1e-4f) << "frame " << frame;
  }
  EXPECT_GT(camera.transform().position().x, 5.0f);
}

TEST_F(PlayerCameraTest, BoundariesHoldXAndZButNeverY) {
  engine::GameObject& player = Target({0, 0, 0});
  PlayerCamera& camera = Camera({0, 10, -5});
  camera.useBoundaries = true;
  // At 1000 units per second a frame allows 20 units, so the speed cap does not decide where the
  // camera stops.
  camera.followSpeed = 1000.0f;
  world.StepFrames(1, 0.02f);
  player.transform().SetPosition({300, 40, -300});
  world.StepFrames(300, 0.02f);
  const Vector3 at = camera.transform().position();
  EXPECT_FLOAT_EQ(at.x, 50.0f);
  EXPECT_FLOAT_EQ(at.z, -50.0f);
  // The target's height of 40 plus the offset of 10 puts the goal at 50, and the camera gets close
  // to it without being held.
  EXPECT_GT(at.y, 45.0f);
}

TEST_F(PlayerCameraTest, ZoomIsAlwaysBehindTheTarget) {
  Target({0, 0, 0});
  PlayerCamera& camera = Camera({0, 10, -5});
  world.StepFrames(1, 0.02f);
  camera.SetZoom(8);
  EXPECT_EQ(camera.offset.z, -8.0f);
  ExpectNear(camera.InitialOffset(), {0, 10, -8});
  camera.SetZoom(-8);
  EXPECT_EQ(camera.offset.z, -8.0f);
  camera.SetHeight(20);
  ExpectNear(camera.offset, {0, 20, -8});
}

TEST_F(PlayerCameraTest, WithoutATaggedObjectItWarnsAndStaysUntilHandedATarget) {
  engine::LogCapture log;
  PlayerCamera& camera = Camera({1, 2, 3});
  world.StepFrames(10, 0.02f);
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              testing::ElementsAre("No target with tag 'Player' found for camera to follow!"));
  ExpectNear(camera.transform().position(), {1, 2, 3});

  engine::GameObject* spawned = world.CreateGameObject("Hero");
  spawned->transform().SetPosition({0, 0, 10});
  // The offset is measured at once, without a frame: {1, 2, 3} - {0, 0, 10} = {1, 2, -7}.
  camera.Initialize(&spawned->transform());
  ExpectNear(camera.InitialOffset(), {1, 2, -7});
}

TEST_F(PlayerCameraTest, TheShippedCameraFollowsThePlayerAtItsAuthoredOffset) {
  engine::GameObject& player = Target({4, 0, 4});
  std::shared_ptr<engine::Resolver> resolver = engine::ContainerBuilder(world).Build();
  engine::GameObject& go = resolver->Instantiate(database.Load<engine::Template>("templates/follow_camera"));
  auto* camera = go.GetComponent<PlayerCamera>();
  ASSERT_NE(camera, nullptr);
  world.StepFrames(1, 0.02f);
  ASSERT_EQ(camera->Target(), &player.transform());
  ExpectNear(camera->InitialOffset(), {-4, 14, -13});
  player.transform().SetPosition({10, 0, 10});
  world.StepFrames(600, 0.02f);
  // The target's new position plus the authored offset: {10, 0, 10} + {-4, 14, -13} = {6, 14, -3}.
  ExpectNear(go.transform().position(), {6, 14, -3});
}

}  // namespace
}  // namespace game
