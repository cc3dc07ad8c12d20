/*
 * Checks that audio sources keep track of playback by the world's time alone. The fixture gives a
 * source a clip three frames long, and the tests start it, step the world by fixed frames and
 * compare the position and playing state. Other tests cover what stops or prevents a sound, how
 * settings are limited and combined into the effective volume, and which listener is current.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineModule.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

// The clip's 0.75 is exactly three of these frames, and both values are exact in binary, so the
// sums have no rounding error at the end of the clip.
constexpr float kFrame = 0.25f;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    clip->SetName("Step");
    clip->length = 0.75f;
    source = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    // The clip is set after the component was added and enabled, so play on awake found nothing to
    // play and the tests start silent.
    source->SetClip(clip.get());
  }

  engine::EngineWorld world;
  std::unique_ptr<AudioClip> clip = std::make_unique<AudioClip>();
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, IsPlayingEndsWithTheClip) {
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  world.StepFrames(2, kFrame);
  EXPECT_TRUE(source->isPlaying());
  // Two frames of 0.25 give 0.5. The third reaches the length of 0.75, where the sound ends and
  // its time goes back to 0.
  EXPECT_FLOAT_EQ(source->time(), 0.5f);
  world.Step(kFrame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

// Started inside a frame, a sound stops in the same frame as a delay of its length started with it.
class PlaysAndWaits : public Component {
 public:
  // Must be set before the first step, because Start uses it without a check.
  AudioSource* speaker = nullptr;
  bool delayDone = false;

 protected:
  void Start() override {
    speaker->Play();
    // Nothing awaits the task, so delayDone is how the test learns that it finished.
    Wait().Forget();
  }

 private:
  Task<> Wait() {
    co_await Delay(world(), speaker->clip()->length);
    delayDone = true;
  }
};

TEST_F(AudioSourceTest, SoundStartedInAFrameEndsWithADelayOfItsLength) {
  auto* player = world.CreateGameObject("Player")->AddComponent<PlaysAndWaits>();
  player->speaker = source;
  // The frame that starts the sound does not count towards its length: after two more frames it
  // still plays, and the third ends it together with the delay.
  world.Step(kFrame);  // Start plays
  world.StepFrames(2, kFrame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(player->delayDone);
  world.Step(kFrame);
  EXPECT_TRUE(player->delayDone);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndWraps) {
  source->SetLoop(true);
  source->Play();
  world.StepFrames(4, kFrame);
  EXPECT_TRUE(source->isPlaying());
  // Four frames make 1.0, and 1.0 - 0.75 = 0.25 into the second round.
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, PauseHoldsAndStopEnds) {
  source->Play();
  world.Step(kFrame);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // These four frames would outlast the clip, so the unchanged 0.25 shows that paused time is not
  // counted.
  world.StepFrames(4, kFrame);
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileDisabled) {
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());

  source->SetClip(clip.get());
  // A call to Play on a disabled source is ignored, not saved up for when it is enabled.
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());

  source->SetEnabled(true);
  source->Play();
  // Switching off the object ends a sound that is already playing, as its component is no longer
  // active.
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheSound) {
  source->Play();
  // Setting the clip it already has is no change and must not interrupt the sound.
  source->SetClip(clip.get());
  EXPECT_TRUE(source->isPlaying());
  AudioClip other;
  other.length = 2.0f;
  source->SetClip(&other);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ZeroLengthClipEndsAtOnceEvenWhenLooping) {
  // With no length there is nothing to wrap around, so looping must not keep the source playing.
  clip->length = 0.0f;
  source->SetLoop(true);
  source->Play();
  world.Step(kFrame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchScalesPlaybackAndPositionFollowsTheObject) {
  // At pitch 3 one frame covers 0.25 * 3 = 0.75, the whole clip.
  source->SetPitch(3.0f);
  source->Play();
  world.Step(kFrame);
  EXPECT_FALSE(source->isPlaying());
  source->transform().SetPosition({1, 2, 3});
  EXPECT_EQ(source->position(), Vector3(1, 2, 3));
}

TEST_F(AudioSourceTest, SettingsAreKeptInRangeAndMasterVolumeScales) {
  source->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->SetSpatialBlend(-1.0f);
  EXPECT_FLOAT_EQ(source->spatialBlend(), 0.0f);
  source->SetVolume(0.5f);

  EXPECT_FLOAT_EQ(AudioListener::volume(world), 1.0f);
  AudioListener::SetVolume(world, 0.4f);
  EXPECT_FLOAT_EQ(AudioListener::volume(world), 0.4f);
  // The source's 0.5 times the master volume of 0.4 gives 0.2; mute then brings it to 0 whatever
  // the two are.
  EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.2f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.0f);
  AudioListener::SetVolume(world, 2.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(world), 1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAnAssignedClipWhenEnabled) {
  GameObject* go = world.CreateGameObject("Ambience");
  // The object is switched off before the source is added, so that the source is first enabled
  // when it already has its clip.
  go->SetActive(false);
  auto* ambience = go->AddComponent<AudioSource>();
  ambience->SetClip(clip.get());
  go->SetActive(true);
  EXPECT_TRUE(ambience->isPlaying());
  EXPECT_FALSE(source->isPlaying());  // enabled before it had a clip
}

TEST(AudioListenerTest, CurrentIsTheFirstEnabledListener) {
  engine::EngineWorld world;
  EXPECT_EQ(AudioListener::Current(world), nullptr);
  auto* first = world.CreateGameObject("Camera")->AddComponent<AudioListener>();
  auto* second = world.CreateGameObject("Other")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::Current(world), first);
  // Disabling the first listener passes the role to the next enabled one, with no call to choose
  // it.
  first->SetEnabled(false);
  EXPECT_EQ(AudioListener::Current(world), second);
}

}  // namespace
}  // namespace engine
