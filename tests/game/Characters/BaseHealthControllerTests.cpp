/*
 * Checks the life cycle of a character's health: damage, immunity, healing, levelling, death,
 * respawn and the return to the object pool. The first fixture puts a health controller on a plain
 * object and records its events, so tests can compare both the resulting health and the reported
 * changes. The second takes characters from a pool and steps the world frame by frame, because
 * what follows a death runs on timers. Several tests start a second life on the same object and
 * check that nothing left over from the first one touches it.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/WorldSettings.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/DeathSinkBehavior.h"
#include "game/Characters/IHealthBar.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

namespace Quat = engine::Quat;
namespace Vec = engine::Vec;
using Behavior = BaseHealthController::DeathBehavior;

// Listens to the three events from the start, so changes, deaths and respawns hold whatever the
// controller reports. Health is not set up until a test calls Start.
class HealthTest : public testing::Test {
 protected:
  HealthTest() {
    character = env.world.CreateGameObject("Grunt");
    character->SetLayer(env.world.Subsystem<engine::WorldSettings>().NameToLayer("Enemy"));
    health = character->AddComponent<BaseHealthController>();
    env.resolver->Inject(*health);
    health->OnHealthChanged().Add(this, [this](float delta) { changes.push_back(delta); });
    health->OnDeath().Add(this, [this] { ++deaths; });
    health->OnRespawn().Add(this, [this] { ++respawns; });
  }

  // Separate from the constructor so that a test can adjust the base stats first. The stats are
  // kept because the tests level them up later, and the controller is expected to follow.
  void Start(BaseCharacterStats& base) {
    stats = env.Stats(base);
    health->Initialize(stats, nullptr);
  }

  int Layer(const char* name) { return env.world.Subsystem<engine::WorldSettings>().NameToLayer(name); }

  test::CharacterWorld env;
  engine::GameObject* character = nullptr;
  BaseHealthController* health = nullptr;
  std::shared_ptr<CharacterStats> stats;
  std::vector<float> changes;
  int deaths = 0;
  int respawns = 0;
};

TEST_F(HealthTest, ASecondHitInsideTheImmunityWindowIsIgnored) {
  BaseCharacterStats& base = env.Base(100.0f);
  base.onHitImmortalityDuration = 0.5f;
  Start(base);
  health->TakeDamage(10.0f);
  health->TakeDamage(10.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 90.0f);
  EXPECT_TRUE(health->IsImmune());

  env.world.StepFrames(4, 0.125f);
  EXPECT_FALSE(health->IsImmune());
  health->TakeDamage(10.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 80.0f);
  EXPECT_EQ(changes, (std::vector<float>{-10.0f, -10.0f}));
}

TEST_F(HealthTest, ImmuneCharactersAndTheDeadTakeNoDamage) {
  BaseCharacterStats& base = env.Base(100.0f);
  base.isImmune = true;
  Start(base);
  health->TakeDamage(50.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100.0f);
  // Cleared so that from here on being dead is the one thing left to block the hit and the heal.
  // Die itself takes no health, which is why 100 remains and no change was reported.
  base.isImmune = false;
  health->Die();
  health->TakeDamage(50.0f);
  health->Heal(50.0f, true);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100.0f);
  EXPECT_TRUE(changes.empty());
}

TEST_F(HealthTest, OverkillThenRespawnRevivesWithOneHealth) {
  BaseCharacterStats& base = env.Base(100.0f);
  base.health = 100.0f;
  Start(base);
  // Together with Behavior::Nothing this leaves the body in place after death, so the test can go
  // on to respawn it.
  health->destroyOnDeath = false;
  health->deathBehavior = Behavior::Nothing;
  health->TakeDamage(90.0f);
  health->TakeDamage(30.0f);
  EXPECT_TRUE(health->IsDead());
  // Health is not clamped at zero: 100 - 90 = 10, then 10 - 30 = -20.
  EXPECT_FLOAT_EQ(health->CurrentHealth(), -20.0f);
  EXPECT_EQ(character->layer(), Layer("Dead"));
  EXPECT_EQ(deaths, 1);

  health->Respawn();
  EXPECT_FALSE(health->IsDead());
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 1.0f);
  EXPECT_EQ(character->layer(), Layer("Enemy"));
  // The respawn reports a gain of 1, not the 21 between -20 and 1. A listener that sums the deltas
  // will not arrive at the current health after an overkill.
  EXPECT_FLOAT_EQ(changes.back(), 1.0f);
  health->Heal(100.0f, false);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100.0f);
  EXPECT_EQ(respawns, 1);
}

// expected is the health afterwards; reported is the delta passed to the event, which can differ
// from amount.
struct HealCase {
  const char* name;
  float start;
  float amount;
  bool overheal;
  float expected;
  float reported;
};
void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

class HealTest : public HealthTest, public testing::WithParamInterface<HealCase> {};

TEST_P(HealTest, HealIsLimitedToTheMaximumUnlessOverhealing) {
  Start(env.Base(100.0f));
  const HealCase& c = GetParam();
  // Brings the health from 100 to the starting value. With overheal set, the amount is applied as
  // it is, even when negative: a start of 98 heals by -2 and a start of 120 by +20. The events
  // this causes are dropped, so that just the heal under test is counted.
  health->Heal(c.start - 100.0f, true);
  changes.clear();
  health->Heal(c.amount, c.overheal);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), c.expected);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_FLOAT_EQ(changes[0], c.reported);
}

// Without overheal the result is capped and the event carries the real difference: 98 + 5 stops at
// 100 and reports 2. A negative amount counts as 0 but still raises one event. Health already
// above the maximum is pulled down, so healing 120 by 5 reports -20.
INSTANTIATE_TEST_SUITE_P(Heal, HealTest,
                         testing::Values(HealCase{"UpToTheMaximum", 98.0f, 5.0f, false, 100.0f, 2.0f},
                                         HealCase{"Overheal", 98.0f, 5.0f, true, 103.0f, 5.0f},
                                         HealCase{"NegativeBecomesZero", 50.0f, -5.0f, false, 50.0f, 0.0f},
                                         HealCase{"AboveTheMaximumComesDown", 120.0f, 5.0f, false, 100.0f, -20.0f}),
                         [](const testing::TestParamInfo<HealCase>& info) { return std::string(info.param.name); });

// The level adds 50 to the maximum. Half of 100 stays half of 150, so 50 becomes 75.
TEST_F(HealthTest, ALevelUpKeepsTheHealthFraction) {
  Start(env.Base(100.0f, {50.0f}));
  health->TakeDamage(50.0f);
  stats->LevelUp();
  EXPECT_FLOAT_EQ(health->MaxHealth(), 150.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 75.0f);
}

// The controller must still be following its stats after a death and a respawn. Healed back to 100
// of 100, the fraction is 1, so the level-up gives 150 of 150.
TEST_F(HealthTest, AnUpgradeAfterARespawnStillRaisesTheMaximum) {
  Start(env.Base(100.0f, {50.0f}));
  health->destroyOnDeath = false;
  health->deathBehavior = Behavior::Nothing;
  health->Die();
  health->Respawn();
  health->Heal(100.0f, false);
  stats->LevelUp();
  EXPECT_FLOAT_EQ(health->MaxHealth(), 150.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 150.0f);
}

// While the character is dead the level-up is ignored altogether: the maximum stays at 100 too,
// not just the health at 0.
TEST_F(HealthTest, AnUpgradeWhileDeadDoesNotReviveTheBody) {
  Start(env.Base(100.0f, {50.0f}));
  health->destroyOnDeath = false;
  health->deathBehavior = Behavior::Nothing;
  health->TakeDamage(100.0f);
  stats->LevelUp();
  EXPECT_FLOAT_EQ(health->MaxHealth(), 100.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 0.0f);
}

// With a maximum of 0 there is no fraction to keep, as it would be 0 / 0, so the new maximum is
// filled completely.
TEST_F(HealthTest, AMaximumRaisedFromZeroFillsTheHealth) {
  Start(env.Base(0.0f, {100.0f}));
  stats->LevelUp();
  EXPECT_FLOAT_EQ(health->MaxHealth(), 100.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100.0f);
}

// On a living, active character a respawn adds 1 health, 90 to 91, and raises the event. On an
// inactive one it does nothing: no health, no event, and the object is not switched back on.
TEST_F(HealthTest, RespawnOfALivingCharacterDependsOnWhetherItIsActive) {
  Start(env.Base(100.0f));
  health->TakeDamage(10.0f);
  health->Respawn();
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 91.0f);
  EXPECT_EQ(respawns, 1);

  character->SetActive(false);
  health->Respawn();
  EXPECT_FALSE(character->activeSelf());
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 91.0f);
  EXPECT_EQ(respawns, 1);
}

TEST_F(HealthTest, AnObjectMarkedForDestructionRefusesToRespawn) {
  Start(env.Base(100.0f));
  health->destroyOnDeath = false;
  health->deathBehavior = Behavior::Nothing;
  health->Die();
  health->DestroyDelayed(5.0f);
  // Created just before the respawn, so the warning found in it comes from that call. No frame is
  // stepped after DestroyDelayed, so the object still exists and is merely marked.
  engine::LogCapture log;
  health->Respawn();
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Warning, "You cannot respawn enemy Grunt that is set to be destroyed on death."));
  EXPECT_TRUE(health->IsDead());
}

// Called twice on purpose: the fallback must not be added to the list again on the second call.
// Start is not needed, since the targets do not depend on the stats.
TEST_F(HealthTest, GetAttackTargetsFallsBackToTheOwnTransformOnce) {
  EXPECT_EQ(health->GetAttackTargets(), (std::vector<engine::Transform*>{&character->transform()}));
  EXPECT_EQ(health->GetAttackTargets().size(), 1u);
}

// Records what the health component tells its bar.
class FakeHealthBar : public engine::Component, public IHealthBar {
 public:
  // The two overloads leave different text, so a test can tell a start at full health from a new
  // maximum with a separate current value.
  void Initialize(float maxHealth) override { calls.push_back("full " + Number(maxHealth)); }
  void Initialize(float maxHealth, float currentHealth) override {
    calls.push_back(Number(currentHealth) + " of " + Number(maxHealth));
  }
  void TakeDamage(float amount) override { calls.push_back("damage " + Number(amount)); }
  void Heal(float amount) override { calls.push_back("heal " + Number(amount)); }
  void Show() override { calls.push_back("show"); }
  void Hide() override { calls.push_back("hide"); }
  template <class V>
  void Reflect(V&) {}

  // Drops the fraction, so a test that compares these strings needs whole numbers.
  static std::string Number(float value) { return std::to_string(static_cast<int>(value)); }
  std::vector<std::string> calls;
};

TEST_F(HealthTest, TheHealthBarFollowsDamageHealingLevelsDeathAndRespawn) {
  auto* bar = character->AddComponent<FakeHealthBar>();
  // Set before Start, so that the first Initialize already reaches the bar.
  health->healthBar = bar;
  Start(env.Base(100.0f, {50.0f}));
  health->destroyOnDeath = false;
  health->deathBehavior = Behavior::Nothing;
  health->TakeDamage(50.0f);
  health->Heal(10.0f, false);
  stats->LevelUp();
  health->TakeDamage(200.0f);
  health->Respawn();
  // After 50 damage and 10 healing the health is 60 of 100, which the level-up scales to 90 of
  // 150. The fatal hit is passed on as the full 200, not the 90 that was left. The respawn heals
  // by 1 before the bar is shown again.
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"full 100", "damage 50", "heal 10", "90 of 150", "damage 200", "hide",
                                                  "heal 1", "show"}));
}

TEST_F(HealthTest, ARestartStopsTheSinkOfTheEarlierDeath) {
  engine::Template& prefab =
      env.MakeTemplate("templates/sinking", R"({"name": "Grunt", "layer": "Enemy", "components": [
      {"$type": "BaseHealthController", "destroyOnDeath": false, "deathBehavior": "PlayAnimation"},
      {"$type": "DeathSinkBehavior"}]})");
  engine::GameObject& body = env.poolManager->Get(prefab, {0, 0, 0}, Quat::identity());
  auto* sinking = body.GetComponent<BaseHealthController>();
  sinking->Initialize(env.Stats(env.Base(100.0f)), nullptr);
  sinking->Die();
  env.world.StepFrames(10, 0.1f);  // half a second of waiting, then sinking
  ASSERT_TRUE(body.GetComponent<DeathSinkBehavior>()->IsSinking());
  body.transform().SetPosition({4, 0, 0});  // placed for its next life
  // The body is moved before this call, so Initialize has to stop the sink without putting the
  // body back where it died. The two seconds that follow would reveal a sink still running.
  sinking->Initialize(env.Stats(env.Base(100.0f)), nullptr);
  env.world.StepFrames(20, 0.1f);
  EXPECT_TRUE(Vec::Equals(body.transform().position(), {4, 0, 0}));
  EXPECT_FALSE(body.GetComponent<DeathSinkBehavior>()->IsSinking());
}

// Deaths of pooled characters made from a template, so the release goes through the pool.
class PooledDeathTest : public testing::Test {
 protected:
  // The extra text is spliced in behind the last component of the array, so it has to begin with a
  // comma.
  engine::Template& Grunt(const std::string& extraComponents = "") {
    return env.MakeTemplate("templates/grunt",
                            R"({"name": "Grunt", "layer": "Enemy", "components": [
                                 {"$type": "Rigidbody", "constraints": "FreezeRotation"},
                                 {"$type": "Animator", "controller": "@anim/grunt"},
                                 {"$type": "CharacterAnimationController", "animator": {"$ref": "", "component": "Animator"}},
                                 {"$type": "BaseHealthController",
                                  "animationController": {"$ref": "", "component": "CharacterAnimationController"}})" +
                                extraComponents + "]}");
  }

  // A pooled instance may be a reused one, so the death behaviour is set again on each spawn.
  // Initialize then starts the new life with fresh stats.
  BaseHealthController& Spawn(engine::Template& prefab, const engine::Vector3& at, Behavior behavior) {
    engine::GameObject& instance = env.poolManager->Get(prefab, at, Quat::identity());
    auto* health = instance.GetComponent<BaseHealthController>();
    health->deathBehavior = behavior;
    health->Initialize(env.Stats(base), nullptr);
    return *health;
  }

  test::CharacterWorld env;
  // Members are initialised in the order of declaration, and this one calls env, so it must stay
  // below it.
  BaseCharacterStats& base = env.Base(100.0f);
};

TEST_F(PooledDeathTest, SetInactiveDeactivatesAtOnceAndReleasesTwoSecondsLater) {
  engine::Template& prefab = Grunt();
  BaseHealthController& health = Spawn(prefab, {0, 0, 0}, Behavior::SetInactive);
  env.world.StepFrames(1, 0.1f);
  health.TakeDamage(100.0f);
  EXPECT_FALSE(health.gameObject().activeSelf());
  EXPECT_TRUE(health.IsReleasePending());
  env.world.StepFrames(19, 0.1f);
  EXPECT_EQ(env.poolManager->FindPool(prefab)->countInactive(), 0);
  env.world.StepFrames(1, 0.1f);
  EXPECT_EQ(env.poolManager->FindPool(prefab)->countInactive(), 1);
  EXPECT_FALSE(health.IsReleasePending());
}

TEST_F(PooledDeathTest, AnimatedDeathFreezesTheBodyAndReleasesAfterTheDeathClip) {
  engine::Template& prefab = Grunt();
  BaseHealthController& health = Spawn(prefab, {0, 0, 0}, Behavior::PlayAnimation);
  env.world.StepFrames(1, 0.1f);  // the animation controller starts and measures its clips
  auto* animator = health.GetComponent<engine::Animator>();
  health.TakeDamage(100.0f);
  EXPECT_TRUE(animator->GetTrigger("death"));
  // The template freezes rotation only, so FreezeAll shows that the death changed the constraints.
  // The 14 frames below reach 1.4 s, and one more reaches the clip's 1.5 s.
  EXPECT_EQ(health.GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::FreezeAll);
  env.world.StepFrames(14, 0.1f);
  EXPECT_TRUE(health.gameObject().activeSelf()) << "still playing its 1.5 s death clip";
  env.world.StepFrames(1, 0.1f);
  EXPECT_FALSE(health.gameObject().activeSelf());
  EXPECT_EQ(env.poolManager->FindPool(prefab)->countInactive(), 1);
}

// The body has the identity rotation and faces +z, so backwards is -z. Initialize has to undo the
// whole death: constraints, velocity, layer and the pending release, which would otherwise hand
// the restarted character to the pool.
TEST_F(PooledDeathTest, RagdollDeathThrowsTheBodyBackwardsAndInitializeRevertsIt) {
  engine::Template& prefab = Grunt();
  BaseHealthController& health = Spawn(prefab, {0, 0, 0}, Behavior::Ragdoll);
  auto* body = health.GetComponent<engine::Rigidbody>();
  health.TakeDamage(100.0f);
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
  EXPECT_TRUE(Vec::Equals(body->velocity(), {0.0f, 0.0f, -12.0f}));

  health.Initialize(env.Stats(base), nullptr);
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_TRUE(Vec::Equals(body->velocity(), {0.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(health.IsReleasePending()) << "a restarted entity is not taken away by its earlier death";
  EXPECT_EQ(health.gameObject().layer(), health.OriginalLayer());
}

TEST_F(PooledDeathTest, ASinkOfAnEarlierLifeNeverMovesTheReusedCharacter) {
  engine::Template& prefab = Grunt(R"(, {"$type": "DeathSinkBehavior"})");
  BaseHealthController& health = Spawn(prefab, {0, 0, 0}, Behavior::PlayAnimation);
  env.world.StepFrames(1, 0.1f);
  health.TakeDamage(100.0f);
  auto* sink = health.GetComponent<DeathSinkBehavior>();
  // Already true right after death, although the body does not move for the first half second, so
  // IsSinking covers the wait as well.
  EXPECT_TRUE(sink->IsSinking());
  env.world.StepFrames(15, 0.1f);  // sinking from 0.5 s; released at 1.5 s, mid-sink
  ASSERT_EQ(env.poolManager->FindPool(prefab)->countInactive(), 1);
  EXPECT_FALSE(sink->IsSinking());

  BaseHealthController& again = Spawn(prefab, {10, 0, 0}, Behavior::PlayAnimation);
  // The rest of the test has meaning only if the pool hands out the same instance, because an old
  // sink could not affect a new object.
  ASSERT_EQ(&again, &health);
  // Two seconds are longer than the half-second wait, so a sink left from the earlier life would
  // have pulled the body below y = 0.
  env.world.StepFrames(20, 0.1f);
  EXPECT_TRUE(Vec::Equals(again.transform().position(), {10, 0, 0}));
  EXPECT_FALSE(again.IsDead());
  EXPECT_FLOAT_EQ(again.CurrentHealth(), 100.0f);
}

TEST_F(PooledDeathTest, RespawnPutsASunkBodyBack) {
  engine::Template& prefab = Grunt(R"(, {"$type": "DeathSinkBehavior"})");
  BaseHealthController& health = Spawn(prefab, {3, 0, 0}, Behavior::PlayAnimation);
  // Keeps the body from being released, so that it can be respawned. One second after death it has
  // been sinking for about half a second.
  health.destroyOnDeath = false;
  env.world.StepFrames(1, 0.1f);
  health.TakeDamage(100.0f);
  env.world.StepFrames(10, 0.1f);
  EXPECT_LT(health.transform().position().y, 0.0f);
  health.Respawn();
  // Unlike Initialize, which leaves a newly placed body where it is, Respawn lifts it back to the
  // position it had before the sink.
  EXPECT_TRUE(Vec::Equals(health.transform().position(), {3, 0, 0}));
  EXPECT_FALSE(health.GetComponent<DeathSinkBehavior>()->IsSinking());
}

}  // namespace
}  // namespace game
