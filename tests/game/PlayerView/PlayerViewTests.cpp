/*
 * Compares what PlayerView reports with the game's own objects, first in a nearly bare world and
 * then in the shipped game. ShippedGame starts a host over a temporary data directory and steps it
 * until a condition holds; tests then take a PlayerView or LevelView and look up the same facts
 * through Find. A LevelView can be kept while the run goes on, and its answers follow the world.
 * The last test plays two games in lockstep, reading one of them, and compares fingerprints to
 * show that looking has no effect.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/IDamageable.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GroundDrop.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Managers/LaunchOption.h"
#include "game/PlayerView/PlayerView.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/FileDataService.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace game {
namespace {

// One simulated frame. Limits below are counted in frames, so 60 * 30 stands for 30 seconds of
// game time.
constexpr float kFrame = 1.0f / 60.0f;

void ExpectAt(const engine::Vector3& seen, const engine::Vector3& actual) {
  EXPECT_FLOAT_EQ(seen.x, actual.x);
  EXPECT_FLOAT_EQ(seen.y, actual.y);
  EXPECT_FLOAT_EQ(seen.z, actual.z);
}

// A dead character must be shown with exactly 0 health, whatever its controller still holds. The
// ASSERT macros leave only this helper, so the calling test goes on after a failure here.
void ExpectHealth(const std::optional<HealthSight>& seen, const EntityController& entity) {
  const IDamageable* health = entity.GetBaseHealthController();
  ASSERT_NE(health, nullptr);
  ASSERT_TRUE(seen.has_value());
  EXPECT_EQ(seen->current, health->IsDead() ? 0.0f : health->CurrentHealth());
  EXPECT_EQ(seen->max, health->MaxHealth());
}

// The shipped game over a data directory of its own. A first launch goes straight into world 1.
class ShippedGame {
 public:
  // The option is changed between making the host and starting it, because Start is what acts on
  // it. The change reaches the game since loading the same path gives the same object. The data
  // directory has to outlive the game.
  explicit ShippedGame(const std::filesystem::path& data) : host(app::testing::MakeShippedHost(data)) {
    host->content().Load<LaunchOption>("settings/launch/production").forceWorld1OnFirstLaunch = true;
    host->Start();
  }

  engine::World& world() { return host->world(); }
  PlayerView View() { return PlayerView(world()); }
  template <class T>
  T& Find() {
    T* found = world().FindAnyObjectByType<T>();
    // Throws instead of returning null, so a missing object ends the test with a message rather
    // than a crash at the caller.
    if (found == nullptr) throw std::runtime_error("nothing of the type asked for is loaded");
    return *found;
  }

  // Until `done` holds; false at the limit.
  template <class Done>
  bool StepUntil(Done done, int limit = 60 * 30) {
    // The condition is tested before each step, so one that already holds costs no frame. After
    // the last step it is tested once more, which catches a condition met exactly at the limit. A
    // condition that stays false turns the call into a plain wait of limit frames.
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      world().Step(kFrame);
    }
    return done();
  }

  // Until the level's run is under way with its player.
  bool StepIntoLevel() {
    // A fresh view is taken each frame because the level appears while the game loads. All three
    // parts are needed: a level can be there before its player is, and the run can still be
    // starting with both present.
    return StepUntil([&] {
      const std::optional<LevelView> level = View().Level();
      return level && level->Player() && !level->IsStarting();
    });
  }

  std::unique_ptr<app::GameHost> host;
};

// Everything a view could change by mistake: every object's name, switch and place, the characters' health,
// the wave counter, the wallet and the next number the world's random source gives.
std::string Fingerprint(engine::World& world) {
  std::string text;
  // The lambda receives itself as an argument to be able to recurse. Its return type is written
  // out because it calls itself before the compiler could have deduced one.
  const auto visit = [&](const auto& self, const engine::Transform& transform) -> void {
    const engine::GameObject& object = transform.gameObject();
    const engine::Vector3 at = transform.position();
    text += fmt::format("{} {} {:.6f} {:.6f} {:.6f}\n", object.name(), object.activeSelf(), at.x, at.y, at.z);
    for (int i = 0; i < transform.childCount(); ++i) self(self, *transform.GetChild(i));
  };
  for (engine::Scene* scene : world.scenes()) {
    for (engine::GameObject* root : scene->GetRootGameObjects()) visit(visit, root->transform());
  }
  if (const auto* registry = world.FindAnyObjectByType<EntityManager>()) {
    const std::vector<EnemyController*> enemies = registry->GetEnemies();
    std::vector<const EntityController*> characters(enemies.begin(), enemies.end());
    // The player may be null, for example once it is gone, so the loop below tests each character
    // before asking for its health.
    characters.push_back(registry->GetPlayer());
    for (const EntityController* character : characters) {
      const IDamageable* health = character != nullptr ? character->GetBaseHealthController() : nullptr;
      if (health != nullptr) text += fmt::format("health {:.6f}\n", health->CurrentHealth());
    }
  }
  if (auto* waves = world.FindAnyObjectByType<WaveManager>())
    text += fmt::format("wave {}\n", waves->CurrentWaveIndex());
  if (auto* resources = world.FindAnyObjectByType<ResourceManager>()) {
    for (const auto& [id, amount] : resources->Wallet()->GetItems()) text += fmt::format("{}={}\n", id, amount);
  }
  // Value draws a number and so advances the random source: taking a fingerprint changes the
  // world, and two in a row differ. That draw also exposes a reader that used up random numbers,
  // even if nothing else moved.
  text += fmt::format("frame {} random {}\n", world.time().frameCount, world.random().Value());
  return text;
}

// Asks every question the view has.
void ReadEverything(const PlayerView& view) {
  (void)view.CurrentWindow();
  (void)view.IsWindowShown("GameplayWindow");
  (void)view.OfferedRun();
  (void)view.ShownResult();
  const std::optional<LevelView> level = view.Level();
  if (!level) return;
  (void)level->IsStarting();
  (void)level->HasRunEnded();
  (void)level->Player();
  (void)level->Enemies();
  (void)level->Gate();
  (void)level->Grounds();
  (void)level->Portals();
  for (const DropSight& drop : level->Drops()) (void)level->Drop(drop.id);
  (void)level->Wallet();
  (void)level->CurrentWaveIndex();
  (void)level->ActiveWaves();
}

TEST(PlayerViewTest, OutsideALevelItSeesNothingAndALevelWithoutItsPartsSeesNoneOfThem) {
  engine::EngineWorld world;
  const PlayerView view(world);
  EXPECT_EQ(view.CurrentWindow(), "");
  EXPECT_FALSE(view.IsWindowShown("MainMenuWindow"));
  EXPECT_FALSE(view.OfferedRun().has_value());
  EXPECT_FALSE(view.ShownResult().has_value());
  EXPECT_FALSE(view.Level().has_value());

  // A run and nothing else: no registry, waves, wallet, portals or stronghold.
  engine::GameObject* run = world.CreateGameObject("Run");
  // The run component alone is enough for a level to exist; each part that is missing must give an
  // empty answer instead of an error.
  run->AddComponent<GameplayLoopManager>();
  const std::optional<LevelView> level = view.Level();
  ASSERT_TRUE(level.has_value());
  EXPECT_TRUE(level->IsLoaded());
  // The two level views were taken separately, so they count as the same level because of the run
  // behind them, not because they are one object.
  EXPECT_TRUE(level->IsSameLevel(*view.Level()));
  EXPECT_FALSE(level->HasRunEnded());
  EXPECT_FALSE(level->Player().has_value());
  EXPECT_TRUE(level->Enemies().empty());
  EXPECT_FALSE(level->Gate().has_value());
  EXPECT_TRUE(level->Grounds().empty());
  EXPECT_TRUE(level->Portals().empty());
  EXPECT_TRUE(level->Drops().empty());
  EXPECT_FALSE(level->Drop(nullptr).has_value());
  EXPECT_TRUE(level->Wallet().empty());
  EXPECT_TRUE(level->Gatherables().empty());
  EXPECT_EQ(level->CurrentWaveIndex(), -1);
  EXPECT_TRUE(level->ActiveWaves().empty());
  // The first argument is the key that StopWatchingEnemyDeaths takes later. Watching without a
  // registry has to be accepted quietly.
  level->WatchEnemyDeaths(this, [] { FAIL() << "no registry, no deaths"; });

  // Kept past its level: the run counts as over and nothing is the same level any more.
  world.DestroyImmediate(run);
  EXPECT_FALSE(view.Level().has_value());
  EXPECT_FALSE(level->IsLoaded());
  EXPECT_TRUE(level->HasRunEnded());
  EXPECT_FALSE(level->IsStarting());
  // Even compared with itself the answer is no, so a caller that holds an old level cannot mistake
  // it for the current one.
  EXPECT_FALSE(level->IsSameLevel(*level));
}

// World 1 as it stands when the run starts, read beside the game's own objects.
TEST(PlayerViewTest, InWorld1ItSeesThePlayerTheStrongholdThePortalsAndTheWallet) {
  engine::testing::TempDirectory data;
  ShippedGame game(data.path());
  ASSERT_TRUE(game.StepIntoLevel());
  const PlayerView view = game.View();
  EXPECT_EQ(view.CurrentWindow(), "GameplayWindow");
  EXPECT_TRUE(view.IsWindowShown("GameplayWindow"));
  EXPECT_FALSE(view.OfferedRun().has_value());
  EXPECT_FALSE(view.ShownResult().has_value());
  const LevelView level = *view.Level();

  const PlayerController& player = *game.Find<EntityManager>().GetPlayer();
  const PlayerSight seen = *level.Player();
  ExpectAt(seen.position, player.transform().position());
  ExpectHealth(seen.health, player);
  ASSERT_TRUE(seen.attackRange.has_value());
  // The range shown is that of the player's first attack.
  EXPECT_EQ(*seen.attackRange, player.AttackController()->attacks.front()->Range());

  const std::vector<SpawnLocation*> locations = game.Find<SpawnLocationList>().GetSpawnLocations();
  ASSERT_FALSE(locations.empty());
  const std::vector<engine::Vector3> portals = level.Portals();
  ASSERT_EQ(portals.size(), locations.size());
  // Pairs by index, so the view has to keep the order of the spawn location list.
  for (std::size_t i = 0; i < portals.size(); ++i) ExpectAt(portals[i], locations[i]->transform().position());
  // The gate is expected to be the main target of the first spawn location.
  const EntityController& gate = *locations.front()->GetMainTarget();
  ASSERT_TRUE(level.Gate().has_value());
  ExpectAt(level.Gate()->position, gate.transform().position());
  ExpectHealth(level.Gate()->health, gate);

  // The cast to a reference throws if the detector is of another type, so the test cannot go on
  // with a wrong zone.
  const auto& zone =
      dynamic_cast<const MultiZoneEnemyDetector&>(*game.Find<EntityManager>().GetStrongholdEnemyDetector());
  const std::vector<GroundsBox> grounds = level.Grounds();
  ASSERT_FALSE(grounds.empty());
  ASSERT_EQ(grounds.size(), zone.detectors.size());
  // The stronghold's grounds are one box per detector of the zone, in the same order, each being
  // the world bounds of that detector's collider.
  for (std::size_t i = 0; i < grounds.size(); ++i) {
    engine::Vector3 min;
    engine::Vector3 max;
    ASSERT_TRUE(zone.detectors[i]->GetComponent<engine::Collider>()->GetWorldBounds(min, max));
    ExpectAt(grounds[i].min, min);
    ExpectAt(grounds[i].max, max);
  }

  // No wave has started yet, which is -1; the first wave is index 0.
  EXPECT_EQ(level.CurrentWaveIndex(), -1);
  EXPECT_TRUE(level.ActiveWaves().empty());
  EXPECT_TRUE(level.Enemies().empty());
  EXPECT_TRUE(level.Wallet().empty());
  // Wood is added before gold, so a wallet that kept the order of arrival would fail the
  // comparison.
  game.Find<ResourceManager>().AddResource("wood", 3);
  game.Find<ResourceManager>().AddResource("gold", 1);
  const std::vector<std::pair<std::string, int>> wallet{{"gold", 1}, {"wood", 3}};
  EXPECT_EQ(level.Wallet(), wallet) << "sorted by id";

  // The resource nodes, each where it stands, with what it pays and whether it has anything left.
  const std::vector<GatherableSight> nodes = level.Gatherables();
  const std::vector<GatherableResource*> placed = game.Find<Stronghold>().GatherableResources();
  ASSERT_FALSE(placed.empty());
  ASSERT_EQ(nodes.size(), placed.size());
  for (const GatherableResource* node : placed) {
    // Found by identity rather than index, so the view is free to list the nodes in an order of
    // its own.
    const auto seenNode =
        std::find_if(nodes.begin(), nodes.end(), [&](const GatherableSight& sight) { return sight.id == node; });
    ASSERT_NE(seenNode, nodes.end()) << node->gameObject().name();
    ExpectAt(seenNode->position, node->GetPosition());
    EXPECT_TRUE(seenNode->shown);
    EXPECT_TRUE(seenNode->canGather);
    EXPECT_EQ(seenNode->resource, node->stats->Resource()->value);
    EXPECT_THAT(seenNode->path, testing::StartsWith("Resources/"));
  }
}

// A wave comes, an enemy falls and leaves its loot, the run is won: each as the view sees it.
TEST(PlayerViewTest, ItSeesTheWaveItsEnemiesTheirDeathsTheirLootAndTheResult) {
  int deaths = 0;  // outlives the game, which may raise deaths while it goes
  engine::testing::TempDirectory data;
  ShippedGame game(data.path());
  ASSERT_TRUE(game.StepIntoLevel());
  const LevelView level = *game.View().Level();
  // The address of the counter serves as the watcher's key, and the same address ends the watch
  // further down.
  level.WatchEnemyDeaths(&deaths, [&] { ++deaths; });
  ASSERT_TRUE(game.Find<WaveManager>().TryStartNextWave());
  EXPECT_EQ(level.CurrentWaveIndex(), 0);
  EXPECT_EQ(level.ActiveWaves().size(), 1u);
  // Two enemies are needed: one dies while deaths are watched, the other after watching has
  // stopped.
  ASSERT_TRUE(game.StepUntil([&] { return level.Enemies().size() >= 2; }));

  EntityManager& registry = game.Find<EntityManager>();
  // A copy of the list, so front and back still name the same two enemies after the first has left
  // the registry.
  const std::vector<EnemyController*> enemies = registry.GetEnemies();
  const std::vector<EnemySight> seen = level.Enemies();
  ASSERT_EQ(seen.size(), enemies.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ExpectAt(seen[i].position, enemies[i]->transform().position());
    EXPECT_EQ(seen[i].targettable, enemies[i]->IsTargettable());
  }

  EXPECT_TRUE(level.Drops().empty());
  enemies.front()->GetBaseHealthController()->TakeDamage(1e6f);
  // No frame is stepped in between: the death is reported, the enemy leaves the view and its loot
  // appears within the TakeDamage call.
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(level.Enemies().size(), seen.size() - 1);
  const std::vector<GroundDrop*> drops = game.world().FindObjectsByType<GroundDrop>();
  const std::vector<DropSight> lying = level.Drops();
  ASSERT_FALSE(lying.empty()) << "the first wave's enemies drop wood";
  ASSERT_EQ(lying.size(), drops.size());
  for (std::size_t i = 0; i < lying.size(); ++i) {
    // The id is a handle to the drop itself, which lets the same drop be asked for again later.
    EXPECT_EQ(lying[i].id.Get(), drops[i]);
    ExpectAt(lying[i].position, drops[i]->transform().position());
    ExpectAt(lying[i].startPosition, drops[i]->StartPosition());
    EXPECT_TRUE(lying[i].shown);
    EXPECT_EQ(lying[i].canPickUp, drops[i]->CanPickUp());
  }
  // Once it has hopped out of the body, the same drop again.
  game.StepUntil([] { return false; }, 60);
  const std::optional<DropSight> landed = level.Drop(lying.front().id);
  ASSERT_TRUE(landed.has_value());
  ExpectAt(landed->position, drops.front()->transform().position());
  // The earlier sight is a copy from the moment of the drop, so it keeps the old place while the
  // new answer follows the object.
  EXPECT_NE(landed->position, lying.front().position);

  level.StopWatchingEnemyDeaths(&deaths);
  enemies.back()->GetBaseHealthController()->TakeDamage(1e6f);
  // The second death must not reach the counter, which stays at 1.
  EXPECT_EQ(deaths, 1);

  game.Find<GameplayLoopManager>().OnGameEnded(true);
  EXPECT_TRUE(level.HasRunEnded());
  // The run counts as ended at once, but the result window may take some frames to appear, hence
  // the wait.
  ASSERT_TRUE(game.StepUntil([&] { return game.View().ShownResult().has_value(); }));
  EXPECT_EQ(game.View().ShownResult(), PlayerView::Result::Victory);
  EXPECT_EQ(game.View().CurrentWindow(), "GameResultWindow");
}

// A player who has cleared world 1 before sees the menu offer the saved run, naming its level, if there is one.
TEST(PlayerViewTest, TheMainMenuOffersTheSavedRunWithItsLevel) {
  for (const std::optional<std::string>& saved : {std::optional<std::string>("World1"), std::optional<std::string>()}) {
    SCOPED_TRACE(saved.value_or("no saved run"));
    // A new directory for each case, so the second one cannot find the run saved by the first.
    engine::testing::TempDirectory data;
    GameData record;
    record.Name = "PlayerData";
    // With world 1 already cleared, this is no first launch, so the game stops at the main menu
    // although ShippedGame sets the option that goes straight into world 1.
    record.clearedLevelIds = {"World1"};
    if (saved) {
      record.ActiveRunData = std::make_shared<ActiveRunData>();
      record.ActiveRunData->LevelId = saved;
    }
    JSonSerializer serializer;
    SaveSystemSettings settings;
    // Has to be written before the game is made, because the ShippedGame constructor already
    // starts the host.
    FileDataService(serializer, data.path(), settings).Save(record);

    ShippedGame game(data.path());
    ASSERT_TRUE(game.StepUntil([&] { return game.View().IsWindowShown("MainMenuWindow"); }));
    game.StepUntil([] { return false; }, 30);  // the offer opens with the menu; give it time to show
    const std::optional<PlayerView::RunOffer> offer = game.View().OfferedRun();
    ASSERT_EQ(offer.has_value(), saved.has_value());
    if (offer) {
      // Reached only for the saved case; the check before it has made sure that an offer exists
      // exactly when a run was saved.
      EXPECT_EQ(offer->levelId, saved);
    }
    EXPECT_FALSE(game.View().Level().has_value());
  }
}

// Two games from the same start, one of them read through the view at every frame while a wave is fought and
// its loot falls, end in the same state.
TEST(PlayerViewTest, ReadingTheGameChangesNothingInIt) {
  // Declared ahead of both games, so it is still there if deaths are raised while they are torn
  // down.
  int deaths = 0;
  engine::testing::TempDirectory readData;
  engine::testing::TempDirectory aloneData;
  ShippedGame read(readData.path());
  ShippedGame alone(aloneData.path());
  ASSERT_TRUE(read.StepIntoLevel());
  ASSERT_TRUE(alone.StepIntoLevel());
  // Both games must have spent the same number of frames on loading, or their states would differ
  // before the comparison starts.
  ASSERT_EQ(read.world().time().frameCount, alone.world().time().frameCount);
  for (ShippedGame* game : {&read, &alone}) ASSERT_TRUE(game->Find<WaveManager>().TryStartNextWave());
  const LevelView level = *read.View().Level();
  // Watching deaths is part of what is tested: it is done in one game only and must leave no mark
  // on it.
  level.WatchEnemyDeaths(&deaths, [&] { ++deaths; });
  // 1500 frames are 25 seconds. Kills fall on frames 119, 239 and so on up to 1439, so at most 12
  // enemies are struck down in each game.
  for (int frame = 0; frame < 60 * 25; ++frame) {
    ReadEverything(read.View());
    // Both games get the same blow and the same step in every round, so the reading done before is
    // the only difference between them.
    for (ShippedGame* game : {&read, &alone}) {
      // The oldest enemy falls every two seconds, so loot lies about.
      if (frame % 120 == 119 && !game->Find<EntityManager>().GetEnemies().empty()) {
        game->Find<EntityManager>().GetEnemies().front()->GetBaseHealthController()->TakeDamage(1e6f);
      }
      game->world().Step(kFrame);
    }
  }
  level.StopWatchingEnemyDeaths(&deaths);
  // Shows that enemies really fell, so the equal fingerprints come from a fight and not from two
  // idle worlds.
  EXPECT_GT(deaths, 0);
  // Each world is fingerprinted once, at the very end, since taking a fingerprint draws from its
  // random source.
  EXPECT_EQ(Fingerprint(read.world()), Fingerprint(alone.world()));
}

}  // namespace
}  // namespace game
