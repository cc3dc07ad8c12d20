/*
 * Plays the shipped characters, towers, projectiles and loot in a small arena with real physics,
 * pools and managers, and checks what a whole life leaves behind. The fixture builds the level
 * first, then takes enemies from the level's factory and other objects from its resolver, so they
 * get the same managers. Time passes only through stepped frames, so frame counts times step
 * length stand for durations. Several tests keep a pointer to an enemy across its death, because
 * the pool hands the same object out again. The last test takes a unit through purchase, level-up,
 * saving and loading.
 */
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/WorldSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/CharacterSoundController.h"
#include "game/Characters/DeathSinkBehavior.h"
#include "game/Characters/DebuffManager.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/EnemyMovementController.h"
#include "game/Characters/IEnemyFactory.h"
#include "game/Characters/IGroundDrop.h"
#include "game/Characters/ISoundManager.h"
#include "game/Characters/ImpactPrediction.h"
#include "game/Characters/PickupController.h"
#include "game/Characters/PlayerController.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Characters/Projectile.h"
#include "game/Characters/ProjectileAttack.h"
#include "game/Characters/UpgradeFeedbackEventChannel.h"
#include "game/GameModule.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Gameplay/Gathering/GroundDrop.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Managers/SoundManager.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/ICurrentSceneIdSource.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "game/Utility/PoolManager.h"
#include "tests/game/Characters/FakeDrop.h"
#include "tests/game/Gameplay/LevelScopeSupport.h"
#include "tests/game/SaveSystem/SaveTestSupport.h"

namespace game {
namespace {

namespace Quat = engine::Quat;
namespace Vec = engine::Vec;
using Behavior = BaseHealthController::DeathBehavior;

using test::FakeDrop;

// Counts what touches a trigger volume.
class TouchCounter : public engine::Component {
 public:
  // Entries and exits cancel out, so the number is what is inside now; an exit that never arrives
  // stays visible as a remainder.
  void OnTriggerEnter(engine::Collider&) override { ++touching; }
  void OnTriggerExit(engine::Collider&) override { --touching; }
  template <class V>
  void Reflect(V&) {}
  int touching = 0;
};

// Gives the save system a fixed scene id; it matches the LevelId that the save test puts in its
// run data.
class ArenaSceneId : public ICurrentSceneIdSource {
 public:
  std::optional<std::string> CurrentSceneID() const override { return "Arena"; }
};

// A file that cannot be opened gives an empty string; no error is raised here.
std::string ReadFixture(const std::string& path) {
  std::ifstream in(std::string(REDOUBT_FIXTURES_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped characters in a small arena (a floor and a wall on the "Environment" layer), in a level whose
// GameplayLifetimeScope holds the level's managers, under an application scope with the sound manager.
class ArenaTest : public testing::Test {
 protected:
  ArenaTest() {
    // The test's own components are registered before any template is read, because the JSON below
    // names them by these strings.
    database.types().RegisterComponent<FakeDrop>("FakeDrop");
    database.types().RegisterComponent<TouchCounter>("TouchCounter");
    engine::ApplyProjectSettings(world, database.Load<engine::ProjectSettings>("settings/project"));
    world.CreateScene("Arena");
    auto& arena = dynamic_cast<engine::Template&>(
        database.LoadFromJson("tests/arena", engine::Json::parse(ReadFixture("game/characters/templates/arena.json"))));
    drop = &Fixture("tests/drop", R"({"$type": "Template", "root": {"components": [{"$type": "FakeDrop"}]}})");

    engine::GameObject* level = world.CreateGameObject("Level");
    level->SetActive(false);  // the managers are injected by the level's scope before they wake
    resourceManager = level->AddComponent<ResourceManager>();
    entityManager = level->AddComponent<EntityManager>();
    poolManager = level->AddComponent<PoolManager>();
    soundManager = level->AddComponent<SoundManager>();
    resolver = test::StartLevelScope(world, *level);

    resolver->Instantiate(arena, engine::Vector3(0.0f), Quat::identity(), nullptr);
    world.StepFrames(1, 0.02f);
  }

  // Reads a template from JSON text and stores it under the given path. The cast to a reference
  // throws if the JSON describes some other kind of asset.
  engine::Template& Fixture(const std::string& path, const std::string& json) {
    return dynamic_cast<engine::Template&>(database.LoadFromJson(path, engine::Json::parse(json)));
  }

  // Through the level's enemy factory, as the wave spawners take them.
  EnemyController& Enemy(const char* kind, const engine::Vector3& at) {
    // The kind completes the path: "melee" loads templates/enemy_melee.
    auto& prefab = database.Load<engine::Template>(std::string("templates/enemy_") + kind);
    EnemyController* enemy = resolver->Resolve<IEnemyFactory>().Create(prefab, at, Quat::identity(), nullptr);
    // The loot prefab is swapped for the fake drop, so tests can read where a drop was sent. Tests
    // that want the shipped loot call the factory themselves.
    enemy->groundDropPrefab = drop;
    return *enemy;
  }

  // The resolver only creates the object, so Initialize is called here by hand; for enemies the
  // factory call is enough.
  PlayerController& Player(const engine::Vector3& at) {
    auto& prefab = database.Load<engine::Template>("templates/player");
    auto& player = resolver->Instantiate(engine::TemplateRef<PlayerController>(&prefab), at, Quat::identity(), nullptr);
    player.Initialize();
    return player;
  }

  // The kind completes the path, so "bolt" loads templates/towers/tower_bolt; like the player, a
  // tower is initialised by hand.
  PlayerOwnedUnitController& Tower(const char* kind, const engine::Vector3& at) {
    auto& prefab = database.Load<engine::Template>(std::string("templates/towers/tower_") + kind);
    auto& tower =
        resolver->Instantiate(engine::TemplateRef<PlayerOwnedUnitController>(&prefab), at, Quat::identity(), nullptr);
    tower.Initialize();
    return tower;
  }

  std::vector<FakeDrop*> Drops() { return world.FindObjectsByType<FakeDrop>(); }
  int Layer(const char* name) { return world.Subsystem<engine::WorldSettings>().NameToLayer(name); }
  // Reads the run wallet, so it changes only when a pickup or a purchase has really been booked.
  int Wood() { return resourceManager->Wallet()->GetItemAmount("wood"); }

  // The database is declared before the world and so outlives it: objects in the world still refer
  // to its assets while they are torn down. The raw pointers below refer to objects held elsewhere
  // and are not freed here.
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  engine::Template* drop = nullptr;
  ResourceManager* resourceManager = nullptr;
  EntityManager* entityManager = nullptr;
  PoolManager* poolManager = nullptr;
  SoundManager* soundManager = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
};

TEST_F(ArenaTest, AMeleeEnemyLivesDiesDropsItsLootAndComesBackFresh) {
  PlayerController& player = Player({0, 0, -3});
  ASSERT_EQ(entityManager->GetPlayer(), &player);
  // The shipped grunt drops a single wood; a line of 2 shows the split into drops of 1.
  database.Load<BaseCharacterStats>("stats/enemy_melee").loot.at(0).amount = 2;

  EnemyController& enemy = Enemy("melee", {2, 0, 0});
  world.StepFrames(1, 0.02f);
  auto* health = enemy.GetComponent<BaseHealthController>();
  auto* animation = enemy.GetComponent<CharacterAnimationController>();
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 40.0f);
  EXPECT_FLOAT_EQ(animation->GetDeathDuration(), 1.5f);
  EXPECT_EQ(entityManager->GetEnemies().size(), 1u);

  // 40 - 25 = 15 after the first hit. The second one, in the same instant, must not count.
  health->TakeDamage(25.0f);
  health->TakeDamage(25.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 15.0f) << "the second hit falls in the 0.2 s immunity window";
  EXPECT_TRUE(health->IsImmune());
  // 11 steps of 0.02 s are 0.22 s, just past the 0.2 s window, so the next 25 takes the remaining
  // 15.
  world.StepFrames(11, 0.02f);
  EXPECT_FALSE(health->IsImmune());
  health->TakeDamage(25.0f);
  EXPECT_TRUE(health->IsDead());
  EXPECT_TRUE(entityManager->GetEnemies().empty());
  EXPECT_EQ(player.Stats()->CurrentExperience(), 10) << "20 needed for the player's first level";
  EXPECT_TRUE(enemy.GetComponent<engine::Animator>()->GetTrigger("death"));

  const std::vector<FakeDrop*> drops = Drops();
  ASSERT_EQ(drops.size(), 2u) << "a loot line of 2 is two drops of 1";
  for (FakeDrop* d : drops) {
    EXPECT_EQ(d->Resource(), "wood");
    EXPECT_EQ(d->data.amount, 1);
    EXPECT_NEAR(d->target.y, 0.0f, 1e-3f) << "landed on the floor's top";
    // Only the horizontal distance from the enemy's place at x 2, z 0 is measured; drops scatter
    // at most 2 units from it.
    EXPECT_LE(glm::length(engine::Vector2(d->target.x - 2.0f, d->target.z)), 2.0f + 1e-4f);
    EXPECT_TRUE(d->raisedByCollider);
  }

  // 80 steps make 1.6 s, enough for the clip to end and the body to be released.
  world.StepFrames(80, 0.02f);  // the 1.5 s death clip
  ASSERT_FALSE(enemy.gameObject().activeSelf());
  EnemyController& again = Enemy("melee", {-2, 0, 0});
  // The pool must hand out the very same object. The health pointer taken in the first life
  // therefore serves for the second, and the checks below look for leftovers of the first.
  ASSERT_EQ(&again, &enemy);
  // One second of the new life gives a leftover sink time to show in the height.
  world.StepFrames(50, 0.02f);
  EXPECT_FALSE(health->IsDead());
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 40.0f);
  EXPECT_EQ(again.gameObject().layer(), world.Subsystem<engine::WorldSettings>().NameToLayer("Enemy"));
  EXPECT_NEAR(again.transform().position().y, 0.0f, 1e-4f) << "no sink of the earlier life";
  EXPECT_EQ(entityManager->GetEnemies(), (std::vector<EnemyController*>{&again}));

  // This one hit is enough to kill the ranged enemy, worth 15 experience. With the 10 from before
  // that makes 25, of which the first level costs 20, so 5 remain.
  Enemy("ranged", {0, 0, 3}).GetBaseHealthController()->TakeDamage(25.0f);
  EXPECT_EQ(player.Stats()->Level(), 1) << "10 + 15 experience pays for the first level";
  EXPECT_EQ(player.Stats()->CurrentExperience(), 5);
  EXPECT_FLOAT_EQ(player.GetBaseHealthController()->MaxHealth(), 220.0f);
}

// The three shipped towers against a few shipped enemies: straight bolts, ballistic shells with their
// markers and chaining sparks all land and go back to their pools; the loot hops out, lies on the ground,
// homes on the player's pickup and reaches the run wallet once.
TEST_F(ArenaTest, TheTowersShotsKillTheEnemiesWhoseLootThePlayerPicksUpOnce) {
  // The player starts far behind the towers, so no loot is picked up until the test moves him next
  // to it.
  PlayerController& player = Player({0, 0, -12});
  auto& bolt = Tower("bolt", {-5, 0, 0});
  auto& blast = Tower("blast", {5, 0, 0});
  auto& chain = Tower("chain", {0, 0, -3});
  world.StepFrames(10, 0.02f);  // the towers' tops are up
  std::vector<EnemyController*> enemies;
  for (const engine::Vector3& at : {engine::Vector3(-1, 0, 3), engine::Vector3(1, 0, 3), engine::Vector3(0, 0, 4.5f)}) {
    // These enemies come straight from the factory and not from Enemy(), so they keep their
    // shipped loot prefab and drop real ground loot.
    auto& prefab = database.Load<engine::Template>("templates/enemy_melee");
    enemies.push_back(resolver->Resolve<IEnemyFactory>().Create(prefab, at, Quat::identity(), nullptr));
  }
  enemies.push_back(resolver->Resolve<IEnemyFactory>().Create(database.Load<engine::Template>("templates/enemy_ranged"),
                                                              {3, 0, 3}, Quat::identity(), nullptr));
  const auto allDead = [&] {
    for (EnemyController* e : enemies)
      if (!e->GetBaseHealthController()->IsDead()) return false;
    return true;
  };
  std::set<std::string> fired;
  int mostChainHits = 0;
  bool markerShown = false;
  // The loop gives up after 1500 steps, 30 s of play; the assertion behind it then reports that
  // someone survived.
  for (int frame = 0; frame < 1500 && !allDead(); ++frame) {
    world.StepFrames(1, 0.02f);
    // Shots are looked at after every step, because once they have landed they go back to their
    // pools and can no longer be seen in flight.
    for (Projectile* shot : world.FindObjectsByType<Projectile>()) {
      if (!shot->InFlight()) continue;
      fired.insert(shot->Attack()->assetPath());
      if (shot->Attack()->assetPath() == "attacks/tower_chain")
        mostChainHits = std::max(mostChainHits, static_cast<int>(shot->DamagedObjects().size()));
      markerShown = markerShown || shot->Marker() != nullptr;
    }
  }
  ASSERT_TRUE(allDead());
  EXPECT_TRUE(fired.count("attacks/tower_bolt") && fired.count("attacks/tower_blast") &&
              fired.count("attacks/tower_chain"));
  EXPECT_GE(mostChainHits, 1) << "a spark flew on after a hit";
  EXPECT_TRUE(markerShown) << "a shell's landing was marked";

  // Three seconds also give the loot time to finish its hop before it is examined below.
  world.StepFrames(150, 0.02f);  // every shot still flying lands or expires
  for (const char* shot : {"bolt", "shell", "chain_spark"}) {
    auto pool = poolManager->FindPool(database.Load<engine::Template>(std::string("templates/projectiles/") + shot));
    ASSERT_NE(pool, nullptr) << shot;
    // No active shot and at least one inactive one proves that the shots were returned to the pool
    // and not destroyed.
    EXPECT_EQ(pool->countActive(), 0) << shot;
    EXPECT_GE(pool->countInactive(), 1) << shot;
  }
  EXPECT_TRUE(world.FindObjectsByType<ImpactPrediction>().empty());
  EXPECT_EQ(bolt.AttackController()->CurrentMainTarget(), nullptr);
  EXPECT_FALSE(blast.GetBaseHealthController()->IsDead());
  EXPECT_FALSE(chain.GetBaseHealthController()->IsDead());

  std::vector<GroundDrop*> loot = world.FindObjectsByType<GroundDrop>();
  ASSERT_EQ(loot.size(), 4u) << "a wood from each of three melee enemies, a gold from the archer";
  for (GroundDrop* drop : loot) {
    EXPECT_FALSE(drop->IsHopping());
    EXPECT_FALSE(drop->IsFlying()) << "lying on the ground, out of the player's reach";
    EXPECT_NEAR(drop->transform().position().y, 0.5f, 1e-4f) << "on the floor, raised by its box";
    EXPECT_TRUE(Vec::Equals(drop->transform().position(), drop->TargetPosition()));
  }
  // Nothing may be credited while the loot lies out of reach.
  EXPECT_EQ(Wood(), 0);

  for (GroundDrop* drop : loot) {
    if (!drop->gameObject().activeSelf()) continue;  // pulled in on the way to another
    const engine::Vector3 at = drop->transform().position();
    // 1.5 units away is inside the player's pickup range of 2 but not on top of the drop, so the
    // drop has to fly the rest. Three seconds are allowed for that.
    player.transform().SetPosition({at.x + 1.5f, 0.0f, at.z});
    world.StepFrames(150, 0.02f);
  }
  EXPECT_EQ(Wood(), 3);
  EXPECT_EQ(resourceManager->Wallet()->GetItemAmount("gold"), 1);
  for (GroundDrop* drop : loot) EXPECT_FALSE(drop->gameObject().activeSelf()) << "back in the pool";
  // Four more seconds show that a drop returned to the pool is not booked again.
  world.StepFrames(200, 0.02f);
  EXPECT_EQ(Wood(), 3) << "credited once";
  EXPECT_EQ(resourceManager->Wallet()->GetItemAmount("gold"), 1);
}

// The pickup sphere is a trigger around the player that an arrow reaches before the body. If it
// stopped arrows, the player would lose no health.
TEST_F(ArenaTest, TheArchersArrowsFlyPastThePickupSphereIntoThePlayer) {
  PlayerController& player = Player({0, 0, -3});
  Enemy("ranged", {0, 0, 2});
  const float full = player.GetBaseHealthController()->CurrentHealth();
  bool arrow = false;
  for (int frame = 0; frame < 150; ++frame) {
    world.StepFrames(1, 0.02f);
    // An arrow must also be seen in flight, so that lost health alone does not pass the test.
    for (Projectile* shot : world.FindObjectsByType<Projectile>())
      arrow = arrow || (shot->InFlight() && shot->Attack()->assetPath() == "attacks/enemy_ranged_shot");
  }
  EXPECT_TRUE(arrow);
  EXPECT_LT(player.GetBaseHealthController()->CurrentHealth(), full);
}

TEST_F(ArenaTest, LootOverTheEdgeFliesToTheProbePoint) {
  // The arena's floor does not reach this far, so the search for ground under the drop finds
  // nothing.
  EnemyController& enemy = Enemy("ranged", {100, 0, 100});
  enemy.GetBaseHealthController()->Die();
  const std::vector<FakeDrop*> drops = Drops();
  ASSERT_EQ(drops.size(), 1u);
  // With no ground found, the target keeps the height of the probe point, 3 above the enemy's own
  // height of 0.
  EXPECT_FLOAT_EQ(drops[0]->target.y, 3.0f);
}

// The same getters give 0.6 and 1.5 for the melee enemy, so 0.8 and 1.1 can only come from this
// enemy's own clips.
TEST_F(ArenaTest, TheRangedEnemysClipsComeFromItsOverrides) {
  EnemyController& enemy = Enemy("ranged", {0, 0, 0});
  world.StepFrames(1, 0.02f);
  auto* animation = enemy.GetComponent<CharacterAnimationController>();
  EXPECT_FLOAT_EQ(animation->GetAttackDuration(), 0.8f);
  EXPECT_FLOAT_EQ(animation->GetDeathDuration(), 1.1f);
}

TEST_F(ArenaTest, AReleasedCharacterLeavesEveryTriggerItTouched) {
  engine::GameObject* zone = world.CreateGameObject("Zone");
  // A trigger of radius 3 around the origin, so the enemy made at x 1 stands inside it.
  auto* volume = zone->AddComponent<engine::SphereCollider>();
  volume->SetIsTrigger(true);
  volume->SetRadius(3.0f);
  auto* counter = zone->AddComponent<TouchCounter>();
  EnemyController& enemy = Enemy("melee", {1, 0.5f, 0});
  world.StepFrames(3, 0.02f);
  ASSERT_EQ(counter->touching, 1);
  enemy.GetBaseHealthController()->Die();
  world.StepFrames(80, 0.02f);  // dead, then released with its death clip
  ASSERT_FALSE(enemy.gameObject().activeSelf());
  // The body is switched off while inside the volume, and the volume must still be told that it
  // left; otherwise the count would stay at 1.
  EXPECT_EQ(counter->touching, 0);
}

// One way of dying and the time until the body goes back to the pool.
struct DeathCase {
  const char* name;
  Behavior behavior;
  // Whole 0.1 s frames from the death to the release.
  int releaseFrames;
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

// ArenaTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class ArenaDeathTest : public ArenaTest, public testing::WithParamInterface<DeathCase> {};

TEST_P(ArenaDeathTest, EachDeathReleasesTheEnemyWhichComesBackWithNothingOfItsEarlierLife) {
  const DeathCase& c = GetParam();
  PlayerController& player = Player({0, 0, -5});
  EnemyController& enemy = Enemy("melee", {2, 0, 0});
  auto* health = enemy.GetComponent<BaseHealthController>();
  auto* debuffs = enemy.GetComponent<DebuffManager>();
  health->deathBehavior = c.behavior;
  world.StepFrames(1, 0.1f);
  auto stun = std::make_shared<Debuff>();
  // 30 s outlasts the release and the checks after it, so the debuff cannot simply run out: the
  // new life is free to act only if it was cleared.
  stun->duration = 30.0f;
  debuffs->ApplyDebuff(stun);

  // More than the 40 health, so a single hit kills.
  health->TakeDamage(100.0f);
  EXPECT_TRUE(health->IsDead());
  EXPECT_EQ(enemy.gameObject().layer(), Layer("Dead"));
  EXPECT_TRUE(entityManager->GetEnemies().empty());
  EXPECT_EQ(player.Stats()->CurrentExperience(), 10);
  // SetInactive hides the body at once, though it is released to the pool only later; with the
  // other behaviours it stays visible until then.
  EXPECT_EQ(enemy.gameObject().activeSelf(), c.behavior != Behavior::SetInactive);
  if (c.behavior == Behavior::PlayAnimation) {
    EXPECT_TRUE(enemy.GetComponent<engine::Animator>()->GetTrigger("death"));
    EXPECT_TRUE(enemy.GetComponent<DeathSinkBehavior>()->IsSinking());
  }
  if (c.behavior == Behavior::Ragdoll) {
    // A ragdoll must be free to tip over, so the rotation lock is lifted; the second life must
    // have it back.
    EXPECT_EQ(enemy.GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::None);
  }
  // One frame short of the release the pool must still be empty, and the very next frame must fill
  // it. This pins the delay down to a single 0.1 s step.
  world.StepFrames(c.releaseFrames - 1, 0.1f);
  EXPECT_EQ(poolManager->FindPool(database.Load<engine::Template>("templates/enemy_melee"))->countInactive(), 0);
  world.StepFrames(1, 0.1f);
  EXPECT_EQ(poolManager->FindPool(database.Load<engine::Template>("templates/enemy_melee"))->countInactive(), 1);
  EXPECT_FALSE(enemy.gameObject().activeSelf());

  EnemyController& again = Enemy("melee", {-3, 0, 1});
  ASSERT_EQ(&again, &enemy);
  // The health and debuff pointers are from the first life and still valid, because the same
  // object came back.
  EXPECT_FALSE(health->IsDead());
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 40.0f);
  EXPECT_FLOAT_EQ(health->MaxHealth(), 40.0f);
  EXPECT_EQ(again.gameObject().layer(), Layer("Enemy"));
  EXPECT_EQ(again.Stats()->Level(), 0);
  EXPECT_TRUE(debuffs->CanAct());
  EXPECT_FALSE(again.transform().Find("StunEffect")->gameObject().activeSelf());
  EXPECT_FALSE(health->IsReleasePending());
  EXPECT_FALSE(again.GetComponent<DeathSinkBehavior>()->IsSinking());
  EXPECT_EQ(again.GetComponent<engine::Rigidbody>()->constraints(), engine::RigidbodyConstraints::FreezeRotation);
  EXPECT_EQ(entityManager->GetEnemies(), (std::vector<EnemyController*>{&again}));
  // Three seconds are longer than any release delay in the table, so a late release, a sink or a
  // push left over from the first life would show here.
  world.StepFrames(30, 0.1f);
  EXPECT_TRUE(Vec::Equals(again.transform().position(), {-3, 0, 1})) << "nothing of the earlier life moves it";
  EXPECT_TRUE(again.gameObject().activeSelf());
}

// 15 frames of 0.1 s are the 1.5 s death clip; the other three behaviours wait 2 s.
INSTANTIATE_TEST_SUITE_P(Deaths, ArenaDeathTest,
                         testing::Values(DeathCase{"SetInactive", Behavior::SetInactive, 20},
                                         DeathCase{"PlayAnimationForItsDeathClip", Behavior::PlayAnimation, 15},
                                         DeathCase{"Ragdoll", Behavior::Ragdoll, 20},
                                         DeathCase{"Nothing", Behavior::Nothing, 20}),
                         [](const testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

TEST_F(ArenaTest, ADeadBodyLeavesThePlayersPickupSphere) {
  PlayerController& player = Player({0, 0, 0});
  auto* counter = player.transform().Find("Pickup")->gameObject().AddComponent<TouchCounter>();
  world.StepFrames(3, 0.02f);
  const int arena = counter->touching;  // the sphere moves with the player's controller, so it touches the floor
  EnemyController& enemy = Enemy("melee", {1, 0.5f, 0});
  // With Nothing the body stays active, so the exit can only come from the death itself and not
  // from the object being switched off.
  enemy.GetComponent<BaseHealthController>()->deathBehavior = Behavior::Nothing;
  world.StepFrames(3, 0.02f);
  // The count is compared with the value before the enemy came, since the sphere already touches
  // parts of the arena.
  ASSERT_EQ(counter->touching, arena + 1);
  enemy.GetBaseHealthController()->Die();
  world.StepFrames(3, 0.02f);
  EXPECT_TRUE(enemy.gameObject().activeSelf()) << "the body lies where it fell, on the \"Dead\" layer";
  EXPECT_EQ(counter->touching, arena);
}

TEST_F(ArenaTest, ThePickupSphereSpansThePickupRangeAndCreditsTheRunWallet) {
  // The drop needs a collider and a body for the pickup trigger to notice it; it is kinematic and
  // free of gravity so that it stays where it is placed.
  engine::Template& touchable = Fixture("tests/touchable_drop", R"({"$type": "Template", "root": {"components": [
      {"$type": "Rigidbody", "isKinematic": true, "useGravity": false},
      {"$type": "SphereCollider", "radius": 0.25}, {"$type": "FakeDrop"}]}})");
  PlayerController& player = Player({0, 0.5f, 0});
  EXPECT_FLOAT_EQ(player.pickupController->sphereCollider->radius(), 2.0f) << "the player's pickup range";

  auto place = [&](const engine::Vector3& at) -> FakeDrop& {
    auto* d = poolManager->Get(touchable, at, Quat::identity()).GetComponent<FakeDrop>();
    d->Initialize(ResourceDrop{{&database.Load<ResourceId>("ids/resources/wood"), 1}});
    return *d;
  };
  // The sphere's radius is 2 and a drop's is 0.25: the near drop at 1.5 overlaps it, while the far
  // one at 4.0 begins at 3.75 and does not.
  FakeDrop& near = place({0, 0.5f, 1.5f});
  FakeDrop& far = place({0, 0.5f, 4.0f});
  world.StepFrames(3, 0.02f);
  EXPECT_EQ(near.pickups, 1);
  EXPECT_EQ(far.pickups, 0);
  EXPECT_EQ(Wood(), 1);

  far.flying = true;  // already homing on someone: left alone
  // Now well within the range, so only the flying state can keep it from being picked up.
  far.transform().SetPosition({0, 0.5f, 1.0f});
  world.StepFrames(3, 0.02f);
  EXPECT_EQ(far.pickups, 0);
  player.pickupController->Pickup(far);  // pulls it in whatever its state
  // The direct call credits the second wood even though the drop is marked as flying; that check
  // belongs to the trigger and not to Pickup.
  EXPECT_EQ(Wood(), 2);
}

TEST_F(ArenaTest, APickupWithoutARunWalletSaysSoAndCreditsNothing) {
  // Created straight in the world and not through the resolver, so nothing gives it a run wallet.
  auto* pickup = world.CreateGameObject("Stray")->AddComponent<PickupController>();
  auto* loot = world.CreateGameObject("Loot")->AddComponent<FakeDrop>();
  loot->Initialize(ResourceDrop{{&database.Load<ResourceId>("ids/resources/wood"), 1}});
  engine::LogCapture log;
  pickup->Pickup(*loot);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No run wallet to credit a drop picked up by Stray"));
  EXPECT_EQ(Wood(), 0);
}

TEST_F(ArenaTest, AStunStopsTheEnemyAndLetsItGoWhenItRunsOut) {
  EnemyController& enemy = Enemy("melee", {0, 0, 0});
  auto* debuffs = enemy.GetComponent<DebuffManager>();
  engine::GameObject& effect = enemy.transform().Find("StunEffect")->gameObject();
  std::vector<bool> canAct;
  // Each change of state is recorded, so a repeated notification of the same state would show up
  // as well.
  debuffs->OnCanActStatusChanged().Add(this, [&](bool value) { canAct.push_back(value); });
  auto stun = std::make_shared<Debuff>();
  // The duration comes from the enemy's own stats, 0.5 s for the melee one.
  stun->duration = enemy.GetBaseCharacterStats()->CollisionStunDuration();
  stun->source = &enemy;
  debuffs->ApplyDebuff(stun);
  EXPECT_FALSE(debuffs->CanAct());
  EXPECT_TRUE(effect.activeSelf());
  world.StepFrames(9, 0.05f);  // 0.45 s of a 0.5 s stun
  EXPECT_FALSE(debuffs->CanAct());
  // 14 steps of 0.05 s make 0.7 s, past the end of the stun.
  world.StepFrames(5, 0.05f);
  EXPECT_TRUE(debuffs->CanAct());
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_EQ(canAct, (std::vector<bool>{false, true}));
}

TEST_F(ArenaTest, TheAnimatorFollowsMovementAndTheAttackClip) {
  EnemyController& enemy = Enemy("melee", {0, 0, 0});
  world.StepFrames(1, 0.02f);
  // The speed is set by hand here, so the enemy's own movement must not write it.
  enemy.GetComponent<EnemyMovementController>()->SetEnabled(false);
  auto* animation = enemy.GetComponent<CharacterAnimationController>();
  engine::Animator& animator = *enemy.GetComponent<engine::Animator>();
  EXPECT_FLOAT_EQ(animation->GetAttackDuration(), 0.6f);
  animation->SetMovementSpeed(2.0f);
  world.StepFrames(2, 0.02f);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  // The speed goes back to 0 before the attack, so the walk does not compete with it.
  animation->SetMovementSpeed(0.0f);
  animation->TriggerAttack();
  world.StepFrames(1, 0.02f);
  EXPECT_TRUE(animation->IsAttacking());
  world.StepFrames(26, 0.02f);  // 0.56 s into the 0.6 s attack clip
  EXPECT_TRUE(animation->IsAttacking());
  // 32 steps since the trigger make 0.64 s, past the 0.6 s clip.
  world.StepFrames(5, 0.02f);
  EXPECT_FALSE(animation->IsAttacking());
}

TEST_F(ArenaTest, ThePlayersStepsAreDrawnWithTheWorldsSeededRandomSource) {
  PlayerController& player = Player({0, 0, 0});
  auto* sound = player.GetComponent<CharacterSoundController>();
  // Seeded only after the player exists, so random draws made during setup cannot shift the
  // sequence.
  world.random().SetSeed(11);
  for (int i = 0; i < 8; ++i) sound->PlaySound(CharacterSoundController::SoundCategory::Walking);
  // A second source with the same seed replays the draws. The sequences match only if each step
  // sound takes exactly one Index(2) draw; another draw in PlaySound would put them out of step.
  engine::Random same(11);
  const char* steps[] = {"step_grass_1", "step_grass_2"};
  for (int i = 0; i < 8; ++i) {
    // No frame is stepped between the calls, and sound i is expected on source i, so a busy source
    // must not be taken again.
    const engine::AudioSource& source = *soundManager->audioSourcePool[static_cast<std::size_t>(i)];
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->assetPath(), std::string("audio/") + steps[same.Index(2)]) << "sound " << i;
    EXPECT_FLOAT_EQ(source.spatialBlend(), 0.0f);
  }
}

TEST_F(ArenaTest, AUnitIsBoughtLevelledAndKeptThroughTheSaveSystem) {
  for (const char* name : {"unit_upgrade", "unit_levels", "unit_stats", "upgrade_feedback", "unit"}) {
    // Stored under tests/units/, the paths by which the loads below ask for them.
    database.LoadFromJson(std::string("tests/units/") + name,
                          engine::Json::parse(ReadFixture(std::string("game/characters/units/") + name + ".json")));
  }
  auto& prefab = database.Load<engine::Template>("tests/units/unit");
  // Called twice: once for the unit that is bought and saved, and once for the fresh one that
  // receives the saved state.
  auto make = [&]() -> PlayerOwnedUnitController& {
    return *resolver->Instantiate(prefab, {5, 0, 5}, Quat::identity(), nullptr)
                .GetComponent<PlayerOwnedUnitController>();
  };
  PlayerOwnedUnitController& unit = make();
  // A unit that has not been bought is hidden by this call, which is why it comes before the first
  // check.
  entityManager->InitializeAllBuildings();
  EXPECT_FALSE(unit.gameObject().activeSelf()) << "hidden until bought";
  engine::GameObject& hut = unit.transform().Find("Hut")->gameObject();
  engine::GameObject& tower = unit.transform().Find("Tower")->gameObject();
  EXPECT_TRUE(hut.activeSelf());
  EXPECT_FALSE(tower.activeSelf());

  std::vector<UpgradeFeedbackData> feedback;
  auto& channel = database.Load<UpgradeFeedbackEventChannel>("tests/units/upgrade_feedback");
  channel.OnRaised.Add(this, [&](const UpgradeFeedbackData& data) { feedback.push_back(data); });
  ResourceWallet& wallet = *resourceManager->Wallet();
  // The 12 wood are traced below: the purchase takes 5 and leaves 7, the level-up takes 3 and
  // leaves 4. The refused second purchase takes nothing.
  resourceManager->AddResource("wood", 12);
  IPurchasable& purchasable = unit;
  IHasLevelUpgrades& upgrades = unit;
  ASSERT_TRUE(purchasable.TryPurchase(wallet));
  EXPECT_TRUE(unit.gameObject().activeSelf());
  EXPECT_FALSE(purchasable.TryPurchase(wallet)) << "bought once";
  EXPECT_EQ(Wood(), 7);
  ASSERT_TRUE(upgrades.TryPurchaseLevelUp(wallet));
  EXPECT_EQ(Wood(), 4);
  // The level-up swaps the model: the hut is hidden and the tower shown.
  EXPECT_FALSE(hut.activeSelf());
  EXPECT_TRUE(tower.activeSelf());
  EXPECT_FLOAT_EQ(unit.GetBaseHealthController()->MaxHealth(), 200.0f);
  ASSERT_EQ(feedback.size(), 1u);
  EXPECT_EQ(feedback[0].Tower.Get(), &unit.gameObject());
  ASSERT_EQ(feedback[0].upgrades.size(), 2u);
  EXPECT_EQ(feedback[0].upgrades[1].operatorType, OperatorType::Multiply);
  EXPECT_TRUE(upgrades.HasLevelUp());
  EXPECT_EQ(upgrades.GetLevelUpCost().GetCost().at(0).amount, 4);
  // The channel belongs to the database and outlives this function, while the handler writes to a
  // local list, so it has to be taken off again.
  channel.OnRaised.Remove(this);

  save_test::TempDataDirectory directory;
  JSonSerializer serializer;
  SaveSystemSettings settings;
  FileDataService files(serializer, directory.data(), settings);
  ArenaSceneId scene;
  auto* saves = world.CreateGameObject("Saves")->AddComponent<SaveLoadSystem>();
  // The services are set before the first call that creates or writes a save.
  saves->SetServices(&files, &scene);
  saves->NewGame();
  saves->GameData->ActiveRunData = std::make_shared<ActiveRunData>();
  // The run is tied to the same id that the scene source reports.
  saves->GameData->ActiveRunData->LevelId = "Arena";
  saves->SaveGameWithActiveRun();

  // The saved unit is removed first, so what the new one shows later can only come from the file.
  world.DestroyImmediate(&unit.gameObject());
  EXPECT_TRUE(entityManager->GetPlayerStructures().empty());
  PlayerOwnedUnitController& loaded = make();
  entityManager->InitializeAllBuildings();
  // The new unit starts out unbought and hidden, which makes the checks after loading meaningful.
  ASSERT_FALSE(loaded.gameObject().activeSelf());
  saves->LoadGame("Player");
  // Loading comes first and handing the data to the scene's objects second; the unit is examined
  // only after both.
  saves->InitializeCurrentScenePersistentObjects();
  EXPECT_TRUE(loaded.IsPurchased());
  EXPECT_TRUE(loaded.gameObject().activeSelf());
  EXPECT_EQ(loaded.Stats()->Level(), 1);
  EXPECT_TRUE(loaded.transform().Find("Tower")->gameObject().activeSelf());
  EXPECT_FALSE(loaded.transform().Find("Hut")->gameObject().activeSelf());
  // The upgraded maximum is back after loading: the same 200 as right after the level-up, together
  // with level 1 and the tower model.
  EXPECT_FLOAT_EQ(loaded.GetBaseHealthController()->MaxHealth(), 200.0f);
}

}  // namespace
}  // namespace game
