/*
 * Checks which sounds CharacterSoundController plays and when, using a fake sound manager that
 * records clip names and blends instead of mixing audio. The fixture wires one character with
 * health, the controller and the fake, then steps a frame so that the controller follows the
 * health. Walking sounds form a chain in which a step schedules the next through the world's
 * InvokeScheduler, so those tests step frames and count plays or pending calls. Clips are made in
 * code with a chosen length, because the length sets the rhythm of the chain.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/tasks/InvokeScheduler.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/CharacterSoundController.h"
#include "game/Characters/ISoundManager.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

using Category = CharacterSoundController::SoundCategory;

// Plays through a rotation of two pooled sources, as the sound manager does, and records what it played.
class FakeSoundManager : public ISoundManager {
 public:
  explicit FakeSoundManager(engine::World& world) {
    engine::GameObject* object = world.CreateGameObject("Sounds");
    for (int i = 0; i < 2; ++i) sources.push_back(object->AddComponent<engine::AudioSource>());
  }
  engine::AudioSource* PlaySound(engine::AudioClip* clip, const engine::Vector3&, float, float spatialBlend,
                                 bool) override {
    played.push_back(clip->name());
    blends.push_back(spatialBlend);
    // The counter keeps growing and the remainder picks the source: plays 0, 1 and 2 use sources
    // 0, 1 and 0. The third play therefore cuts off whatever the first one started.
    engine::AudioSource* source = sources[next++ % sources.size()];
    source->Stop();
    source->SetClip(clip);
    source->Play();
    return source;
  }
  engine::AudioSource* PlaySound(engine::AudioClip* clip, const engine::Vector3& position, bool localMuted,
                                 float volume, float spatialBlend) override {
    // A locally muted sound yields a null source and is not recorded; otherwise the call goes
    // through the other overload, so both leave the same trace.
    return localMuted ? nullptr : PlaySound(clip, position, volume, spatialBlend, false);
  }

  std::vector<engine::AudioSource*> sources;
  std::size_t next = 0;
  std::vector<std::string> played;
  std::vector<float> blends;
};

class SoundTest : public testing::Test {
 protected:
  SoundTest() {
    character = env.world.CreateGameObject("Grunt");
    health = character->AddComponent<BaseHealthController>();
    sound = character->AddComponent<CharacterSoundController>();
    sound->SetSoundManager(&sounds);
    health->Initialize(env.Stats(env.Base(100.0f)), nullptr);
    env.world.StepFrames(1, 0.1f);  // the sound controller starts and follows the health
  }

  engine::AudioClip& Clip(const std::string& name, float length) {
    engine::AudioClip& clip = env.assets.Make<engine::AudioClip>();
    clip.SetName(name);
    clip.length = length;
    return clip;
  }

  // Counts the pending calls of the whole world, so zero means that no walking step is waiting
  // either.
  int Pending() { return env.world.Subsystem<engine::InvokeScheduler>().pendingCount(); }

  test::CharacterWorld env;
  // Must stay below env: members are built in declaration order, and this one creates its sources
  // in env.world.
  FakeSoundManager sounds{env.world};
  engine::GameObject* character = nullptr;
  BaseHealthController* health = nullptr;
  CharacterSoundController* sound = nullptr;
};

TEST_F(SoundTest, CategorySoundsAreDrawnWithTheWorldsSeededRandomSource) {
  for (const char* name : {"a", "b", "c", "d"}) sound->attackingSounds.emplace_back(&Clip(name, 0.1f));
  env.world.random().SetSeed(7);
  for (int i = 0; i < 6; ++i) sound->PlaySound(Category::Attack);
  // A second generator with the same seed predicts the picks. It matches only if a play takes
  // exactly one draw over the four clips; an extra draw would shift the rest of the sequence. The
  // clips were added in the order a to d, so index 2 stands for "c".
  engine::Random same(7);
  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) expected.push_back(std::string(1, static_cast<char>('a' + same.Index(4))));
  EXPECT_EQ(sounds.played, expected);
  EXPECT_EQ(sounds.blends, std::vector<float>(6, 0.0f)) << "category sounds are flat";
}

TEST_F(SoundTest, DamageAndDeathPlayTheirOwnCategories) {
  sound->damageSounds.emplace_back(&Clip("hurt", 0.1f));
  sound->deathSounds.emplace_back(&Clip("fall", 0.1f));
  // 150 damage against 100 health hurts and kills in one blow, which fixes the order too: the hurt
  // sound comes before the death sound.
  health->TakeDamage(150.0f);
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"hurt", "fall"}));
}

TEST_F(SoundTest, MutedCharactersAndEmptyCategoriesStaySilent) {
  // Comes before the muting, so the silence here is due to the empty category alone.
  sound->PlaySound(Category::Gather);
  sound->attackingSounds.emplace_back(&Clip("swing", 0.1f));
  sound->walkingSounds.emplace_back(&Clip("step", 0.1f));
  sound->SetIsMuted(true);
  sound->PlaySound(Category::Attack);
  sound->PlayPersistentSound(Category::Attack);
  sound->StartRandomWalkingSounds();
  EXPECT_TRUE(sounds.played.empty());
  EXPECT_EQ(Pending(), 0);
}

TEST_F(SoundTest, WalkingStepsFollowEachOtherByTheirLength) {
  sound->walkingSounds.emplace_back(&Clip("step", 0.25f));
  sound->StartRandomWalkingSounds();
  env.world.StepFrames(10, 0.1f);
  EXPECT_EQ(sounds.played.size(), 4u) << "at 0, 0.3, 0.6 and 0.9 s (each step waits a whole frame past 0.25 s)";
  sound->StopWalkingSounds();
  env.world.StepFrames(10, 0.1f);
  EXPECT_EQ(sounds.played.size(), 4u);
}

TEST_F(SoundTest, RestartingTheWalkKeepsOneChain) {
  sound->walkingSounds.emplace_back(&Clip("step", 0.5f));
  sound->StartRandomWalkingSounds();
  env.world.StepFrames(1, 0.1f);
  sound->StopWalkingSounds();
  // Had the first chain survived the stop, it would add its own steps from about 0.5 s on, and the
  // count would go above six.
  sound->StartRandomWalkingSounds();  // before the first chain's next step fires
  env.world.StepFrames(20, 0.1f);
  // One chain: the two starts, then a step every 0.5 s after the second start (0.1 + 0.5k).
  EXPECT_EQ(sounds.played.size(), 2u + 4u);
}

TEST_F(SoundTest, StoppingLeavesASourceThatNowPlaysAnotherSound) {
  // Five seconds outlast the test, which steps no frames, so a source that has stopped was stopped
  // by the controller.
  sound->walkingSounds.emplace_back(&Clip("step", 5.0f));
  sound->StartRandomWalkingSounds();
  engine::AudioSource* stepSource = sounds.sources[0];
  // Both pooled sources are used again by other sounds: the step's source now plays a shout.
  sounds.PlaySound(&Clip("bell", 5.0f), {}, 1.0f, 0.0f, false);
  sounds.PlaySound(&Clip("shout", 5.0f), {}, 1.0f, 0.0f, false);
  ASSERT_EQ(stepSource->clip()->name(), "shout");
  sound->StopWalkingSounds();
  EXPECT_TRUE(stepSource->isPlaying()) << "someone else's sound keeps playing";

  sound->StartRandomWalkingSounds();
  // The step, the bell and the shout were plays 0 to 2, so the new step is play 3 and lands on
  // source 3 % 2 = 1.
  engine::AudioSource* own = sounds.sources[1];
  ASSERT_EQ(own->clip()->name(), "step");
  sound->StopWalkingSounds();
  EXPECT_FALSE(own->isPlaying());
}

TEST_F(SoundTest, AStepWithoutLengthEndsTheChainWithAWarning) {
  sound->walkingSounds.emplace_back(&Clip("silence", 0.0f));
  // Has to exist before the walk starts, since the warning is logged during that call.
  engine::LogCapture log;
  sound->StartRandomWalkingSounds();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "Walking sound silence of Grunt has no length; the walking sounds stop"));
  EXPECT_EQ(Pending(), 0);
  env.world.StepFrames(3, 0.1f);
  EXPECT_TRUE(sounds.played.empty());
}

}  // namespace
}  // namespace game
