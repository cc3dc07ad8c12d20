/*
 * Checks the health bar and the full-screen hurt feedback by stepping frames of known length and
 * comparing values with the easing curve. The bar's main slider follows health at once while a
 * trailing slider eases after it; tests look at both at chosen moments of that slide. One test
 * lets a real health component drive a bar. The feedback tests put the overlay in a combat world,
 * where it follows the current player through the entity manager, and count vibration requests.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/math/Gradient.h"
#include "engine/services/Vibration.h"
#include "engine/ui/CanvasGroup.h"
#include "game/GameModule.h"
#include "game/UI/DamageTakenFeedback.h"
#include "game/UI/HealthBar.h"
#include "tests/game/Characters/CombatTestSupport.h"

namespace game {
namespace {

// Frames of a quarter second: the two-second trailing slide takes eight of them.
constexpr float kFrame = 0.25f;

// The easing expected of the trailing bar, for t from 0 to 1. It gives 0.5 at half way and about
// 0.043 at t = 0.125, the share covered by the first quarter-second step.
float SmoothStep(float t) { return t * t * (3.0f - 2.0f * t); }

// The shipped health bar, with its text shown.
class HealthBarTest : public testing::Test {
 protected:
  HealthBarTest() {
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Level");
    engine::GameObject& go = database.Load<engine::Template>("templates/ui/health_bar").Instantiate(world);
    bar = go.GetComponent<HealthBar>();
    // Set before any test calls Initialize(), so the text is already in use when the first values
    // arrive.
    bar->showText = true;
    // A frame first, so the slides below see a frame's time.
    world.StepFrames(1, kFrame);
  }

  void Frames(int n) { world.StepFrames(n, kFrame); }
  bool Shown() const { return bar->visuals->activeSelf(); }
  // Main() and Trailing() are fractions from 0 to 1, whereas CurrentHealth() and DelayedHealth()
  // on the bar are in health points.
  float Main() const { return bar->slider->value(); }
  float Trailing() const { return bar->delayedSlider->value(); }
  const std::string& Text() const { return bar->text->text(); }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  HealthBar* bar = nullptr;
};

// Full and hidden; damage shows it at once while the trailing bar eases down over two seconds.
TEST_F(HealthBarTest, DamageShowsTheBarAndTheTrailingBarSlidesDownAfterIt) {
  bar->Initialize(100.0f);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(Main(), 1.0f);
  bar->TakeDamage(30.0f);
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(Main(), 0.7f);
  EXPECT_EQ(Text(), "70/100");
  EXPECT_EQ(bar->fillImage->color(), bar->colorGradient->Evaluate(0.7f));
  // One frame of 0.25 s in a slide of 2 s is t = 0.125, so the trailing bar stands at about 0.987.
  EXPECT_FLOAT_EQ(Trailing(), 1.0f - 0.3f * SmoothStep(0.125f)) << "the first step runs in the call";
  // With the step made in the call these are four steps, 1 s, so t = 0.5 and the bar has covered
  // half of 0.3.
  Frames(3);
  EXPECT_FLOAT_EQ(Trailing(), 0.85f) << "half way at one second";
  Frames(5);
  EXPECT_FLOAT_EQ(Trailing(), 0.7f);
  Frames(1);
  EXPECT_FALSE(bar->IsSliding());

  // Far more than the 70 left: health stops at 0 instead of going negative.
  bar->TakeDamage(500.0f);
  EXPECT_FLOAT_EQ(Main(), 0.0f);
  EXPECT_EQ(Text(), "0/100");
}

TEST_F(HealthBarTest, ASecondHitRestartsTheSlideFromWhereTheTrailingBarIs) {
  bar->Initialize(100.0f);
  bar->TakeDamage(30.0f);
  Frames(3);
  ASSERT_FLOAT_EQ(bar->DelayedHealth(), 85.0f);
  bar->TakeDamage(10.0f);
  // The new slide runs from 85 down to 60, a way of 25, with its clock back at the start: after
  // the first step it is at about 83.9.
  EXPECT_FLOAT_EQ(bar->DelayedHealth(), 85.0f - 25.0f * SmoothStep(0.125f));
  Frames(9);
  EXPECT_FLOAT_EQ(bar->DelayedHealth(), 60.0f);
}

TEST_F(HealthBarTest, AHealFillsTheBarAndTheTrailingBarJumpsToIt) {
  // Starting below the maximum shows the bar right away, unlike a start at full health.
  bar->Initialize(100.0f, 95.0f);
  EXPECT_TRUE(Shown());
  // 95 + 10 is cut to the maximum of 100, and a full bar hides again.
  bar->Heal(10.0f);
  EXPECT_FLOAT_EQ(bar->CurrentHealth(), 100.0f);
  EXPECT_FALSE(Shown());
  EXPECT_FLOAT_EQ(Trailing(), 1.0f);
}

// The slide is stopped: left running it would pull the trailing bar back down below the healed health.
TEST_F(HealthBarTest, AHealDuringASlideStopsTheSlide) {
  bar->Initialize(100.0f);
  bar->TakeDamage(30.0f);
  // Three steps in, t = 0.375 and the trailing bar is at about 90.5 on its way to 70, so the heal
  // to 90 lands in the middle of a slide.
  Frames(2);
  bar->Heal(20.0f);
  EXPECT_FLOAT_EQ(bar->DelayedHealth(), 90.0f);
  EXPECT_FALSE(bar->IsSliding());
  // Ten frames are 2.5 s, longer than a whole slide; one still running would show by now.
  Frames(10);
  EXPECT_FLOAT_EQ(bar->DelayedHealth(), 90.0f);
  EXPECT_FLOAT_EQ(Trailing(), 0.9f);
}

TEST_F(HealthBarTest, DamageOfNothingSetsTheTrailingBarAtOnce) {
  bar->Initialize(100.0f, 80.0f);
  // Damage of 0 leaves no distance to cover, so no slide is started.
  bar->TakeDamage(0.0f);
  EXPECT_FLOAT_EQ(Trailing(), 0.8f);
  EXPECT_FALSE(bar->IsSliding());
}

TEST_F(HealthBarTest, AMaximumOfNothingShowsAnEmptyBar) {
  bar->Initialize(100.0f);
  bar->TakeDamage(30.0f);
  // Initialized again during a slide, with a maximum of 0. The fraction must come out as 0, since
  // a plain 0 / 0 would give NaN and carry it into the sliders and the gradient's colour.
  bar->Initialize(0.0f);
  EXPECT_FLOAT_EQ(Main(), 0.0f);
  EXPECT_FLOAT_EQ(Trailing(), 0.0f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "0/0");
  EXPECT_FALSE(std::isnan(bar->fillImage->color().r));
}

TEST_F(HealthBarTest, TheTextShowsTheMaximumInItsShortestForm) {
  bar->Initialize(99.5f);
  // Current health is cut to a whole number, 99.5 to 99, while the maximum keeps its decimals.
  EXPECT_EQ(Text(), "99/99.5");
}

TEST_F(HealthBarTest, TheSlideStandsStillWhileTheGameIsPausedAndHideShowFollowDeathAndRespawn) {
  bar->Initialize(100.0f);
  bar->TakeDamage(40.0f);
  const float at = bar->DelayedHealth();
  // Frames still run at a time scale of 0 but carry no game time, so 10 of them must leave the
  // slide where it was.
  world.time().timeScale = 0.0f;
  Frames(10);
  EXPECT_FLOAT_EQ(bar->DelayedHealth(), at);
  world.time().timeScale = 1.0f;
  bar->Hide();
  EXPECT_FALSE(Shown());
  bar->Show();
  EXPECT_TRUE(Shown());
}

// A health component drives the bar it is given: damage, heals, death and respawn.
TEST(HealthBarDrivenTest, TheHealthComponentDrivesItsBar) {
  test::CombatWorld w;
  // This bar has visuals and nothing else assigned, so the test reads health values and visibility
  // rather than sliders or text.
  engine::GameObject& barObject = w.MakeTemplate("tests/bar", R"({"components": [{"$type": "HealthBar",
      "visuals": {"$ref": "V"}}], "children": [{"name": "V"}]})")
                                      .Instantiate(w.world);
  HealthBar* bar = barObject.GetComponent<HealthBar>();
  // The bar is linked in the setup callback, during the spawn. That is why it already knows the
  // maximum of 50 when Spawn() returns.
  auto& enemy = w.Spawn<EnemyController>(
      "Enemy", w.Kind(CharacterType::Enemy, 50.0f), {0, 0, 0},
      [&](engine::GameObject& go) { go.GetComponent<BaseHealthController>()->healthBar = bar; });
  IDamageable& health = *enemy.GetBaseHealthController();
  EXPECT_FLOAT_EQ(bar->MaxHealth(), 50.0f);
  health.TakeDamage(20.0f);
  EXPECT_FLOAT_EQ(bar->CurrentHealth(), 30.0f);
  health.Heal(5.0f, false);
  EXPECT_FLOAT_EQ(bar->CurrentHealth(), 35.0f);
  // Health is 50 - 20 + 5 = 35 here, so 100 kills the enemy and the bar hides.
  health.TakeDamage(100.0f);
  EXPECT_FALSE(bar->visuals->activeSelf());
  health.Respawn();
  EXPECT_TRUE(bar->visuals->activeSelf());
}

// The full-screen feedback of the player's hurt, over the level's registry.
class DamageFeedbackTest : public testing::Test {
 protected:
  // Leaves the flash object wired but inactive and not injected, so a test decides whether a
  // player exists before the feedback is enabled and which resolver it gets.
  DamageFeedbackTest() {
    engine::ContainerBuilder builder(w.world);
    builder.RegisterInstance(*w.entityManager);
    builder.RegisterInstance(w.world.Subsystem<engine::Vibration>());
    level = builder.Build();
    engine::GameObject* go = w.world.CreateGameObject("Flash");
    go->SetActive(false);
    group = go->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    feedback = go->AddComponent<DamageTakenFeedback>();
    feedback->canvasGroup = group;
    feedback->flashDuration = 0.5f;
  }

  // Injection comes before activation, so the feedback has its services by the time it is enabled.
  void Enable() {
    level->InjectGameObject(feedback->gameObject());
    feedback->gameObject().SetActive(true);
  }
  // Spawns a new player on every call and does not return the earlier one; keep the reference to
  // hit the same player twice.
  PlayerController& Player() { return w.Spawn<PlayerController>("Player", w.Kind(CharacterType::Player, 100.0f), {}); }
  // A running total for the world, not reset between checks.
  int Vibrations() { return w.world.Subsystem<engine::Vibration>().requestCount(); }
  void Frames(int n) { w.world.StepFrames(n, 0.125f); }

  test::CombatWorld w;
  std::shared_ptr<engine::Resolver> level;
  engine::CanvasGroup* group = nullptr;
  DamageTakenFeedback* feedback = nullptr;
};

// Each fall of health (or change by 0) vibrates once and flashes the overlay along its curve; a heal does
// nothing; a hit during a flash starts it again.
TEST_F(DamageFeedbackTest, EachHurtVibratesAndFlashes) {
  // The player is there before the feedback is enabled, so it has to pick up an existing player;
  // the next test covers players that arrive later.
  IDamageable& health = *Player().GetBaseHealthController();
  Enable();
  Frames(1);  // so the flash's first step sees a frame's time
  health.Heal(10.0f, true);
  EXPECT_EQ(Vibrations(), 0);
  health.TakeDamage(10.0f);
  EXPECT_EQ(Vibrations(), 1);
  EXPECT_TRUE(feedback->IsFlashing());
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "the curve at the flash's start";
  // Two frames of 0.125 s are half of the 0.5 s flash.
  Frames(2);
  EXPECT_FLOAT_EQ(group->alpha(), feedback->flashCurve.Evaluate(0.5f));
  health.TakeDamage(0.0f);
  EXPECT_EQ(Vibrations(), 2);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "started again";
  // 0.625 s, enough to run past the end of the restarted flash.
  Frames(5);
  EXPECT_FALSE(feedback->IsFlashing());
  EXPECT_FLOAT_EQ(group->alpha(), feedback->flashCurve.Evaluate(1.0f));
}

TEST_F(DamageFeedbackTest, ItFollowsEachNewPlayerOnceAndNothingWhileDisabled) {
  Enable();
  PlayerController& first = Player();
  first.GetBaseHealthController()->TakeDamage(1.0f);
  EXPECT_EQ(Vibrations(), 1);
  w.entityManager->SetPlayer(&first);  // told twice: still followed once
  first.GetBaseHealthController()->TakeDamage(1.0f);
  EXPECT_EQ(Vibrations(), 2);

  PlayerController& second = Player();
  second.GetBaseHealthController()->TakeDamage(1.0f);
  // Only the hit on the second player counts: the total goes from 2 to 3, not 4.
  first.GetBaseHealthController()->TakeDamage(1.0f);
  EXPECT_EQ(Vibrations(), 3) << "the earlier player is no longer followed";

  Frames(1);
  ASSERT_TRUE(feedback->IsFlashing());
  // Disabling during a flash both puts the overlay at the curve's end value and drops the player,
  // so the hit below adds no vibration.
  feedback->gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(group->alpha(), feedback->flashCurve.Evaluate(1.0f)) << "a flash cut short ends where it would";
  second.GetBaseHealthController()->TakeDamage(1.0f);
  EXPECT_EQ(Vibrations(), 3);
}

TEST_F(DamageFeedbackTest, WithoutALevelRegistryItStaysInert) {
  // This resolver offers vibration but no entity manager, so the missing registry alone keeps the
  // feedback quiet. Injection and enabling must still go through without it.
  std::shared_ptr<engine::Resolver> bare = [&] {
    engine::ContainerBuilder builder(w.world);
    builder.RegisterInstance(w.world.Subsystem<engine::Vibration>());
    return builder.Build();
  }();
  bare->InjectGameObject(feedback->gameObject());
  feedback->gameObject().SetActive(true);
  Player().GetBaseHealthController()->TakeDamage(1.0f);
  EXPECT_EQ(Vibrations(), 0);
}

}  // namespace
}  // namespace game
