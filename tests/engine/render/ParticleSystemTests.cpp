/*
 * Steps particle systems by quarter seconds and checks their states and particle counts through
 * play, pause, stop, looping and deactivation. Play and Stop can act on a whole subtree. Stopping
 * without clearing ends emission first, and the system counts as stopped only when its last
 * particle has died. The fixture builds systems that do not start by themselves, so each test
 * decides when time begins for them.
 */
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;

  ParticleSystem* MakeSystem(const char* name, Transform* parent = nullptr) {
    GameObject* go = world.CreateGameObject(name);
    // The object stays inactive until playOnAwake is off. Added to an active object, the component
    // could start playing before the setting is changed.
    go->SetActive(false);
    if (parent != nullptr) go->transform().SetParent(parent);
    auto* system = go->AddComponent<ParticleSystem>();
    system->main().playOnAwake = false;
    go->SetActive(true);
    return system;
  }
};

TEST_F(ParticleSystemTest, StopAndClearReachesChildrenAtOnce) {
  ParticleSystem* root = MakeSystem("Effect");
  ParticleSystem* child = MakeSystem("Sparks", &root->transform());
  ParticleSystem* grandchild = MakeSystem("Smoke", &child->transform());

  root->Play(true);
  // One second in all, enough for every system in the chain to have emitted something.
  world.StepFrames(4, 0.25f);
  for (ParticleSystem* system : {root, child, grandchild}) {
    EXPECT_TRUE(system->isPlaying());
    EXPECT_GT(system->particleCount(), 0);
  }

  root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  for (ParticleSystem* system : {root, child, grandchild}) {
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->isStopped());
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(system->particleCount(), 0);
  }
  // More time passes to show that the cleared systems do not start emitting again.
  world.StepFrames(4, 0.25f);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_TRUE(grandchild->isStopped());
}

TEST_F(ParticleSystemTest, StopWithoutClearLetsParticlesLiveOut) {
  ParticleSystem* system = MakeSystem("Effect");
  // Fixes the lifetime so that the four steps after the stop, 1 s together, outlast even the
  // youngest particle.
  system->main().startLifetime = 1.0f;
  system->Play();
  world.StepFrames(2, 0.25f);
  const int alive = system->particleCount();
  ASSERT_GT(alive, 0);

  system->Stop();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_FALSE(system->isEmitting());
  // Neither playing nor stopped: particles are still alive, so code that waits for the end of an
  // effect must ask isStopped and not isPlaying.
  EXPECT_FALSE(system->isStopped());
  EXPECT_EQ(system->particleCount(), alive);
  world.StepFrames(4, 0.25f);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isStopped());
}

TEST_F(ParticleSystemTest, OneShotPlaysItsDurationThenEndsWithItsLastParticle) {
  ParticleSystem* system = MakeSystem("Burst");
  system->main().loop = false;
  system->main().duration = 1.0f;
  system->main().startLifetime = 0.5f;
  // With no steady emission, the counts below come from the bursts alone.
  system->emission().rateOverTime = 0.0f;
  system->emission().burstCount = 5;
  system->Play();
  // The burst comes out within Play itself, before the world takes a step.
  EXPECT_EQ(system->particleCount(), 5);

  world.StepFrames(1, 0.25f);
  EXPECT_EQ(system->particleCount(), 5);
  world.StepFrames(1, 0.25f);  // 0.5 s: the burst's lifetime is over
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_TRUE(system->isPlaying());  // the cycle still runs
  // That makes 1 s, the full duration. No particle is left by then, so the system stops at once.
  world.StepFrames(2, 0.25f);
  EXPECT_TRUE(system->isStopped());
  EXPECT_FALSE(system->isEmitting());
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsEveryCycleAndRespectsTheCap) {
  ParticleSystem* system = MakeSystem("Loop");
  system->main().duration = 0.5f;
  system->main().maxParticles = 12;
  system->emission().rateOverTime = 0.0f;
  system->emission().burstCount = 5;
  system->Play();
  world.StepFrames(2, 0.25f);  // second cycle starts
  // The first burst is still alive when the second comes, so 5 + 5 = 10.
  EXPECT_EQ(system->particleCount(), 10);
  world.StepFrames(2, 0.25f);
  // A third burst would make 15, but the cap of 12 lets just two of its particles in.
  EXPECT_EQ(system->particleCount(), 12);
  EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnEnableAndDeactivationClears) {
  GameObject* go = world.CreateGameObject("Auto");
  go->SetActive(false);
  auto* system = go->AddComponent<ParticleSystem>();
  // While its object is inactive, a system with playOnAwake does not start; activation is what
  // triggers it.
  EXPECT_FALSE(system->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(system->isPlaying());
  world.StepFrames(2, 0.25f);
  EXPECT_GT(system->particleCount(), 0);
  // Deactivation both stops and clears, unlike a plain Stop.
  go->SetActive(false);
  EXPECT_TRUE(system->isStopped());
  EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayWithoutChildrenLeavesThemAlone) {
  ParticleSystem* root = MakeSystem("Effect");
  ParticleSystem* child = MakeSystem("Child", &root->transform());
  root->Play(false);
  EXPECT_TRUE(root->isPlaying());
  EXPECT_FALSE(child->isPlaying());
  // Paused before the first step, so the time must still be exactly 0 after two steps.
  root->Pause();
  world.StepFrames(2, 0.25f);
  EXPECT_TRUE(root->isPaused());
  EXPECT_FLOAT_EQ(root->time(), 0.0f);
  // Resumes the paused root and, without an argument, also starts the child that Play(false) left
  // alone.
  root->Play();
  EXPECT_TRUE(root->isPlaying());
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, PausedTimeScaleFreezesTheSimulation) {
  ParticleSystem* system = MakeSystem("Effect");
  system->Play();
  world.StepFrames(2, 0.25f);
  const float time = system->time();
  const int count = system->particleCount();
  // The world still steps, but scaled time stands still, so nothing is emitted and no particle
  // ages.
  world.time().timeScale = 0.0f;
  world.StepFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(system->time(), time);
  EXPECT_EQ(system->particleCount(), count);
}

}  // namespace
}  // namespace engine
