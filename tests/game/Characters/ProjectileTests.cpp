/*
 * Tests projectile attacks at two levels: the launch arithmetic alone, then whole flights in a
 * small physics world. The trajectory cases feed source, target and speed settings straight into
 * the solver and compare the velocity that comes back. The flight tests trigger an attack from a
 * tower at a chosen target, fetch the launched projectile from the world, and step frames until it
 * hits, chains or expires. They then check health, the pool's counters, the marker and the
 * explosion. Because projectiles come from a pool, several tests launch the same instance again
 * and check what the new launch has set.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/math/Quat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Characters/AreaDamageProfile.h"
#include "game/Characters/AttackTargetInfo.h"
#include "game/Characters/IProjectileFactory.h"
#include "game/Characters/IVFXFactory.h"
#include "game/Characters/ImpactPrediction.h"
#include "game/Characters/Projectile.h"
#include "game/Characters/ProjectileAttack.h"
#include "game/Characters/ProjectileFactory.h"
#include "game/Characters/VFXFactory.h"
#include "game/Utility/PoolableVFX.h"
#include "tests/game/Characters/CombatTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

// One solver input with its expected answer. A fixed-speed case rests on speed and a timed one on
// timeToHit, so the timed cases leave speed at 0.
struct TrajectoryCase {
  std::string name;
  ProjectileSpeedMode mode;
  float speed;
  float timeToHit;
  bool preferHighArc;
  Vector3 source;
  Vector3 target;
  bool solved;
  // Expected launch velocity, y upwards. The cases with solved set to false expect zero here, so a
  // failed solve has to clear the output rather than leave it alone.
  Vector3 velocity;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure instead of the struct's raw bytes.
void PrintTo(const TrajectoryCase& c, std::ostream* out) { *out << c.name; }

class TrajectoryTest : public testing::TestWithParam<TrajectoryCase> {};

// Compares the solver's answer with the table, then checks a solved velocity independently by
// flying it, so a mistyped expected value cannot pass unnoticed.
TEST_P(TrajectoryTest, TheLaunchVelocityReachesTheTarget) {
  const TrajectoryCase& c = GetParam();
  ProjectileAttack attack;
  attack.speedMode = c.mode;
  attack.projectileSpeed = c.speed;
  attack.timeToHit = c.timeToHit;
  attack.preferHighArc = c.preferHighArc;
  // Starts at a value that no case expects, so a solver that returns without writing the output
  // fails the comparisons below.
  Vector3 velocity(7.0f);
  engine::LogCapture log;
  EXPECT_EQ(attack.CalculateTrajectoryWithFixedHorizontalSpeed(c.source, c.target, velocity, 9.81f), c.solved);
  EXPECT_NEAR(velocity.x, c.velocity.x, 1e-3f);
  EXPECT_NEAR(velocity.y, c.velocity.y, 1e-3f);
  EXPECT_NEAR(velocity.z, c.velocity.z, 1e-3f);
  EXPECT_FALSE(std::isnan(velocity.x) || std::isnan(velocity.y) || std::isnan(velocity.z));
  // Unsolved cases have zero velocity, and the flight time below would divide by that horizontal
  // speed.
  if (c.solved) {
    // Flown under gravity, the shot passes through the target.
    const Vector3 h(c.target.x - c.source.x, 0.0f, c.target.z - c.source.z);
    // Gravity leaves horizontal speed unchanged, so flight time is horizontal distance over
    // horizontal speed: 20 units at 10 per second take 2 seconds.
    const float t = glm::length(h) / glm::length(Vector3(velocity.x, 0.0f, velocity.z));
    // Height after time t is start height plus climb minus half of gravity times t squared. For
    // the shot from height 5 down to 0: 5 + 7.31 * 2 - 4.905 * 4 = 0.
    EXPECT_NEAR(c.source.y + velocity.y * t - 9.81f / 2.0f * t * t, c.target.y, 1e-3f);
  }
}

const Vector3 kOrigin(0.0f);
using Mode = ProjectileSpeedMode;

INSTANTIATE_TEST_SUITE_P(
    Solver, TrajectoryTest,
    testing::Values(
        TrajectoryCase{"LevelGroundTwoSecondsTheHighArcChangesNothing",
                       Mode::FixedSpeed,
                       10,
                       1,
                       true,
                       kOrigin,
                       {20, 0, 0},
                       true,
                       {10, 9.81f, 0}},
        TrajectoryCase{"FiveUpTheHigherArcKeepsOverHalfTheSpeed",
                       Mode::FixedSpeed,
                       10,
                       1,
                       true,
                       kOrigin,
                       {20, 5, 0},
                       true,
                       {6.97975f, 15.79988f, 0}},
        TrajectoryCase{"FiveUpCloseTheHigherArcWouldBeTooSlow",
                       Mode::FixedSpeed,
                       10,
                       1,
                       true,
                       kOrigin,
                       {2, 5, 0},
                       true,
                       {10, 25.981f, 0}},
        TrajectoryCase{
            "FiveUpWithoutTheHighArc", Mode::FixedSpeed, 10, 1, false, kOrigin, {20, 5, 0}, true, {10, 12.31f, 0}},
        TrajectoryCase{"BelowTheSourceKeepsTheFlatArc",
                       Mode::FixedSpeed,
                       10,
                       1,
                       true,
                       {0, 5, 0},
                       {20, 0, 0},
                       true,
                       {10, 7.31f, 0}},
        TrajectoryCase{
            "TimeToHitZeroFliesOneSecond", Mode::TimeToHit, 0, 0, true, kOrigin, {0, 0, 20}, true, {0, 4.905f, 20}},
        TrajectoryCase{"TimeToHitTwoSeconds", Mode::TimeToHit, 0, 2, true, kOrigin, {10, 0, 0}, true, {5, 9.81f, 0}},
        TrajectoryCase{
            "StraightAboveHasNoTrajectory", Mode::FixedSpeed, 10, 1, true, kOrigin, {0, 5, 0}, false, {0, 0, 0}},
        TrajectoryCase{
            "FixedSpeedZeroIsNoTrajectoryNotNaN", Mode::FixedSpeed, 0, 1, true, kOrigin, {20, 0, 0}, false, {0, 0, 0}},
        TrajectoryCase{
            "NegativeFixedSpeedIsNoTrajectory", Mode::FixedSpeed, -4, 1, true, kOrigin, {20, 0, 0}, false, {0, 0, 0}}),
    [](const testing::TestParamInfo<TrajectoryCase>& info) { return info.param.name; });

// With a time set, speed is distance over time: 10 units in 2 seconds gives 5. The overload
// without positions has no distance to divide and reports 0 in that mode. A time of zero falls
// back to projectileSpeed, which avoids a division by zero.
TEST(ProjectileSpeedTest, TimeToHitDividesTheDistanceAndFallsBackToTheSpeedWithoutATime) {
  ProjectileAttack attack;
  attack.projectileSpeed = 6.0f;
  EXPECT_FLOAT_EQ(attack.GetProjectileSpeed(kOrigin, {10, 0, 0}), 6.0f);
  EXPECT_FLOAT_EQ(attack.ProjectileSpeed(), 6.0f);
  attack.speedMode = Mode::TimeToHit;
  attack.timeToHit = 2.0f;
  EXPECT_FLOAT_EQ(attack.GetProjectileSpeed(kOrigin, {10, 0, 0}), 5.0f);
  EXPECT_FLOAT_EQ(attack.ProjectileSpeed(), 0.0f);
  attack.timeToHit = 0.0f;
  EXPECT_FLOAT_EQ(attack.GetProjectileSpeed(kOrigin, {10, 0, 0}), 6.0f);
}

// A level with a floor, the pools and the two factories; attacks resolve their services here.
class ProjectileTest : public testing::Test {
 protected:
  // Builds the container before any attack exists, because Attack() resolves its services from
  // level. The floor is centred at -0.5 and is 1 thick, which puts its top at y = 0, the height
  // the marker test expects.
  ProjectileTest() {
    engine::GameObject& floor = w.Wall({0, -0.5f, 0}, {60, 1, 60});
    floor.SetTag("Floor");
    engine::ContainerBuilder builder(w.world);
    builder.RegisterComponent(*w.poolManager);
    builder.Register<ProjectileFactory>().As<IProjectileFactory>();
    builder.Register<VFXFactory>().As<IVFXFactory>();
    level = builder.Build();
    w.resolver->Inject(*w.poolManager);
    w.poolManager->Construct(*level);
    // The effect runs for 0.5 seconds without looping, which is 25 frames of Step; tests that wait
    // for it to finish depend on this length.
    w.MakeTemplate("tests/boom", R"({"name": "Boom", "components": [
        {"$type": "ParticleSystem", "main": {"duration": 0.5, "loop": false}},
        {"$type": "PoolableVFX", "particles": {"$ref": "", "component": "ParticleSystem"}}]})");
    // Gravity is on in the template on purpose: a straight shot passes its test only if the launch
    // turns it off. The trigger radius of 0.2 also matters to the floor test, which places the
    // projectile lower than that.
    bolt = &w.MakeTemplate("tests/bolt", R"({"name": "Bolt", "components": [
        {"$type": "Rigidbody", "useGravity": true},
        {"$type": "SphereCollider", "isTrigger": true, "radius": 0.2},
        {"$type": "Light"},
        {"$type": "Projectile", "explosionVfx": "@tests/boom",
         "projectileCollider": {"$ref": "", "component": "SphereCollider"},
         "projectileRigidbody": {"$ref": "", "component": "Rigidbody"},
         "projectileLight": {"$ref": "", "component": "Light"}}]})");
    marker = &w.MakeTemplate("tests/marker", R"({"name": "Marker", "components": [{"$type": "ImpactPrediction"}]})");
  }

  // Makes a separate attack asset per call, so a test can change one without affecting another.
  // Speed comes from here but damage does not: the 10 points seen in the tests come from the
  // default in Tower(). ResolveServices must run before Trigger, or there is no factory to launch
  // from.
  ProjectileAttack& Attack(float speed, int chains = 0, float lifetime = 3.0f) {
    ProjectileAttack& attack = w.assets.Make<ProjectileAttack>();
    attack.damageProfile = &w.assets.Make<DamageProfile>();
    attack.projectilePrefab = bolt;
    attack.projectileSpeed = speed;
    attack.projectileLifetime = lifetime;
    attack.chainCount = chains;
    attack.chainRange = 5.0f;
    attack.ResolveServices(*level);
    return attack;
  }

  // Fills in the target by hand and declares it visible, so no target search or sight check takes
  // part in these tests.
  AttackTargetInfo At(EntityController& target) {
    AttackTargetInfo info;
    info.controller = &target;
    info.attackTarget = &target.transform();
    info.isInLineOfSight = true;
    return info;
  }

  EnemyController& Enemy(const Vector3& at, float health = 100.0f) {
    return w.Spawn<EnemyController>("Enemy", w.Kind(CharacterType::Enemy, health), at);
  }

  PlayerOwnedUnitController& Tower(const Vector3& at, float damage = 10.0f) {
    return w.Spawn<PlayerOwnedUnitController>("Tower", w.Kind(CharacterType::Structure, 100.0f, damage), at);
  }

  // Leaves out inactive projectiles, so one that has gone back to its pool no longer counts as
  // flying.
  std::vector<Projectile*> Flying() {
    std::vector<Projectile*> out;
    for (Projectile* p : w.world.FindObjectsByType<Projectile>()) {
      if (p->gameObject().activeInHierarchy()) out.push_back(p);
    }
    return out;
  }

  // A frame lasts 0.02 seconds, so 50 frames make one second; a shot at speed 10 moves 0.2 units
  // per frame.
  void Step(int frames) { w.world.StepFrames(frames, 0.02f); }
  float Health(EntityController& e) { return e.GetBaseHealthController()->CurrentHealth(); }

  test::CombatWorld w;
  // Declared after w and therefore released before it, since members are destroyed in reverse
  // order and the container was built on that world.
  std::shared_ptr<engine::Resolver> level;
  engine::Template* bolt = nullptr;
  engine::Template* marker = nullptr;
};

// Six units at speed 10 take at most 0.6 seconds, or 30 frames, so the 40 stepped leave room for
// the hit and the return. The reference to the shot stays usable afterwards because the pool keeps
// the object and merely deactivates it.
TEST_F(ProjectileTest, AStraightShotFliesWithoutGravityHitsAndGoesBackToItsPool) {
  auto& tower = Tower({0, 1, 0});
  auto& enemy = Enemy({6, 1, 0});
  ProjectileAttack& attack = Attack(10.0f);
  attack.Trigger(tower.transform(), &tower, At(enemy));
  std::vector<Projectile*> flying = Flying();
  ASSERT_EQ(flying.size(), 1u);
  Projectile& shot = *flying[0];
  EXPECT_FALSE(shot.ProjectileRigidbody()->useGravity()) << "the template has it on; a straight shot needs it off";
  EXPECT_NEAR(shot.ProjectileRigidbody()->velocity().x, 10.0f, 1e-4f);
  EXPECT_GT(glm::dot(shot.transform().forward(), Vector3(1, 0, 0)), 0.999f);
  Step(40);
  EXPECT_FLOAT_EQ(Health(enemy), 90.0f);
  EXPECT_FALSE(shot.gameObject().activeSelf());
  EXPECT_EQ(w.poolManager->FindPool(*bolt)->countInactive(), 1);
  EXPECT_FLOAT_EQ(Health(tower), 100.0f) << "it left its owner untouched";
}

// The pooled body keeps its gravity between uses unless every launch sets it.
TEST_F(ProjectileTest, EveryLaunchSetsTheGravityOfItsBody) {
  auto& tower = Tower({0, 1, 0});
  auto& enemy = Enemy({6, 1, 0});
  ProjectileAttack& straight = Attack(10.0f);
  ProjectileAttack& ballistic = Attack(10.0f);
  ballistic.isBallistic = true;
  // The ballistic launch comes first and leaves gravity on, so the straight launch after it has to
  // clear the flag. From the second round on, the ballistic launch in turn has to set it again.
  for (int round = 0; round < 3; ++round) {
    ballistic.Trigger(tower.transform(), &tower, At(enemy));
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_TRUE(Flying()[0]->ProjectileRigidbody()->useGravity());
    // Returned by hand so that the next Trigger takes the same body; the final count of 1 confirms
    // that no second instance was made.
    Flying()[0]->ReturnToPool();
    straight.Trigger(tower.transform(), &tower, At(enemy));
    ASSERT_EQ(Flying().size(), 1u);
    EXPECT_FALSE(Flying()[0]->ProjectileRigidbody()->useGravity()) << "round " << round;
    Flying()[0]->ReturnToPool();
  }
  EXPECT_EQ(w.poolManager->FindPool(*bolt)->countAll(), 1);
}

// The enemy stands at height 0.5 but the marker is expected at 0, because targetFloor aims at the
// ground below it. The marker's scale equals the splash radius, 2.5.
TEST_F(ProjectileTest, ABallisticShotAtTheFloorShowsAScaledMarkerLandsAndTakesItsMarkerAlong) {
  auto& tower = Tower({0, 3, 0});
  auto& enemy = Enemy({6, 0.5f, 0});
  ProjectileAttack& attack = Attack(8.0f);
  attack.isBallistic = true;
  attack.targetFloor = true;
  attack.impactPredictorPrefab = marker;
  auto& splash = w.assets.Make<AreaDamageProfile>();
  splash.radius = 2.5f;
  attack.damageProfile = &splash;
  attack.Trigger(tower.transform(), &tower, At(enemy));
  ASSERT_EQ(Flying().size(), 1u);
  Projectile& shot = *Flying()[0];
  ImpactPrediction* shown = shot.Marker();
  ASSERT_NE(shown, nullptr);
  EXPECT_NEAR(shown->transform().position().y, 0.0f, 1e-4f) << "on the floor under the target";
  EXPECT_NEAR(shown->transform().position().x, 6.0f, 1e-4f);
  EXPECT_FLOAT_EQ(shown->transform().localScale().x, 2.5f);
  EXPECT_TRUE(shot.ProjectileRigidbody()->useGravity());
  // Crossing 6 units at horizontal speed 8 takes about 0.75 seconds, or 38 frames; the limit of
  // 100 stops the loop if the shot fails to land.
  for (int frame = 0; frame < 100 && shot.InFlight(); ++frame) Step(1);
  EXPECT_FALSE(shot.InFlight());
  EXPECT_LT(Health(enemy), 100.0f);
  Step(1);
  EXPECT_TRUE(w.world.FindObjectsByType<ImpactPrediction>().empty()) << "the marker went with the flight";
}

// Covers two ways to have no solution. An enemy straight overhead leaves no horizontal distance,
// and a speed of 0 leaves no horizontal speed even though the target is ahead. Each has its own
// warning, and neither may leave a projectile or a marker behind.
TEST_F(ProjectileTest, AnImpossibleTrajectoryLaunchesNothingAndSaysSo) {
  auto& tower = Tower({0, 1, 0});
  auto& above = Enemy({0, 6, 0});
  ProjectileAttack& attack = Attack(8.0f);
  attack.isBallistic = true;
  attack.impactPredictorPrefab = marker;
  engine::LogCapture log;
  attack.Trigger(tower.transform(), &tower, At(above));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Could not calculate valid trajectory to target"));
  auto& ahead = Enemy({6, 1, 0});
  attack.SetName("lob");
  attack.projectileSpeed = 0.0f;
  attack.Trigger(tower.transform(), &tower, At(ahead));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "ProjectileAttack lob has no horizontal speed for a ballistic shot: projectileSpeed is 0"));
  EXPECT_TRUE(Flying().empty());
  EXPECT_TRUE(w.world.FindObjectsByType<ImpactPrediction>().empty());
}

// The lifetime of 0.1 seconds is 5 frames, while the lob needs about 0.75 seconds to arrive. Six
// frames therefore end the flight in mid-air, with the enemy unhurt.
TEST_F(ProjectileTest, TheLifetimeReturnsAMissAndDestroysItsMarker) {
  auto& tower = Tower({0, 3, 0});
  auto& enemy = Enemy({6, 1, 0});
  ProjectileAttack& attack = Attack(8.0f, 0, 0.1f);
  attack.isBallistic = true;
  attack.impactPredictorPrefab = marker;
  attack.Trigger(tower.transform(), &tower, At(enemy));
  ASSERT_EQ(Flying().size(), 1u);
  Step(6);
  EXPECT_TRUE(Flying().empty());
  EXPECT_TRUE(w.world.FindObjectsByType<ImpactPrediction>().empty());
  EXPECT_FLOAT_EQ(Health(enemy), 100.0f);
}

// Chain range is 5. From the first enemy, near is 2 away and far is 2.5, so near comes next; from
// near, far is about 4.03 away and still in range. The spare is 3.5 from far, but both chains are
// spent by then.
TEST_F(ProjectileTest, TwoChainsMakeThreeHitsOnDifferentEnemiesNearestFirst) {
  auto& tower = Tower({0, 1, 0});
  auto& first = Enemy({4, 1, 0});
  auto& far = Enemy({6, 1, 1.5f});  // off the line from the second back through the first
  auto& near = Enemy({4, 1, -2});
  auto& spare = Enemy({6, 1, 5});  // in range of the last one only: no chain is left for it
  ProjectileAttack& attack = Attack(15.0f, 2);
  attack.Trigger(tower.transform(), &tower, At(first));
  Projectile& shot = *Flying()[0];
  std::vector<IDamageable*> hits;
  for (int frame = 0; frame < 150 && shot.InFlight(); ++frame) {
    Step(1);
    // Copies the hit list only while the shot is still flying, so the last copy dates from before
    // the final hit ended the flight. That is why two entries are expected and not three.
    if (shot.InFlight()) hits = shot.DamagedObjects();
  }
  EXPECT_FALSE(shot.InFlight());
  EXPECT_FLOAT_EQ(Health(first), 90.0f);
  EXPECT_FLOAT_EQ(Health(near), 90.0f);
  EXPECT_FLOAT_EQ(Health(far), 90.0f);
  EXPECT_FLOAT_EQ(Health(spare), 100.0f);
  ASSERT_EQ(hits.size(), 2u) << "seen while flying: the first two hits, then the third ended the flight";
  EXPECT_EQ(hits[0], first.GetBaseHealthController());
  EXPECT_EQ(hits[1], near.GetBaseHealthController());
}

// The hit uses one of the three chains even though no next target exists, leaving 2. The 40 frames
// are 0.8 seconds, well short of the 3 second lifetime, so expiry cannot be what ends the flight.
TEST_F(ProjectileTest, AChainWithNobodyInRangeReturnsAtOnce) {
  auto& tower = Tower({0, 1, 0});
  auto& lone = Enemy({4, 1, 0});
  ProjectileAttack& attack = Attack(15.0f, 3);
  attack.Trigger(tower.transform(), &tower, At(lone));
  Projectile& shot = *Flying()[0];
  for (int frame = 0; frame < 40 && shot.InFlight(); ++frame) Step(1);
  EXPECT_FALSE(shot.InFlight());
  EXPECT_EQ(shot.RemainingChains(), 2);
  EXPECT_FLOAT_EQ(Health(lone), 90.0f);
}

TEST_F(ProjectileTest, ItFliesOnThroughItsOwnerADeadEnemyAndTheFloorWhenToldTo) {
  auto& tower = Tower({0, 1, 0});
  auto& dead = Enemy({3, 0.5f, 0});
  dead.GetBaseHealthController()->Die();
  auto& alive = Enemy({6, 0.5f, 0});
  ProjectileAttack& attack = Attack(10.0f);
  attack.Trigger(tower.transform(), &tower, At(alive));
  Projectile& shot = *Flying()[0];
  shot.collideWithFloor = false;
  // With a radius of 0.2 the sphere reaches down to -0.05, just under the floor's top. The launch
  // was aimed from the tower's height, so the velocity is set again below to keep the path level
  // past the dead enemy.
  shot.transform().SetPosition({0.0f, 0.15f, 0.0f});  // dipping into the floor's top
  shot.ProjectileRigidbody()->SetVelocity({10, 0, 0});
  for (int frame = 0; frame < 60 && shot.InFlight(); ++frame) Step(1);
  EXPECT_FALSE(shot.InFlight());
  EXPECT_FLOAT_EQ(Health(alive), 90.0f);
  EXPECT_FLOAT_EQ(Health(tower), 100.0f);
}

// Runs the same attack twice, first with a living owner whose area is 2, then with the owner
// destroyed while the shot is in the air. The second explosion must fall back to a scale of 1.
TEST_F(ProjectileTest, TheExplosionScalesWithItsOwnersAreaAndByOneOnceTheOwnerIsGone) {
  BaseCharacterStats& wide = w.Kind(CharacterType::Structure, 100.0f);
  wide.area = 2.0f;
  auto& tower = w.Spawn<PlayerOwnedUnitController>("Wide", wide, {0, 1, 0});
  auto& enemy = Enemy({4, 1, 0});
  ProjectileAttack& attack = Attack(10.0f);
  auto& boom = w.database.Load<engine::Template>("tests/boom");
  // Returns the scale of the first active effect, or 0 if there is none, so a missing explosion
  // fails both expectations.
  const auto explosionScale = [&] {
    for (PoolableVFX* vfx : w.world.FindObjectsByType<PoolableVFX>())
      if (vfx->gameObject().activeSelf()) return vfx->transform().localScale().x;
    return 0.0f;
  };
  attack.Trigger(tower.transform(), &tower, At(enemy));
  for (int frame = 0; frame < 40 && !Flying().empty(); ++frame) Step(1);
  EXPECT_FLOAT_EQ(explosionScale(), 2.0f);
  // Thirty frames are 0.6 seconds, longer than the 0.5 second effect. The first explosion has to
  // be inactive before the second shot, or the lookup could return its scale of 2.
  Step(30);  // the effect played out
  ASSERT_EQ(w.poolManager->FindPool(boom)->countActive(), 0);

  attack.Trigger(tower.transform(), &tower, At(enemy));
  ASSERT_EQ(Flying().size(), 1u);
  // Destroyed after the launch and before the hit, so the explosion has to cope with an owner that
  // vanished during the flight.
  w.world.Destroy(&tower.gameObject());
  Step(1);
  for (int frame = 0; frame < 40 && !Flying().empty(); ++frame) Step(1);
  EXPECT_FLOAT_EQ(explosionScale(), 1.0f) << "a destroyed owner has no area stat to read";
}

// One pooled projectile flown many times, alternately chaining, ballistic with a marker and expiring: each
// flight starts clean.
TEST_F(ProjectileTest, APooledProjectileReusedManyTimesCarriesNothingOfAnEarlierFlight) {
  auto& tower = Tower({0, 1, 0});
  // Health is high enough for both enemies to survive all the hits, so they remain valid targets
  // throughout and the total damage can be added up at the end.
  auto& a = Enemy({4, 1, 0}, 10000.0f);
  auto& b = Enemy({4, 1, 2}, 10000.0f);
  ProjectileAttack& chaining = Attack(15.0f, 1);
  // A lifetime of 0.06 seconds is 3 frames, far too short for the lob to arrive, so these flights
  // end by expiry and add no damage.
  ProjectileAttack& lobbed = Attack(8.0f, 0, 0.06f);
  lobbed.isBallistic = true;
  lobbed.impactPredictorPrefab = marker;
  for (int use = 0; use < 20; ++use) {
    ProjectileAttack& attack = use % 2 == 0 ? chaining : lobbed;
    // Even uses chain and alternate between a and b as first target; odd uses lob at b. The two
    // enemies stand 2 apart, within chain range, so a chaining flight hits both whichever comes
    // first.
    attack.Trigger(tower.transform(), &tower, At(use % 4 == 0 ? a : b));
    ASSERT_EQ(Flying().size(), 1u) << use;
    Projectile& shot = *Flying()[0];
    // These checks run before any frame is stepped, so they see the state that the launch set up
    // on an instance whose previous flight ended differently.
    EXPECT_EQ(shot.Attack(), &attack);
    EXPECT_EQ(shot.RemainingChains(), attack.chainCount) << use;
    EXPECT_TRUE(shot.DamagedObjects().empty()) << use;
    EXPECT_FALSE(shot.HasHit()) << use;
    EXPECT_TRUE(shot.projectileCollider->enabled());
    EXPECT_TRUE(shot.projectileLight->enabled()) << use;
    EXPECT_FALSE(shot.ProjectileRigidbody()->isKinematic());
    EXPECT_EQ(shot.ProjectileRigidbody()->useGravity(), attack.isBallistic);
    EXPECT_EQ(shot.Marker() != nullptr, attack.isBallistic) << use;
    for (int frame = 0; frame < 60 && shot.InFlight(); ++frame) Step(1);
    ASSERT_FALSE(shot.InFlight()) << use;
    EXPECT_EQ(shot.Marker(), nullptr);
  }
  Step(2);
  EXPECT_EQ(w.poolManager->FindPool(*bolt)->countAll(), 1) << "one instance served every flight";
  EXPECT_TRUE(w.world.FindObjectsByType<ImpactPrediction>().empty());
  // Ten chaining flights with two hits of 10 points each remove 200 from the combined 20000.
  EXPECT_FLOAT_EQ(Health(a) + Health(b), 20000.0f - 10.0f * 20.0f)
      << "ten chaining flights of two hits each; the lobs expired before they landed";
}

// The attack is made by hand because Attack() would resolve the services. It is triggered once
// straight and once ballistic, and the count of 2 requires one error from each launch path. Speed
// 5 towards a target 6 units ahead has a valid trajectory, so the missing factory is what stops
// the second shot.
TEST_F(ProjectileTest, WithoutAFactoryNothingIsLaunchedAndAnErrorSaysSo) {
  auto& tower = Tower({0, 1, 0});
  auto& enemy = Enemy({6, 1, 0});
  ProjectileAttack& attack = w.assets.Make<ProjectileAttack>();
  attack.SetName("orphan");
  attack.damageProfile = &w.assets.Make<DamageProfile>();
  attack.projectilePrefab = bolt;
  engine::LogCapture log;
  attack.Trigger(tower.transform(), &tower, At(enemy));
  attack.isBallistic = true;
  attack.projectileSpeed = 5.0f;
  attack.Trigger(tower.transform(), &tower, At(enemy));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ProjectileAttack orphan has no projectile factory"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_TRUE(Flying().empty());
}

}  // namespace
}  // namespace game
