#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/PlayerController.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/RepairController.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/WaveConfig.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/Stronghold/StrongholdSection.h"
#include "game/Gameplay/Towers/TowerChoiceSlot.h"
#include "game/Gameplay/Zones/LevelUpgradeZone.h"
#include "game/Gameplay/Zones/UpgradeZone.h"
#include "game/Stats/ResourceWallet.h"
#include "game/UI/ResourceDisplay.h"
#include "game/UI/TowerSelection.h"
#include "tests/support/ClearedFirstWorld.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

// The shipped first world as a player meets it, with the test standing in for the player's feet (it puts the
// player where it should stand) and for its fights (it ends the enemies of a wave); presses go through the
// pointer path. The wallet is filled by the test, so prices are checked against what is paid.
class FirstWorldZonesTest : public testing::Test {
 protected:
  static constexpr const char* kHud = "Canvas/GameplayWindow/Status";

  // A player who has cleared the first world before, so the menu offers a saved run instead of going on
  // into the first world.
  FirstWorldZonesTest() { app::testing::SaveClearedFirstWorld(data.path()); }

  // A game on `data`, in the level through the menu (the saved run's Continue when `resume`), its first wave
  // not started yet. `manualWaves` switches the level's waves to being started by hand.
  void Enter(bool manualWaves, bool resume = false) {
    host = app::testing::MakeShippedHost(data.path());
    host->content().Load<game::WaveConfig>("waves/world_1").spawnWavesManually = manualWaves;
    host->Start();
    const std::string press =
        resume ? "Canvas/ContinueRunOverlay/Continue" : "Canvas/MainMenuWindow/WorldList/Content/Outpost";
    Script(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1}, {"press": ")" + press +
           R"("}, {"waitFor": {"window": "GameplayWindow"}}, {"wait": 1.5}])");
  }

  void Script(const std::string& steps) {
    const app::InputScript::Result result = app::InputScript::Parse(steps, "test").Run(world());
    ASSERT_TRUE(result.completed) << result.failure;
  }
  void Seconds(float seconds) { Script(R"([{"wait": )" + std::to_string(seconds) + "}]"); }
  void Press(const engine::GameObject& widget) {
    std::string problem;
    const std::optional<engine::Vector2> at = app::InputScript::PressPoint(world(), widget, problem);
    ASSERT_TRUE(at.has_value()) << problem;
    world().Subsystem<engine::EventSystem>().PointerDown(*at);
    world().Step(app::InputScript::kFrameStep);
    world().Subsystem<engine::EventSystem>().PointerUp(*at);
    world().Step(app::InputScript::kFrameStep);
  }

  engine::World& world() { return host->world(); }
  template <class T>
  T& Find() {
    T* found = world().FindAnyObjectByType<T>(true);
    if (found == nullptr) throw std::runtime_error("nothing of the kind in the level");
    return *found;
  }
  engine::GameObject& At(const std::string& path) {
    engine::GameObject* found = app::InputScript::FindObject(world(), path);
    if (found == nullptr) throw std::runtime_error("no object at " + path);
    return *found;
  }
  template <class T>
  T& At(const std::string& path) {
    T* found = At(path).GetComponent<T>();
    if (found == nullptr) throw std::runtime_error("no such component at " + path);
    return *found;
  }
  std::string Shown(const std::string& path) { return At<engine::Text>(path).text(); }
  std::string Price(const game::UpgradeZone& zone) {
    const auto* display = dynamic_cast<const game::ResourceDisplay*>(zone.resourceDisplay.Get());
    return display != nullptr && display->text ? display->text->text() : "<no label>";
  }
  game::ResourceWallet& Wallet() { return *Find<game::ResourceManager>().Wallet(); }
  int Held(const std::string& id) { return Wallet().GetItemAmount(id); }
  game::TowerChoiceSlot& Crossing() { return At<game::TowerChoiceSlot>("Towers/Crossing"); }
  game::UpgradeZone& CrossingTowerZone() {
    return *Crossing().TowerInstance()->GetComponentInChildren<game::LevelUpgradeZone>();
  }

  // Where the player stands until the zone has charged (one second), and a little more.
  void BuyIn(const game::UpgradeZone& zone) {
    Find<game::EntityManager>().GetPlayer()->transform().SetPosition(zone.transform().position());
    Seconds(1.2f);
  }

  // The enemies of the waves under way fall as they come, until no wave is active.
  void EndTheWave() {
    auto& waves = Find<game::WaveManager>();
    for (int frame = 0; frame < 60 * 60 && waves.IsWaveActive(); ++frame) {
      for (game::EnemyController* enemy : Find<game::EntityManager>().GetEnemies()) {
        if (!enemy->GetBaseHealthController()->IsDead()) enemy->GetBaseHealthController()->TakeDamage(1e6f);
      }
      world().Step(app::InputScript::kFrameStep);
    }
    ASSERT_FALSE(waves.IsWaveActive());
  }

  engine::testing::TempDirectory data;
  engine::LogCapture log;
  std::unique_ptr<app::GameHost> host;
};

// Everything the first world sells, bought in its zones and paid once from the run wallet, with the tower
// chosen on its card while the game stands still; between waves the gate is repaired; the next-wave button
// starts the second wave, which saves the run, and the next session resumes it with the towers in their
// slots, the levels, the section and the wallet.
TEST_F(FirstWorldZonesTest, WhatIsBoughtInTheZonesIsPaidOnceAndKeptByTheResumedRun) {
  Enter(true);
  EXPECT_EQ(Shown(std::string(kHud) + "/Waves/Count"), "0/4");
  EXPECT_FALSE(At(std::string(kHud) + "/Waves/Timer").activeSelf()) << "no count-down when waves start by hand";
  EXPECT_TRUE(At(std::string(kHud) + "/NextWave/Button").activeInHierarchy());
  Wallet().AddItem("wood", 200);
  Wallet().AddItem("gold", 20);
  EXPECT_EQ(Shown(std::string(kHud) + "/Wood/Amount"), "200");
  EXPECT_EQ(Shown(std::string(kHud) + "/Gold/Amount"), "20");

  // A unit; the player's first steps start the first wave.
  auto& sentry = At<game::PlayerOwnedUnitController>("Sentry");
  EXPECT_FALSE(sentry.gameObject().activeSelf());
  BuyIn(At<game::UpgradeZone>("Zones/SentryZone"));
  EXPECT_TRUE(sentry.IsPurchased());
  EXPECT_TRUE(sentry.gameObject().activeSelf());
  EXPECT_FALSE(At("Zones/SentryZone").activeSelf());
  EXPECT_EQ(Shown(std::string(kHud) + "/Waves/Count"), "1/4");
  EXPECT_FALSE(At(std::string(kHud) + "/NextWave/Button").activeInHierarchy());

  // The stronghold's next level, and its yard.
  auto& keep = Find<game::Stronghold>();
  auto& keepZone = At<game::UpgradeZone>("Zones/StrongholdZone");
  EXPECT_EQ(Price(keepZone), "12");
  BuyIn(keepZone);
  EXPECT_EQ(keep.Stats->Level(), 1);
  EXPECT_EQ(Price(keepZone), "25");
  auto& yard = At<game::StrongholdSection>("Stronghold/Yard");
  BuyIn(At<game::UpgradeZone>("Zones/YardZone"));
  EXPECT_TRUE(yard.IsPurchased());
  EXPECT_FALSE(At("Zones/YardZone").activeSelf());
  EXPECT_TRUE(At("Stronghold/Workshop").activeSelf()) << "the yard brings the workshop that mends the gate";
  EXPECT_EQ(Held("wood"), 200 - 10 - 12 - 15);

  // A tower slot: its charge opens the tower choice and stops the game, counted as one pause.
  auto& slotZone = At<game::UpgradeZone>("Towers/Crossing/Zone");
  BuyIn(slotZone);
  auto& loop = Find<game::GameplayLoopManager>();
  auto& choice = At<game::TowerSelection>("Canvas/GameplayWindow/TowerSelection");
  ASSERT_TRUE(choice.gameObject().activeInHierarchy());
  EXPECT_EQ(loop.PauseCounter(), 1);
  EXPECT_EQ(world().time().timeScale, 0.0f);
  std::vector<std::string> titles;
  for (const auto& card : choice.Items()) titles.push_back(card->title->text());
  EXPECT_THAT(titles, testing::ElementsAre("Bolt Tower", "Blast Tower", "Chain Tower"));
  Seconds(2.0f);
  EXPECT_EQ(Held("wood"), 163) << "nothing is paid before a card is chosen";
  Press(choice.Items()[2]->gameObject());
  EXPECT_FALSE(choice.gameObject().activeSelf());
  EXPECT_EQ(loop.PauseCounter(), 0);
  EXPECT_EQ(world().time().timeScale, 1.0f);
  EXPECT_EQ(Crossing().GetCurrentTowerType(), std::optional<std::string>("chain"));
  EXPECT_FALSE(slotZone.gameObject().activeSelf());
  EXPECT_EQ(Held("wood"), 163 - 8);

  // The new tower's level-up zone, where the slot's zone was.
  EXPECT_EQ(Price(CrossingTowerZone()), "5");
  BuyIn(CrossingTowerZone());
  EXPECT_EQ(Crossing().GetCurrentTowerLevel(), 1);
  EXPECT_EQ(Price(CrossingTowerZone()), "8");
  Find<game::EntityManager>().GetPlayer()->transform().SetPosition({0.0f, 0.0f, 0.0f});
  Seconds(0.5f);
  const int wood = Held("wood");
  const int gold = Held("gold");
  EXPECT_EQ(wood, 155 - 5);
  EXPECT_EQ(gold, 20);

  // Between waves the player mends the hurt gate in the repair zone beside it, not attacking meanwhile.
  EndTheWave();
  auto& gate = *keep.structures.at(0)->GetComponent<game::BaseHealthController>();
  gate.TakeDamage(100.0f);
  Find<game::EntityManager>().GetPlayer()->transform().SetPosition(At("Zones/GateRepair").transform().position());
  Seconds(1.0f);
  auto& repairer = At<game::RepairController>("Player");
  EXPECT_TRUE(repairer.IsRepairing());
  EXPECT_FALSE(Find<game::EntityManager>().GetPlayer()->AttackController()->IsAttackingAllowed());
  EXPECT_GT(gate.CurrentHealth(), 500.0f);
  Seconds(10.0f);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 600.0f);
  EXPECT_FALSE(repairer.IsRepairing());
  EXPECT_EQ(Held("wood"), wood) << "repairs cost nothing";

  // The next wave, by hand; its start saves the run.
  ASSERT_TRUE(At(std::string(kHud) + "/NextWave/Button").activeInHierarchy());
  Script(R"([{"press": "Canvas/GameplayWindow/Status/NextWave/Button"}])");
  EXPECT_EQ(Shown(std::string(kHud) + "/Waves/Count"), "2/4");
  const int woodAtSave = Held("wood");
  Wallet().AddItem("wood", 1000);  // after the save: not kept
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0)
      << testing::PrintToString(log.Messages(engine::LogLevel::Error));

  // The next session goes straight back into the saved run.
  host.reset();
  Enter(true, true);
  EXPECT_EQ(Held("wood"), woodAtSave);
  EXPECT_EQ(Held("gold"), gold);
  EXPECT_EQ(Shown(std::string(kHud) + "/Wood/Amount"), std::to_string(woodAtSave));
  EXPECT_EQ(Find<game::WaveManager>().CurrentWaveIndex(), 0) << "the wave that was starting is played again";
  EXPECT_TRUE(At<game::PlayerOwnedUnitController>("Sentry").IsPurchased());
  EXPECT_TRUE(At("Sentry").activeSelf());
  EXPECT_FALSE(At("Zones/SentryZone").activeSelf());
  EXPECT_EQ(Find<game::Stronghold>().Stats->Level(), 1);
  EXPECT_EQ(Price(At<game::UpgradeZone>("Zones/StrongholdZone")), "25");
  EXPECT_TRUE(At<game::StrongholdSection>("Stronghold/Yard").IsPurchased());
  EXPECT_TRUE(At("Stronghold/Workshop").activeSelf());
  EXPECT_FALSE(At("Zones/YardZone").activeSelf());
  EXPECT_TRUE(Crossing().IsPurchased());
  EXPECT_EQ(Crossing().GetCurrentTowerType(), std::optional<std::string>("chain"));
  EXPECT_EQ(Crossing().GetCurrentTowerLevel(), 1);
  EXPECT_FALSE(At("Towers/Crossing/Zone").activeSelf());
  ASSERT_TRUE(CrossingTowerZone().gameObject().activeInHierarchy());
  EXPECT_EQ(Price(CrossingTowerZone()), "8");
  EXPECT_FALSE(At<game::TowerChoiceSlot>("Towers/West").IsPurchased());

  // Still for sale after the resume: the tower's next level, paid once.
  BuyIn(CrossingTowerZone());
  EXPECT_EQ(Crossing().GetCurrentTowerLevel(), 2);
  EXPECT_EQ(Held("wood"), woodAtSave - 8);
  EXPECT_EQ(Held("gold"), gold - 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0)
      << testing::PrintToString(log.Messages(engine::LogLevel::Error));
}

// With waves that come by themselves, the heads-up display counts down to the next one once the first has
// started, and shows the wave count as the waves go.
TEST_F(FirstWorldZonesTest, TheHudCountsTheWavesAndTheTimeToTheNext) {
  Enter(false);
  const std::string hud = kHud;
  EXPECT_EQ(Shown(hud + "/Waves/Count"), "0/4");
  EXPECT_FALSE(At(hud + "/Waves/Timer").activeSelf());
  Script(R"([{"stick": {"move": [0, -1], "seconds": 0.3}}, {"wait": 1}])");
  ASSERT_EQ(Find<game::WaveManager>().CurrentWaveIndex(), 0);
  EXPECT_EQ(Shown(hud + "/Waves/Count"), "1/4");
  ASSERT_TRUE(At(hud + "/Waves/Timer").activeInHierarchy());
  // The second wave comes 55 s after the first.
  EXPECT_THAT(Shown(hud + "/Waves/Timer"), testing::MatchesRegex("00:5[34]"));
  Seconds(10.0f);
  EXPECT_THAT(Shown(hud + "/Waves/Timer"), testing::MatchesRegex("00:4[34]"));
  EXPECT_FALSE(At(hud + "/NextWave/Button").activeInHierarchy()) << "no button when waves come by themselves";
}

}  // namespace
