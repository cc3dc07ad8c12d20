/*
 * Runs attack controllers for towers, enemies and the player inside a small simulated combat world
 * and checks whom they target, when they hit and what stops them. A fixture builds the world, its
 * helpers spawn attackers and targets, and a test then steps frames of fixed length and reads back
 * health, main target, cooldowns or the candidate list. Time passes only through those steps, so
 * expected results follow from frame count times frame length. Derived fixtures reuse the same
 * world for animated swings with a delayed hit and for damage by touch. Setup order matters:
 * attackers get their attacks before the frames that use them, and listeners are added before the
 * frame whose events they record.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/Characters/ActionPriorityController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/DebuffManager.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/Characters/PlayerAttackController.h"
#include "game/Gameplay/EnemyDetector.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/SaveSystem/ITwoPhaseInitializable.h"
#include "tests/game/Characters/CombatTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

// A stand-in for the stronghold: the registry finds its enemy detector below it.
class FakeStronghold : public engine::Component, public ITwoPhaseInitializable {
 public:
  // Both start-up steps are empty because the gate test needs this component just for its identity
  // and its place above the detector zone.
  void Initialize() override {}
  void RefreshAfterDataLoad() override {}
  // There is no field to visit, but registering the type by name in the gate test still goes with
  // this hook.
  template <class V>
  void Reflect(V&) {}
};

// GoogleTest builds a new fixture object for each test, so the world, its assets and the name
// counter never carry over from one test to the next. Loops inside a single test do share them and
// must clean up themselves.
class AttackControllerTest : public testing::Test {
 protected:
  // The attack is an asset of the world and the controllers are handed its address, so a test can
  // go on changing fields such as playAnimation through the returned reference before the attacker
  // is spawned. The damage profile keeps its defaults; with it a hit costs the target 10 health in
  // these tests.
  Attack& MakeAttack(float range, float cooldown, CharacterType targets = CharacterType::Enemy) {
    Attack& attack = w.assets.Make<Attack>();
    attack.range = range;
    attack.cooldown = cooldown;
    attack.canAttackTargets = targets;
    attack.damageProfile = &w.assets.Make<DamageProfile>();
    return attack;
  }

  // A tower-like attacker that sees every enemy of the registry.
  PlayerOwnedUnitController& Tower(std::vector<Attack*> attacks, BaseCharacterStats* stats = nullptr,
                                   bool animated = false) {
    // Passing null stats falls back to a plain structure kind with 100 health. The callback puts
    // the components on the object, with the attack list filled in the order given, which matters
    // to tests that tell the first attack from the second.
    return w.Spawn<PlayerOwnedUnitController>(
        "Tower", stats != nullptr ? *stats : w.Kind(CharacterType::Structure, 100.0f, 10.0f), {0, 0, 0},
        [&](engine::GameObject& go) {
          if (animated) {
            // The swing speed is later read from this animator as the parameter "attackSpeed", so
            // it needs a controller asset loaded before the attacker swings. The animation
            // component gets its animator by hand here.
            auto* animator = go.AddComponent<engine::Animator>();
            animator->SetRuntimeAnimatorController(&w.database.Load<engine::AnimatorController>("anim/grunt"));
            go.AddComponent<CharacterAnimationController>()->animator = animator;
          }
          auto* controller = go.AddComponent<PlayerAttackController>();
          for (Attack* a : attacks) controller->attacks.emplace_back(a);
        });
  }

  // The counter makes names distinct: Enemy0, Enemy1 and so on. Passing another kind still spawns
  // an EnemyController, which is how a candidate of a refused kind is made.
  EnemyController& Enemy(const Vector3& at, CharacterType kind = CharacterType::Enemy, float health = 100.0f) {
    return w.Spawn<EnemyController>("Enemy" + std::to_string(count++), w.Kind(kind, health), at);
  }

  static float Health(EntityController& e) { return e.GetBaseHealthController()->CurrentHealth(); }
  // Dereferences without a check, so call it only on an entity that was given an attack
  // controller.
  static AttackController& Attacks(EntityController& e) { return *e.AttackController(); }

  test::CombatWorld w;
  int count = 0;
};

// The enemy stands at distance 5, beyond the first attack's 2 but within the second's 10. Two
// frames last 0.04 s against a cooldown of 1 s, so the second attack hits exactly once: 100 - 10 =
// 90. The two queries differ just in their second argument, and that alone decides whether the
// enemy is returned.
TEST_F(AttackControllerTest, ANearestTargetOutOfTheFirstAttacksRangeSetsNoMainTargetYetTheSecondAttackFires) {
  auto& tower = Tower({&MakeAttack(2.0f, 1.0f), &MakeAttack(10.0f, 1.0f)});
  auto& enemy = Enemy({5, 0, 0});
  w.world.StepFrames(2, 0.02f);
  AttackTargetInfo info;
  EXPECT_FALSE(Attacks(tower).TryGetTargetToAttack(info, false, true));
  EXPECT_EQ(Attacks(tower).CurrentMainTarget(), nullptr);
  EXPECT_FLOAT_EQ(Health(enemy), 90.0f);
  EXPECT_TRUE(Attacks(tower).TryGetTargetToAttack(info, true, true));
  EXPECT_EQ(info.controller.Get(), &enemy);
}

// The structure at distance 2 is nearer than the enemy at 4, but the attack accepts only the Enemy
// kind. The event must name the accepted target straight away, so a single entry in the heard list
// also proves that the refused one was never announced.
TEST_F(AttackControllerTest, TheNearestOfAKindTheAttackRefusesIsPassedOver) {
  auto& tower = Tower({&MakeAttack(10.0f, 1.0f)});
  auto& wrongKind = Enemy({2, 0, 0}, CharacterType::Structure);
  auto& right = Enemy({0, 0, 4});
  std::vector<engine::GameObject*> heard;
  Attacks(tower).onClosestTargetInRangeUpdated.Add(this, [&](engine::GameObject* go) { heard.push_back(go); });
  w.world.StepFrames(1, 0.02f);
  EXPECT_EQ(Attacks(tower).CurrentMainTarget(), &right);
  EXPECT_EQ(heard, (std::vector<engine::GameObject*>{&right.gameObject()}));
  EXPECT_FLOAT_EQ(Health(wrongKind), 100.0f);
  EXPECT_FLOAT_EQ(Health(right), 90.0f);
}

// Both enemies are 3 away, on opposite sides. The size check shows that the loser was still a
// candidate and lost on the tie, not for being missed.
TEST_F(AttackControllerTest, OfTwoCandidatesAtTheSameDistanceTheLaterOneIsChosen) {
  auto& tower = Tower({&MakeAttack(10.0f, 1.0f)});
  auto& first = Enemy({3, 0, 0});
  auto& later = Enemy({-3, 0, 0});
  w.world.StepFrames(1, 0.02f);
  EXPECT_EQ(Attacks(tower).CurrentMainTarget(), &later);
  EXPECT_FLOAT_EQ(Health(first), 100.0f);
  EXPECT_FLOAT_EQ(Health(later), 90.0f);
  ASSERT_EQ(Attacks(tower).GetCachedAttackTargetInfo().size(), 2u);
}

// A hundred candidates, four at each distance, a wall cutting off the far ones on +x. The list still runs
// farthest first with equal distances in registry order, the later of the nearest wins, and reading the list
// gives every entry its sight, looked at by the attacks or not.
TEST_F(AttackControllerTest, AListOfManyKeepsItsOrderTiesAndSight) {
  auto& tower = Tower({&MakeAttack(30.0f, 1.0f)});
  w.Wall({12, 0, 0}, {0.5f, 2, 2});
  std::vector<EnemyController*> enemies;
  for (int i = 0; i < 100; ++i) {
    // The integer division is intended: it gives four neighbours in a row the same distance. For i
    // = 7, 7 / 4 is 1, so d is 5.5 and direction 3 puts the enemy at (0, 0, -5.5). Distances run
    // from 5 to 17 in steps of 0.5, all within the range of 30 and exact as floats, so ties are
    // true ties.
    const float d = 5.0f + 0.5f * static_cast<float>(i / 4);
    const Vector3 directions[] = {{d, 0, 0}, {-d, 0, 0}, {0, 0, d}, {0, 0, -d}};
    enemies.push_back(&Enemy(directions[i % 4]));
  }
  w.world.StepFrames(1, 0.02f);
  // Indices 0 to 3 share the smallest distance, 5, and the last registered of them wins.
  EXPECT_EQ(Attacks(tower).CurrentMainTarget(), enemies[3]);
  EXPECT_FLOAT_EQ(Health(*enemies[3]), 90.0f);
  const std::vector<AttackTargetInfo>& list = Attacks(tower).GetCachedAttackTargetInfo();
  ASSERT_EQ(list.size(), enemies.size());
  // Turns an entry back into its spawn index. An entry that is not among the enemies would give
  // 100, the end of the vector.
  const auto registered = [&](const AttackTargetInfo& entry) {
    return std::find(enemies.begin(), enemies.end(), entry.controller.Get()) - enemies.begin();
  };
  for (std::size_t k = 0; k < list.size(); ++k) {
    const Vector3 at = list[k].attackTarget->position();
    // Only enemies on +x at 12 or more are behind the wall. Those on the other three arms have an
    // x of zero or below, so the same comparison expects them to be seen.
    EXPECT_EQ(list[k].isInLineOfSight, at.x < 12.0f) << "entry " << k;
    if (k == 0) continue;
    EXPECT_GE(list[k - 1].distance, list[k].distance) << "entry " << k;
    // The main target is the last entry of its tie while the list keeps ties in rising spawn
    // order, so a sort that reorders equal distances would fail here.
    if (list[k - 1].distance == list[k].distance) {
      EXPECT_LT(registered(list[k - 1]), registered(list[k])) << "entry " << k;
    }
  }
}

// Twelve frames of 0.02 s make 0.24 s, more than two full cooldowns of 0.1 s, with nobody to hit.
// The check runs after each frame because a restart delayed by even one frame would show as a
// cooldown at or below zero.
TEST_F(AttackControllerTest, ACooldownStartedEvenWithoutATargetRestartsWheneverItRunsOut) {
  Attack& attack = MakeAttack(5.0f, 0.1f);
  attack.startCooldownEvenIfTriggerFailed = true;
  auto& tower = Tower({&attack});
  for (int frame = 0; frame < 12; ++frame) {
    w.world.StepFrames(1, 0.02f);
    EXPECT_GT(Attacks(tower).AttackInstances()[0].currentCooldown, 0.0f) << "frame " << frame;
  }
}

TEST_F(AttackControllerTest, AnEnemyWithoutAPlayerHasNoTargetButItsCooldownsRunDown) {
  auto& enemy =
      w.Spawn<EnemyController>("Lonely", w.Kind(CharacterType::Enemy, 10.0f), {0, 0, 0}, [&](engine::GameObject& go) {
        go.AddComponent<EnemyAttackController>()->attacks.emplace_back(&MakeAttack(5.0f, 1.0f, CharacterType::Player));
      });
  // A null override goes on the stack, so the frames also cover a top entry that names no entity;
  // it must neither become a target nor end up in the candidate list.
  Attacks(enemy).AddPriorityTargetOverrideToStack(nullptr);
  w.world.StepFrames(3, 0.02f);
  EXPECT_TRUE(Attacks(enemy).GetCachedAttackTargetInfo().empty());
  EXPECT_EQ(Attacks(enemy).CurrentMainTarget(), nullptr);
}

struct SwingCase {
  std::string name;
  float cooldown;
  float speed;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures instead of the raw bytes of the struct.
void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }

class SwingSpeedTest : public AttackControllerTest, public testing::WithParamInterface<SwingCase> {};

// The attack clip of the fixture is 0.6 s long. A cooldown of 0 or less swings as fast as the clamp allows,
// not by a division by zero or a negative speed.
TEST_P(SwingSpeedTest, TheSwingIsTheClipOverTheCooldownWithinOneToAHundred) {
  // The enemy at distance 2 is well in range, so one frame is enough to start a swing and set the
  // speed parameter.
  Attack& attack = MakeAttack(10.0f, GetParam().cooldown);
  attack.playAnimation = true;
  auto& tower = Tower({&attack}, nullptr, true);
  Enemy({2, 0, 0});
  w.world.StepFrames(1, 0.01f);
  EXPECT_FLOAT_EQ(tower.GetComponent<engine::Animator>()->GetFloat("attackSpeed"), GetParam().speed);
}

// The speeds are 0.6 / cooldown, clamped: 0.6 / 0.15 = 4 passes through, 0.6 / 1 = 0.6 is raised
// to 1, and cooldowns of 0 and -1 give the upper limit of 100. The last argument turns case names
// into test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SwingSpeedTest,
                         testing::Values(SwingCase{"Faster", 0.15f, 4.0f}, SwingCase{"ClampedToOne", 1.0f, 1.0f},
                                         SwingCase{"ZeroCooldown", 0.0f, 100.0f},
                                         SwingCase{"NegativeCooldown", -1.0f, 100.0f}),
                         [](const testing::TestParamInfo<SwingCase>& info) { return info.param.name; });

class DelayedHitTest : public AttackControllerTest {
 protected:
  // Clip 0.6 s, cooldown 0.15 s: speed 4, hit after 0.6 / 4 x 0.5 = 0.075 s.
  DelayedHitTest() {
    swing = &MakeAttack(10.0f, 0.15f);
    swing->playAnimation = true;
    swing->animationAttackTriggerDelay = 0.5f;
  }
  // Returns the time from this call, not from the start of the swing, until the target first falls
  // below 100 health, in steps of 0.005 s, or -1 if that never happens within maxFrames. The
  // target must therefore start at full health of 100. Sixty frames are 0.3 s, four times the
  // delay of a hit, which is long enough to show that none lands.
  float HitTime(EntityController& target, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      w.world.StepFrames(1, 0.005f);
      if (Health(target) < 100.0f) return static_cast<float>(frame) * 0.005f;
    }
    return -1.0f;
  }
  Attack* swing = nullptr;
};

TEST_F(DelayedHitTest, TheHitLandsAtTheTriggerFractionOfTheSpedUpClip) {
  Tower({swing}, nullptr, true);
  auto& enemy = Enemy({2, 0, 0});
  // The swing starts during the first frame, hence the extra 0.005 s. The tolerance accepts 0.075,
  // 0.080 and 0.085 s, that is one frame either way, with a little room for rounding.
  EXPECT_NEAR(HitTime(enemy, 40), 0.075f + 0.005f, 0.0051f);
}

// Two frames are 0.01 s, well before the hit at 0.075 s, so the swing is surely under way when
// attacking is switched off. Listeners hear the enemy first and then null, which is how they learn
// that the target is gone.
TEST_F(DelayedHitTest, SwitchingAttackingOffMidSwingCancelsTheHitAndClearsTheTarget) {
  auto& tower = Tower({swing}, nullptr, true);
  auto& enemy = Enemy({2, 0, 0});
  std::vector<engine::GameObject*> heard;
  Attacks(tower).onClosestTargetInRangeUpdated.Add(this, [&](engine::GameObject* go) { heard.push_back(go); });
  w.world.StepFrames(2, 0.005f);
  ASSERT_TRUE(Attacks(tower).HasPendingDelayedHit());
  Attacks(tower).AllowAttacking(false);
  EXPECT_EQ(HitTime(enemy, 60), -1.0f);
  EXPECT_EQ(heard, (std::vector<engine::GameObject*>{&enemy.gameObject(), nullptr}));
}

// Every swing but the newest is cancelled: swings every 0.015 s (haste 9) never let a 0.075 s hit land.
TEST_F(DelayedHitTest, ANewerSwingCancelsTheOlderOnesHit) {
  BaseCharacterStats& hasty = w.Kind(CharacterType::Structure, 100.0f, 10.0f);
  // The cooldown becomes 0.15 / (1 + 9) = 0.015 s, or three frames, while a hit needs fifteen.
  // Each swing is thus replaced long before its hit is due.
  hasty.abilityHaste = 9.0f;
  Tower({swing}, &hasty, true);
  auto& enemy = Enemy({2, 0, 0});
  EXPECT_EQ(HitTime(enemy, 60), -1.0f);
}

// A hit waiting on an attacker that was switched off, died or is gone never lands (it would run on a
// destroyed component).
TEST_F(DelayedHitTest, NoHitLandsOnceItsAttackerIsDisabledDeadOrDestroyed) {
  // The three rounds share one world, so each must remove its tower and enemy before the next
  // begins.
  for (const std::string how : {"disabled", "dead", "destroyed"}) {
    auto& tower = Tower({swing}, nullptr, true);
    auto& enemy = Enemy({2, 0, 0});
    w.world.StepFrames(2, 0.005f);
    ASSERT_TRUE(Attacks(tower).HasPendingDelayedHit()) << how;
    if (how == "disabled") Attacks(tower).SetEnabled(false);
    if (how == "dead") tower.GetBaseHealthController()->Die();
    // From here on the tower reference must not be used in this round, which is why the clean-up
    // below skips a tower already destroyed.
    if (how == "destroyed") w.world.Destroy(&tower.gameObject());
    EXPECT_EQ(HitTime(enemy, 60), -1.0f) << how;
    w.world.Destroy(&enemy.gameObject());
    if (how != "destroyed") w.world.Destroy(&tower.gameObject());
    w.world.StepFrames(1, 0.005f);
  }
}

// Contacts are fed in by calling the collision callbacks with a hand-made Collision. The player
// stands 30 away from the enemy, so the physics has no touch of its own to report and the tests
// alone decide when one begins and ends.
class ContactTest : public AttackControllerTest {
 protected:
  ContactTest() {
    BaseCharacterStats& spiky = w.Kind(CharacterType::Enemy, 40.0f);
    spiky.collisionDamage = 5.0f;
    // The controller gets no attacks, so health the player loses in the touch tests comes from the
    // collision damage of 5.
    enemy = &w.Spawn<EnemyController>("Spiky", spiky, {0, 0, 0},
                                      [](engine::GameObject& go) { go.AddComponent<EnemyAttackController>(); });
    BaseCharacterStats& playerStats = w.Kind(CharacterType::Player, 100.0f);
    playerStats.collisionStunDuration = 0.5f;
    player = &w.Spawn<PlayerController>("Player", playerStats, {30, 0, 0},
                                        [](engine::GameObject& go) { go.AddComponent<DebuffManager>(); });
    touch.gameObject = &player->gameObject();
    touch.bodyObject = &player->gameObject();
  }
  EnemyController* enemy = nullptr;
  PlayerController* player = nullptr;
  engine::Collision touch;
};

// The touch itself costs 5 at once, then each of the two frames costs 5 more: 100, 95, 85. After
// the exit the same number of frames costs nothing.
TEST_F(ContactTest, ATouchHurtsAndStunsEveryFrameUntilItEnds) {
  Attacks(*enemy).OnCollisionEnter(touch);
  EXPECT_FLOAT_EQ(Health(*player), 95.0f);
  EXPECT_TRUE(player->GetComponent<DebuffManager>()->HasDebuff(DebuffType::Stun));
  w.world.StepFrames(2, 0.02f);
  EXPECT_FLOAT_EQ(Health(*player), 85.0f);
  Attacks(*enemy).OnCollisionExit(touch);
  w.world.StepFrames(2, 0.02f);
  EXPECT_FLOAT_EQ(Health(*player), 85.0f);
}

// A contact belongs to one life: after a death and a new start nothing touches until the engine says so.
TEST_F(ContactTest, ContactsAreForgottenOnDeathAndOnANewStart) {
  Attacks(*enemy).OnCollisionEnter(touch);
  ASSERT_FLOAT_EQ(Health(*player), 95.0f);
  enemy->GetBaseHealthController()->Die();
  enemy->GetBaseHealthController()->Respawn();
  enemy->Initialize(nullptr);
  w.world.StepFrames(5, 0.02f);
  EXPECT_FLOAT_EQ(Health(*player), 95.0f);

  Attacks(*enemy).OnCollisionEnter(touch);
  ASSERT_FLOAT_EQ(Health(*player), 90.0f);
  enemy->Initialize(nullptr);
  w.world.StepFrames(5, 0.02f);
  EXPECT_FLOAT_EQ(Health(*player), 90.0f);
}

TEST_F(ContactTest, AnEnemyInsideTheStrongholdsGroundsGoesForThePlayerEvenWithItsGateStanding) {
  // Player and gate both stand 3 from the enemy at the origin, within the attack's range of 5, so
  // neither is favoured by distance.
  player->transform().SetPosition({0, 0, 3});
  auto& gate = w.Spawn<PlayerOwnedUnitController>("Gate", w.Kind(CharacterType::Structure, 100.0f), {0, 0, -3});
  auto& attacks = dynamic_cast<EnemyAttackController&>(Attacks(*enemy));
  attacks.attacks.emplace_back(&MakeAttack(5.0f, 1.0f, CharacterType::Player | CharacterType::Structure));
  // The attack was added after the enemy had been spawned, so the enemy is started anew before the
  // gate is set and the first frame runs.
  enemy->Initialize(nullptr);
  attacks.SetGateTarget(&gate);
  w.world.StepFrames(1, 0.02f);
  EXPECT_EQ(attacks.CurrentMainTarget(), &gate);

  w.database.types().RegisterComponent<FakeStronghold>("FakeStronghold");
  engine::GameObject* stronghold = w.world.CreateGameObject("Stronghold");
  auto* keep = stronghold->AddComponent<FakeStronghold>();
  engine::GameObject* zone = w.world.CreateGameObject("StrongholdZone");
  zone->transform().SetParent(&stronghold->transform());
  zone->AddComponent<engine::BoxCollider>()->SetSize({10, 4, 10});
  zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
  auto* detector = zone->AddComponent<EnemyDetector>();
  // The object stays inactive while the grounds receive their detector and the registry learns of
  // them, so it is switched on with everything already connected.
  stronghold->SetActive(false);
  auto* grounds = stronghold->AddComponent<MultiZoneEnemyDetector>();
  grounds->detectors.emplace_back(detector);
  w.entityManager->SetStronghold(keep, grounds);
  stronghold->SetActive(true);
  // A kinematic body belongs to the physics simulation without being moved by forces, so the enemy
  // stays at the centre of the zone.
  enemy->gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  w.world.StepFrames(2, 0.02f);
  // Checked before the target, so that a zone that failed to notice the enemy is not mistaken for
  // a wrong choice of target.
  ASSERT_TRUE(grounds->IsInZone(enemy->gameObject()));
  EXPECT_EQ(attacks.CurrentMainTarget(), player);
}

TEST_F(AttackControllerTest, APlayerBusyWithAHigherActionChoosesNoTargetWhileItsCooldownRunsDown) {
  ActionPriorityConfig& order = w.assets.Make<ActionPriorityConfig>();
  // Earlier entries win, so Repair can interrupt Attack.
  order.priorityOrder = {ActionType::Repair, ActionType::Attack};
  Attack& attack = MakeAttack(5.0f, 0.5f);
  auto& player = w.Spawn<PlayerController>("Player", w.Kind(CharacterType::Player, 100.0f), {0, 0, 0},
                                           [&](engine::GameObject& go) {
                                             go.AddComponent<ActionPriorityController>()->priorityConfig = &order;
                                             go.AddComponent<PlayerAttackController>()->attacks.emplace_back(&attack);
                                           });
  auto* arbiter = player.GetComponent<ActionPriorityController>();
  // The player is linked to its arbiter by hand after spawning, and Initialize is then run again
  // with the link in place.
  player.actionPriorityController = arbiter;
  player.Initialize();
  auto& enemy = Enemy({2, 0, 0});
  w.world.StepFrames(1, 0.02f);
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::Attack);
  EXPECT_FLOAT_EQ(Health(enemy), 90.0f);

  ASSERT_TRUE(arbiter->TryStartAction(ActionType::Repair, nullptr));
  EXPECT_EQ(Attacks(player).CurrentMainTarget(), nullptr) << "the Attack action's stop callback ran";
  const float cooldown = Attacks(player).AttackInstances()[0].currentCooldown;
  // Five frames take 0.1 s off the cooldown of 0.5 s. The 30 that follow bring the wait to 0.7 s,
  // so the attack is ready by then and only the running Repair holds it back. Once Repair stops, a
  // single frame is enough for the next hit, from 90 to 80.
  w.world.StepFrames(5, 0.02f);
  EXPECT_EQ(Attacks(player).CurrentMainTarget(), nullptr);
  EXPECT_LT(Attacks(player).AttackInstances()[0].currentCooldown, cooldown);
  w.world.StepFrames(30, 0.02f);
  EXPECT_FLOAT_EQ(Health(enemy), 90.0f);
  arbiter->StopAction(ActionType::Repair);
  w.world.StepFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(Health(enemy), 80.0f);
  EXPECT_EQ(arbiter->CurrentActiveAction(), ActionType::Attack);
}

// The enemy is in range from the start, yet loses nothing until it is pushed as an override. It
// then drops from 15 to 5, and 60 more frames, 1.2 s, outlast the cooldown of 1 s and allow the
// killing hit.
TEST_F(AttackControllerTest, TheOverrideStackIsThePlainControllersOnlySourceOfTargets) {
  auto& holder = w.Spawn<PlayerOwnedUnitController>(
      "Holder", w.Kind(CharacterType::Structure, 100.0f), {0, 0, 0}, [&](engine::GameObject& go) {
        go.AddComponent<AttackController>()->attacks.emplace_back(&MakeAttack(5.0f, 1.0f));
      });
  auto& enemy = Enemy({2, 0, 0}, CharacterType::Enemy, 15.0f);
  w.world.StepFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(Health(enemy), 15.0f);
  Attacks(holder).AddPriorityTargetOverrideToStack(&enemy);
  w.world.StepFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(Health(enemy), 5.0f);
  w.world.StepFrames(60, 0.02f);
  EXPECT_TRUE(enemy.GetBaseHealthController()->IsDead());
  EntityController* forced = nullptr;
  // This query changes the stack: with a dead entity on top it returns that entity one last time
  // and removes it. The two calls therefore give different answers, and an extra call before them
  // would break the test.
  EXPECT_TRUE(Attacks(holder).TryGetTargetOverride(forced)) << "the plain controller leaves its top in place";
  EXPECT_EQ(forced, &enemy);
  EXPECT_FALSE(Attacks(holder).TryGetTargetOverride(forced)) << "answered once more when dead, then popped";
}

TEST_F(AttackControllerTest, LineOfSightIsBlockedOnlyByEnvironmentBetweenThePoints) {
  auto& tower = Tower({&MakeAttack(10.0f, 1.0f)});
  w.Wall({3, 1, 0}, {0.5f, 2, 2});
  w.Wall({-6, 1, 0}, {0.5f, 2, 2});
  // No frame is stepped here, so the new walls must be passed to the physics world by hand before
  // sight is queried.
  w.world.Subsystem<engine::PhysicsWorld>().SyncTransforms();
  EXPECT_FALSE(Attacks(tower).HasLineOfSight({0, 1, 0}, {5, 1, 0}));
  EXPECT_TRUE(Attacks(tower).HasLineOfSight({0, 1, 0}, {-5, 1, 0})) << "a wall beyond the target does not count";
  // Start and end are the same point, so the line has no length or direction; it must count as
  // clear.
  EXPECT_TRUE(Attacks(tower).HasLineOfSight({0, 1, 0}, {0, 1, 0}));
}

}  // namespace
}  // namespace game
