/*
 * Checks the sound manager's pool of effect sources, its separate music source and the button that
 * plays through it. Effects take sources from the pool in rotation; Reserve moves a source out of
 * the rotation into a second list, and Release or the end of its owner brings it back. Tests step
 * the world where playback time has to pass or where the manager has to notice that an owner is
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/ui/Button.h"
#include "game/Managers/ButtonSound.h"
#include "game/Managers/LaunchOptions.h"
#include "game/Managers/SoundManager.h"

namespace game {
namespace {

class SoundManagerTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  engine::AudioClip shot, music, other;
  SoundManager* sound = nullptr;

  void SetUp() override {
    shot.length = 10.0f;
    music.length = 60.0f;
    other.length = 60.0f;
    sound = world.CreateGameObject("Sound")->AddComponent<SoundManager>();
  }
  // Reads the pool as it stands now. Reserving and releasing reorder it, so the same index can
  // name another source later in a test.
  engine::AudioSource* Pooled(int i) const { return sound->audioSourcePool[static_cast<std::size_t>(i)].Get(); }
};

TEST_F(SoundManagerTest, MakesItsSourcesWhenItWakes) {
  ASSERT_EQ(sound->audioSourcePool.size(), 15u);
  EXPECT_EQ(Pooled(0)->gameObject().name(), "Audio Source 0");
  EXPECT_EQ(Pooled(14)->gameObject().name(), "Audio Source 14");
  EXPECT_EQ(sound->musicSource->gameObject().name(), "Music Audio Source");
  EXPECT_EQ(sound->musicSource->gameObject().parent(), &sound->gameObject());
}

TEST_F(SoundManagerTest, SixteenEffectsWrapToTheFirstSourceAndRestartIt) {
  // The 15 plays use up the pool once, so the next one goes back to index 0.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(sound->PlaySound(&shot, {}, 1.0f, 1.0f, false), Pooled(i));
  // Steps of 0.5 seconds make 1.5 seconds against a clip of 10, so the first source is still in
  // the middle of its clip when it is taken again.
  world.StepFrames(3, 0.5f);
  EXPECT_GT(Pooled(0)->time(), 0.0f);
  EXPECT_EQ(sound->PlaySound(&shot, {1, 2, 3}, 0.5f, 0.0f, false), Pooled(0));
  EXPECT_FLOAT_EQ(Pooled(0)->time(), 0.0f);
  EXPECT_FLOAT_EQ(Pooled(0)->volume(), 0.5f);
  EXPECT_EQ(Pooled(0)->transform().position(), engine::Vector3(1, 2, 3));
}

TEST_F(SoundManagerTest, MissingClipOrMutedPlaysNothingAndKeepsTheRotation) {
  EXPECT_EQ(sound->PlaySound(nullptr, {}, 1.0f, 0.0f, false), nullptr);
  sound->SetIsMuted(true);
  EXPECT_EQ(sound->PlaySound(&shot, {}, 1.0f, 0.0f, false), nullptr);
  sound->SetIsMuted(false);
  // The manager is no longer muted here; this call, with a bool as its third argument, still has
  // to return no source.
  EXPECT_EQ(sound->PlaySound(&shot, {}, true, 1.0f, 0.0f), nullptr);
  // Had a refused call moved the index, the next effect would skip a source; it has to get source
  // 0.
  EXPECT_EQ(sound->currentIndex, 0);
  EXPECT_EQ(sound->PlaySound(&shot, {}, 1.0f, 0.0f, false), Pooled(0));
}

TEST_F(SoundManagerTest, AReservedSourceLeavesTheRotationAndReturnsLast) {
  engine::AudioSource* looped = sound->PlaySound(&shot, {}, 1.0f, 1.0f, true);
  sound->Reserve(looped);
  ASSERT_EQ(sound->audioSourcePool.size(), 14u);
  // With 14 sources left, 30 plays go round the pool twice and two further, so the looped source
  // would have come up if it were still in rotation.
  for (int i = 0; i < 30; ++i) EXPECT_NE(sound->PlaySound(&shot, {}, 1.0f, 1.0f, false), looped);
  EXPECT_TRUE(looped->isPlaying());
  sound->Release(looped);
  EXPECT_EQ(sound->audioSourcePool.back().Get(), looped);
  sound->Release(looped);  // not reserved any more: ignored
  // A second release that appended again would leave 16 entries, with one source listed twice.
  EXPECT_EQ(sound->audioSourcePool.size(), 15u);
}

TEST_F(SoundManagerTest, WithEverySourceReservedPlaySoundWarnsAndReturnsNone) {
  std::vector<engine::AudioSource*> all;
  // The pointers are copied first because Reserve removes entries from the pool, which would upset
  // a loop running over it.
  for (const auto& s : sound->audioSourcePool) all.push_back(s.Get());
  for (engine::AudioSource* s : all) sound->Reserve(s);
  engine::LogCapture log;
  EXPECT_EQ(sound->PlaySound(&shot, {}, 1.0f, 0.0f, false), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(SoundManagerTest, AReservationEndsWhenItsOwnerIsDisabledOrDestroyed) {
  engine::GameObject* zone = world.CreateGameObject("Zone");
  auto* owner = zone->AddComponent<engine::AudioSource>();
  engine::AudioSource* looped = sound->PlaySound(&shot, {}, 1.0f, 1.0f, true);
  sound->Reserve(looped, owner);
  // A step with a healthy owner must leave the reservation alone; the manager gives a source back
  // in a later step, once the owner is disabled.
  world.Step(0.1f);
  EXPECT_EQ(sound->reservedAudioSourcePool.size(), 1u);
  zone->SetActive(false);
  world.Step(0.1f);
  EXPECT_TRUE(sound->reservedAudioSourcePool.empty());
  EXPECT_FALSE(looped->isPlaying());

  zone->SetActive(true);
  engine::AudioSource* again = sound->PlaySound(&shot, {}, 1.0f, 1.0f, true);
  sound->Reserve(again, owner);
  // The owner is gone before the manager looks at it again, so the reservation must cope with a
  // destroyed component and not only with a disabled one.
  world.DestroyImmediate(zone);
  world.Step(0.1f);
  EXPECT_TRUE(sound->reservedAudioSourcePool.empty());
  EXPECT_EQ(sound->audioSourcePool.size(), 15u);
}

TEST_F(SoundManagerTest, MusicKeepsPlayingTheSameClipAndStopsForNone) {
  sound->PlayMusic(&music, true);
  world.StepFrames(2, 0.5f);
  const float played = sound->musicSource->time();
  sound->PlayMusic(&music, true);
  // Two steps of 0.5 seconds put the music at about one second; an unchanged time shows that the
  // second request did not start the clip again.
  EXPECT_FLOAT_EQ(sound->musicSource->time(), played);
  EXPECT_TRUE(sound->musicSource->loop());
  sound->PlayMusic(nullptr, true);
  EXPECT_FALSE(sound->musicSource->isPlaying());
  // The clip already set is not restarted, even after it was stopped.
  sound->PlayMusic(nullptr, true);
  sound->StopMusic();
  sound->PlayMusic(&other, false);
  EXPECT_TRUE(sound->musicSource->isPlaying());
}

TEST(SoundManagerMusicOptionTest, MusicSwitchedOffByTheLaunchOptionChangesNothing) {
  engine::EngineWorld world;
  LaunchOption off;
  off.enableMusic = false;
  LaunchOptions options;
  options.launchConfigurations = {{LaunchType::Development, &off}};
  engine::AudioClip music;
  music.length = 5.0f;
  engine::GameObject* go = world.CreateGameObject("Sound");
  // Kept inactive until the launch options are injected, so the manager wakes with them already in
  // place.
  go->SetActive(false);
  auto* sound = go->AddComponent<SoundManager>();
  engine::ContainerBuilder builder(world);
  builder.RegisterInstance(options);
  builder.Build()->Inject(*sound);
  go->SetActive(true);
  sound->PlayMusic(&music, true);
  // The request is dropped before the clip is set, not merely left silent. No launch type is
  // chosen in this test, so it counts on a new LaunchOptions using the Development entry.
  EXPECT_EQ(sound->musicSource->clip(), nullptr);
  EXPECT_FALSE(sound->musicSource->isPlaying());
}

TEST(ButtonSoundTest, AClickPlaysTheClipFlatAtFullVolume) {
  engine::EngineWorld world;
  engine::AudioClip click;
  click.length = 1.0f;
  auto* sound = world.CreateGameObject("Sound")->AddComponent<SoundManager>();
  engine::GameObject* buttonObject = world.CreateGameObject("Button");
  // The clip and the sound manager are in place before the object is switched on, so the component
  // becomes active fully set up.
  buttonObject->SetActive(false);
  auto* button = buttonObject->AddComponent<engine::Button>();
  auto* buttonSound = buttonObject->AddComponent<ButtonSound>();
  buttonSound->audioClip = &click;
  engine::ContainerBuilder builder(world);
  builder.RegisterComponent(*sound);
  builder.Build()->Inject(*buttonSound);
  buttonObject->SetActive(true);
  button->onClick.Invoke();
  // The click is the first effect of this manager, so it must be on source 0.
  engine::AudioSource* played = sound->audioSourcePool[0].Get();
  EXPECT_EQ(played->clip(), &click);
  EXPECT_FLOAT_EQ(played->volume(), 1.0f);
  EXPECT_FLOAT_EQ(played->spatialBlend(), 0.0f);
  EXPECT_TRUE(played->isPlaying());
}

}  // namespace
}  // namespace game
