/*
 * Checks how attacks pick targets, deal damage and cool down, first on hand-built objects in a
 * small test world and then on the shipped assets. The fixtures build an attack or area profile
 * plus spawned characters, trigger it, and read the damage back from the target's health
 * controller. Distance and sight are handed to the attack as data, so those cases need no physics
 * query, while the area tests depend on where the victims stand. The last tests load content from
 * the assets directory and fail when a shipped attack has unusable values.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/reflect/ContentError.h"
#include "game/Characters/AreaDamageProfile.h"
#include "game/Characters/Attack.h"
#include "game/Characters/AttackInstance.h"
#include "game/Characters/AttackTargetInfo.h"
#include "game/Characters/IProjectileFactory.h"
#include "game/Characters/ISoundManager.h"
#include "game/Characters/ProjectileAttack.h"
#include "tests/game/Characters/CombatTestSupport.h"
#include "tests/game/Characters/CountingSoundManager.h"

namespace game {
namespace {

using engine::Vector3;

using test::CountingSoundManager;

// Counts the requests and makes no projectile. Since Create returns null, an attack triggered with
// this factory must cope with getting nothing back.
class CountingProjectileFactory : public IProjectileFactory {
 public:
  Projectile* Create(const engine::Template&, const Vector3&, const engine::Quaternion&) override {
    ++made;
    return nullptr;
  }
  int made = 0;
};

class AttackTest : public testing::Test {
 protected:
  // The attack gets a fresh default damage profile, so the damage seen in a test comes from the
  // source's stats. Sight is required unless the caller turns it off.
  Attack& MakeAttack(CharacterType targets, float range, bool lineOfSight = true) {
    Attack& attack = w.assets.Make<Attack>();
    attack.canAttackTargets = targets;
    attack.range = range;
    attack.requireLineOfSight = lineOfSight;
    attack.damageProfile = &w.assets.Make<DamageProfile>();
    return attack;
  }

  // Distance and sight are stated by the caller, not measured. They may disagree with the spawned
  // positions: the trigger cases keep the target 3 units away while the info says anything from 1
  // to 5.01.
  AttackTargetInfo Info(EntityController& target, float distance, bool inSight) {
    AttackTargetInfo info;
    info.controller = &target;
    info.distance = distance;
    info.isInLineOfSight = inSight;
    info.attackTarget = &target.transform();
    return info;
  }

  test::CombatWorld w;
};

// The cases fill this by position, so swapping two of the bools still compiles and silently
// changes what is tested. inSight is what the target info reports; requireSight is the attack's
// own setting.
struct TriggerCase {
  std::string name;
  CharacterType canAttack;
  CharacterType targetKind;
  float distance;
  bool inSight;
  bool requireSight;
  bool triggers;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

// Uses WithParamInterface because AttackTest already derives from testing::Test; TestWithParam
// would bring in a second Test base.
class CanTriggerTest : public AttackTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(CanTriggerTest, ChecksKindRangeAndSight) {
  const TriggerCase& c = GetParam();
  Attack& attack = MakeAttack(c.canAttack, 5.0f, c.requireSight);
  auto& target = w.Spawn<EnemyController>("Target", w.Kind(c.targetKind, 50.0f), {3, 0, 0});
  auto& source = w.Spawn<PlayerOwnedUnitController>("Source", w.Kind(CharacterType::Structure, 50.0f, 7.0f), {0, 0, 0});
  // CanTrigger must only answer, without dealing damage. The source deals 7, so one hit leaves 50
  // - 7 = 43; if the query hit as well, the health below would be 36.
  EXPECT_EQ(attack.CanTrigger(Info(target, c.distance, c.inSight)), c.triggers);
  EXPECT_EQ(attack.TryTrigger(source.transform(), &source, Info(target, c.distance, c.inSight)), c.triggers);
  EXPECT_FLOAT_EQ(target.GetBaseHealthController()->CurrentHealth(), c.triggers ? 43.0f : 50.0f);
}

// The range limit is inclusive: with a range of 5, a distance of 5.0 triggers and 5.01 does not.
// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanTriggerTest,
    testing::Values(TriggerCase{"InRangeInSight", CharacterType::Enemy, CharacterType::Enemy, 5.0f, true, true, true},
                    TriggerCase{"OutOfRange", CharacterType::Enemy, CharacterType::Enemy, 5.01f, true, true, false},
                    TriggerCase{"OutOfSight", CharacterType::Enemy, CharacterType::Enemy, 2.0f, false, true, false},
                    TriggerCase{"SightNotRequired", CharacterType::Enemy, CharacterType::Enemy, 2.0f, false, false,
                                true},
                    TriggerCase{"EnemyOnlyNeverHitsAStructure", CharacterType::Enemy, CharacterType::Structure, 1.0f,
                                true, true, false},
                    TriggerCase{"ASetOfKinds", CharacterType::Player | CharacterType::Structure,
                                CharacterType::Structure, 1.0f, true, true, true}),
    [](const testing::TestParamInfo<TriggerCase>& info) { return info.param.name; });

// A haste of 1 halves the 2 s cooldown to 1 s. For the plain unit, 1.5 s of updates leave 0.5 s to
// go; a further 1.0 s overshoots, and the remainder must stop at 0 instead of reaching -0.5.
TEST_F(AttackTest, AbilityHasteShortensTheCooldown) {
  Attack& attack = MakeAttack(CharacterType::All, 1.0f);
  attack.cooldown = 2.0f;
  BaseCharacterStats& hasty = w.Kind(CharacterType::Structure, 10.0f);
  hasty.abilityHaste = 1.0f;
  auto& fast = w.Spawn<PlayerOwnedUnitController>("Fast", hasty, {0, 0, 0});
  auto& plain = w.Spawn<PlayerOwnedUnitController>("Plain", w.Kind(CharacterType::Structure, 10.0f), {5, 0, 0});
  EXPECT_FLOAT_EQ(AttackInstance(&attack, &fast).Cooldown(), 1.0f);
  AttackInstance instance(&attack, &plain);
  EXPECT_FLOAT_EQ(instance.Cooldown(), 2.0f);
  instance.TriggerCooldown();
  instance.UpdateCooldown(1.5f);
  EXPECT_TRUE(instance.IsOnCooldown());
  instance.UpdateCooldown(1.0f);
  EXPECT_FLOAT_EQ(instance.currentCooldown, 0.0f);
}

// Base numbers for the splash tests: radius 3, source damage 10 and victims with 100 health, so a
// victim's loss is ten times its falloff factor.
class AreaProfileTest : public AttackTest {
 protected:
  AreaProfileTest() {
    profile.radius = 3.0f;
    profile.targetLayers = engine::LayerMask::Bit(w.Layer("Enemy"));
    // Kept as a pointer to the stats asset so that a test can change the area modifier before it
    // calls Source().
    sourceStats = &w.Kind(CharacterType::Structure, 100.0f, 10.0f);
  }
  // The running number gives each victim its own name.
  EnemyController& Victim(const Vector3& at) {
    return w.Spawn<EnemyController>("Victim" + std::to_string(victims++), w.Kind(CharacterType::Enemy, 100.0f), at);
  }
  float Health(EnemyController& e) { return e.GetBaseHealthController()->CurrentHealth(); }
  // Stands 20 units from the blast centre, well outside even the widened radius of 6, so it plays
  // no part in the splash.
  PlayerOwnedUnitController& Source() {
    return w.Spawn<PlayerOwnedUnitController>("Source", *sourceStats, {0, 0, -20});
  }

  AreaDamageProfile profile;
  BaseCharacterStats* sourceStats = nullptr;
  int victims = 0;
};

// The splash is linear: at 1.5 of 3 the factor is 1 - 1.5 / 3 = 0.5, so 5 of the 10 damage lands.
// At exactly 3 it is 0. The direct target, 8 units out, would get nothing from the splash and
// still loses the full 10.
TEST_F(AreaProfileTest, TheDefaultFalloffGoesFromFullAtTheCentreToNoneAtTheRadius) {
  auto& centre = Victim({0, 0, 0});
  auto& half = Victim({1.5f, 0, 0});
  auto& edge = Victim({0, 0, 3});
  auto& direct = Victim({-8, 0, 0});
  profile.ProcessDamage(direct.GetBaseHealthController(), &Source(), Vector3(0.0f));
  EXPECT_FLOAT_EQ(Health(direct), 90.0f) << "the direct target takes full damage wherever it is";
  EXPECT_FLOAT_EQ(Health(centre), 90.0f);
  EXPECT_FLOAT_EQ(Health(half), 95.0f);
  EXPECT_FLOAT_EQ(Health(edge), 100.0f);
}

// An area of 2 makes the effective radius 3 * 2 = 6. At distance 3 the factor is 0.5, for 5
// damage; at 4.5 it is 0.25, for 2.5. With the plain radius neither victim would lose health. The
// null first argument means there is no direct target.
TEST_F(AreaProfileTest, TheAreaModifierWidensTheSphereAndTheFalloff) {
  sourceStats->area = 2.0f;
  auto& at3 = Victim({3, 0, 0});
  auto& at5 = Victim({0, 0, 4.5f});
  profile.ProcessDamage(nullptr, &Source(), Vector3(0.0f));
  EXPECT_FLOAT_EQ(Health(at3), 95.0f) << "3 of 6";
  EXPECT_FLOAT_EQ(Health(at5), 97.5f) << "4.5 of 6";
}

TEST_F(AreaProfileTest, OnlyTheFirstFiftyCollidersFoundAreConsidered) {
  std::vector<EnemyController*> all;
  // The farthest victim stands at 0.59, where the falloff still leaves about 8 damage. Distance
  // therefore spares nobody, and the ten unhurt victims can only come from the limit on colliders.
  for (int i = 0; i < 60; ++i) all.push_back(&Victim({0.01f * static_cast<float>(i), 0, 0}));
  profile.ProcessDamage(nullptr, &Source(), Vector3(0.0f));
  int hit = 0;
  for (EnemyController* e : all) hit += Health(*e) < 100.0f ? 1 : 0;
  EXPECT_EQ(hit, 50);
}

// The direct target uses up the single slot, so the neighbour at 0.5, which would otherwise lose
// about 8.3, is spared. The direct target is also inside the sphere here, and must lose 10 once,
// not 20 from hit and splash together.
TEST_F(AreaProfileTest, MaxTargetsCountsTheDirectTargetsColliderToo) {
  profile.maxTargets = 1;
  auto& direct = Victim({0, 0, 0});
  auto& other = Victim({0.5f, 0, 0});
  profile.ProcessDamage(direct.GetBaseHealthController(), &Source(), Vector3(0.0f));
  EXPECT_FLOAT_EQ(Health(direct), 90.0f);
  EXPECT_FLOAT_EQ(Health(other), 100.0f) << "the one collider kept was the direct target's";
}

// The victim stands at the very centre, where a splash would cost it the full 10, so unchanged
// health shows that the shared tag stopped it.
TEST_F(AreaProfileTest, ASourceOfTheSameTagIsNotSplashed) {
  auto& friendOfSource = Victim({0, 0, 0});
  auto& source = w.Spawn<EnemyController>("EnemySource", w.Kind(CharacterType::Enemy, 100.0f, 10.0f), {0, 0, 1});
  profile.ProcessDamage(nullptr, &source, Vector3(0.0f));
  EXPECT_FLOAT_EQ(Health(friendOfSource), 100.0f);
}

// The falloff is measured against the effective radius: at 0 or less there is no splash (not a division by
// zero, nor a sphere of negative size).
TEST_F(AreaProfileTest, AnEffectiveRadiusOfZeroOrLessSplashesNothing) {
  for (const float area : {0.0f, -1.0f}) {
    sourceStats->area = area;
    auto& atCentre = Victim({0, 0, 0});
    auto& direct = Victim({-8, 0, 0});
    auto& source = Source();
    profile.ProcessDamage(direct.GetBaseHealthController(), &source, Vector3(0.0f));
    EXPECT_FLOAT_EQ(Health(direct), 90.0f);
    EXPECT_FLOAT_EQ(Health(atCentre), 100.0f) << "area " << area;
    // The next pass spawns a new trio at the same places. Deactivating this one keeps its
    // colliders out of that pass's sphere.
    atCentre.gameObject().SetActive(false);
    direct.gameObject().SetActive(false);
    source.gameObject().SetActive(false);
  }
}

// The null source stands for an attacker that is gone by the time the damage is processed. Even
// the direct target then keeps its 50 health.
TEST_F(AttackTest, ADestroyedSourceDealsNothing) {
  Attack& attack = MakeAttack(CharacterType::All, 5.0f);
  auto& target = w.Spawn<EnemyController>("Target", w.Kind(CharacterType::Enemy, 50.0f), {1, 0, 0});
  attack.damageProfile->ProcessDamage(target.GetBaseHealthController(), nullptr, Vector3(0.0f));
  EXPECT_FLOAT_EQ(target.GetBaseHealthController()->CurrentHealth(), 50.0f);
}

// The shared asset keeps the last resolver, but a disposed scope's services read as none: a level that was
// unloaded must not be played through.
TEST_F(AttackTest, ServicesOfADisposedScopeAreNeverUsed) {
  // Declared before the container and its resolver, so they are destroyed after both.
  CountingSoundManager sounds;
  CountingProjectileFactory projectiles;
  engine::ContainerBuilder builder(w.world);
  builder.RegisterInstance<ISoundManager>(sounds);
  builder.RegisterInstance<IProjectileFactory>(projectiles);
  std::shared_ptr<engine::Resolver> level = builder.Build();

  ProjectileAttack& attack = w.assets.Make<ProjectileAttack>();
  attack.hitSound = &w.assets.Make<engine::AudioClip>();
  attack.projectilePrefab = &w.MakeTemplate("tests/bolt", R"({"name": "Bolt"})");
  attack.ResolveServices(*level);
  auto& source = w.Spawn<PlayerOwnedUnitController>("Source", w.Kind(CharacterType::Structure, 10.0f), {0, 0, 0});
  auto& target = w.Spawn<EnemyController>("Target", w.Kind(CharacterType::Enemy, 10.0f), {1, 0, 0});
  // Shows that both services are reached while the scope is alive. Without this, the unchanged
  // counts after Dispose would prove nothing.
  attack.PlayHitSound(Vector3(0.0f));
  attack.Trigger(source.transform(), &source, Info(target, 1.0f, true));
  EXPECT_EQ(sounds.played, 1);
  EXPECT_EQ(projectiles.made, 1);

  // The resolver object still exists here, because the test holds it; only its scope is disposed.
  // The attack has to notice that and not merely a dead pointer.
  level->Dispose();
  attack.PlayHitSound(Vector3(0.0f));
  attack.Trigger(source.transform(), &source, Info(target, 1.0f, true));
  EXPECT_EQ(sounds.played, 1);
  EXPECT_EQ(projectiles.made, 1);
  EXPECT_EQ(attack.GetSoundManager(), nullptr);

  // Now the test's own reference goes too. IsResolved stays true even though the services read as
  // none, so it cannot be used to tell whether a service is available.
  level.reset();
  attack.PlayHitSound(Vector3(0.0f));
  EXPECT_EQ(sounds.played, 1);
  EXPECT_TRUE(attack.IsResolved());
}

TEST(ShippedAttacksTest, TheAttacksOfThePlayerEnemiesAndTowersLoad) {
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  for (const char* path : {"attacks/player_swing", "attacks/enemy_melee_strike", "attacks/enemy_ranged_shot",
                           "attacks/tower_bolt", "attacks/tower_blast", "attacks/tower_chain"}) {
    const Attack& attack = database.Load<Attack>(path);
    EXPECT_TRUE(attack.GetDamageProfile() != nullptr) << path;
    EXPECT_GT(attack.Range(), 0.0f) << path;
    EXPECT_GT(attack.Cooldown(), 0.0f) << path;
  }
  // The shipped target masks: the tower's bolt must not hit structures, while the enemy's melee
  // strike must hit both structures and the player.
  EXPECT_FALSE(database.Load<Attack>("attacks/tower_bolt").CanAttack(CharacterType::Structure));
  EXPECT_TRUE(database.Load<Attack>("attacks/enemy_melee_strike").CanAttack(CharacterType::Structure));
  EXPECT_TRUE(database.Load<Attack>("attacks/enemy_melee_strike").CanAttack(CharacterType::Player));
  const auto* splash =
      dynamic_cast<const AreaDamageProfile*>(database.Load<Attack>("attacks/tower_blast").GetDamageProfile());
  // The pointer cast gives null for another profile type, so this has to stop the test before
  // splash is read. The reference cast below throws instead, which also fails the test.
  ASSERT_NE(splash, nullptr);
  EXPECT_FLOAT_EQ(splash->Radius(), 2.5f);
  const auto& chain = dynamic_cast<const ProjectileAttack&>(database.Load<Attack>("attacks/tower_chain"));
  EXPECT_EQ(chain.ChainCount(), 3);
  ASSERT_TRUE(chain.projectilePrefab);
  EXPECT_EQ(chain.projectilePrefab->assetPath(), "templates/projectiles/chain_spark");
}

// A shot that expires before it lands is a lost shot: every shipped lifetime covers the longest flight within
// the attack's range, from a muzzle up to 3 m above or 2 m below the target.
TEST(ShippedAttacksTest, EveryProjectileOutlivesItsLongestFlight) {
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  for (const char* path :
       {"attacks/enemy_ranged_shot", "attacks/tower_bolt", "attacks/tower_blast", "attacks/tower_chain"}) {
    const auto* attack = dynamic_cast<const ProjectileAttack*>(&database.Load<Attack>(path));
    ASSERT_NE(attack, nullptr) << path;
    ASSERT_TRUE(attack->projectilePrefab) << path;
    // Samples the flight time from 0.5 up to the range in steps of 0.25 and keeps the worst. dy is
    // the target's height relative to the muzzle, so -3 is a muzzle 3 m above it.
    float longest = 0.0f;
    for (float d = 0.5f; d <= attack->Range(); d += 0.25f) {
      for (const float dy : {-3.0f, 0.0f, 2.0f}) {
        if (!attack->isBallistic) {
          // A straight shot covers the slanted distance: at d = 4 and dy = -3 that is 5 units,
          // divided by the projectile's speed.
          longest = std::max(longest, std::hypot(d, dy) / attack->GetProjectileSpeed(Vector3(0.0f), {d, dy, 0}));
          continue;
        }
        Vector3 velocity;
        ASSERT_TRUE(attack->CalculateTrajectoryWithFixedHorizontalSpeed(Vector3(0.0f), {d, dy, 0}, velocity, 9.81f));
        // The target lies along x and the horizontal speed is constant, so the flight time is the
        // horizontal distance over velocity.x, whatever the height of the arc.
        longest = std::max(longest, d / velocity.x);
      }
    }
    EXPECT_GT(attack->ProjectileLifetime(), longest) << path;
  }
  EXPECT_TRUE(dynamic_cast<const ProjectileAttack&>(database.Load<Attack>("attacks/tower_blast")).isBallistic);
  EXPECT_TRUE(
      dynamic_cast<const ProjectileAttack&>(database.Load<Attack>("attacks/tower_blast")).impactPredictorPrefab);
}

// The JSON is well formed and lacks only the profile, so loading must fail with an error that
// names both the asset and the field. FAIL covers the case where nothing is thrown.
TEST(ShippedAttacksTest, AnAttackWithoutADamageProfileNamesTheFileAndField) {
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  try {
    database.LoadFromJson("attacks/broken", engine::Json::parse(R"({"$type": "Attack", "range": 2})"));
    FAIL() << "expected a ContentError";
  } catch (const engine::ContentError& error) {
    EXPECT_NE(std::string(error.what()).find("broken"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("damageProfile"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace game
