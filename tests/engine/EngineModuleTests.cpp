/*
 * Checks how a world is put together from its subsystems: the fixed order of a full EngineWorld,
 * and the failures for a subsystem that is absent or added twice.
 */
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/Assert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeName.h"

namespace engine {
namespace {

// Turns an assertion failure into an exception, which EXPECT_THROW can then catch.
[[noreturn]] void Throw(const AssertionFailure& failure) { throw std::logic_error(std::string(failure.message)); }

TEST(EngineModuleTest, SubsystemsRunInTheirDeclaredOrderWhateverTouchesThemFirst) {
  std::vector<std::string> names;
  EngineWorld world;
  for (WorldSubsystem* subsystem : world.subsystems())
    names.push_back(ShortTypeName(DemangledName(typeid(*subsystem))));
  // ElementsAre checks order and length, so adding, removing or moving a subsystem means changing
  // this list of 16.
  EXPECT_THAT(names, testing::ElementsAre("WorldSettings", "InvokeScheduler", "PhysicsWorld", "NavMesh",
                                          "AnimatorSystem", "AudioSystem", "EventSystem", "InputSystem", "Application",
                                          "CameraRegistry", "Screen", "DebugDraw", "Vibration", "LifetimeScopeRegistry",
                                          "RootScope", "SceneManager"));
}

TEST(EngineModuleTest, AMissingOrDoubledSubsystemIsABrokenSetUp) {
  ScopedAssertionHandler throwing(&Throw);
  World bare;
  // The two lookups differ on a bare World: GetSubsystem answers null, while Subsystem treats the
  // absence as an assertion failure.
  EXPECT_EQ(bare.GetSubsystem<PhysicsWorld>(), nullptr);
  EXPECT_THROW(bare.Subsystem<PhysicsWorld>(), std::logic_error);
  EngineWorld world;
  EXPECT_THROW(world.AddSubsystem<PhysicsWorld>(), std::logic_error);
}

}  // namespace
}  // namespace engine
