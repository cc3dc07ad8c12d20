#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/EnemyDetector.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/RepairController.h"
#include "game/Gameplay/RepairZone.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/UI/HealthBar.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr float kFrame = app::InputScript::kFrameStep;

// The shipped game in the first world, reached from the menu as a player would.
class HudShellTest : public testing::Test {
 protected:
  HudShellTest() : host(app::testing::MakeShippedHost(data.path(), app::testing::FirstLaunch::AtTheMenu)) {
    host->Start();
    Run(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1},
            {"press": "Canvas/MainMenuWindow/WorldList/Content/Outpost"}, {"waitFor": {"window": "GameplayWindow"}},
            {"wait": 0.5}])");
  }

  void Run(const char* steps) {
    const auto result = app::InputScript::Parse(steps, "test").Run(world());
    ASSERT_TRUE(result.completed) << result.failure;
  }
  bool Shown(const char* window) { return app::InputScript::IsWindowShown(world(), window); }
  bool Active(const char* path) {
    engine::GameObject* object = app::InputScript::FindObject(world(), path);
    return object != nullptr && object->activeInHierarchy();
  }
  template <class T>
  T& Find() {
    T* found = world().FindAnyObjectByType<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world().Step(kFrame);
  }
  engine::World& world() { return host->world(); }
  game::BaseHealthController& Gate() {
    return *Find<game::Stronghold>().structures.at(0)->GetComponent<game::BaseHealthController>();
  }
  static game::HealthBar& BarOf(game::BaseHealthController& health) {
    return dynamic_cast<game::HealthBar&>(*health.healthBar.Get());
  }

  engine::testing::TempDirectory data;
  std::unique_ptr<app::GameHost> host;
};

// The HUD's pause and settings buttons open their windows through the pointer path, and their own buttons
// lead back; the production build shows no debug widgets.
TEST_F(HudShellTest, TheHudButtonsOpenThePauseAndSettingsWindowsAndTheirButtonsLeadBack) {
  EXPECT_FALSE(Active("Canvas/GameplayWindow/HUD/SafeArea/Debug"));
  EXPECT_FALSE(Active("Canvas/GameplayWindow/HUD/SafeArea/WindowName"));
  auto& loop = Find<game::GameplayLoopManager>();
  for (const char* button :
       {"Canvas/GameplayWindow/HUD/SafeArea/Pause", "Canvas/GameplayWindow/HUD/SafeArea/Settings"}) {
    auto* own = app::InputScript::FindObject(world(), button)->GetComponent<engine::RectTransform>();
    auto* label =
        app::InputScript::FindObject(world(), std::string(button) + "/Label")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(label->screenRect(), own->screenRect()) << button;
  }
  Run(R"([{"press": "Canvas/GameplayWindow/HUD/SafeArea/Pause"}])");
  EXPECT_TRUE(Shown("PauseWindow"));
  EXPECT_EQ(loop.PauseCounter(), 1);
  EXPECT_EQ(world().time().timeScale, 0.0f);
  Run(R"([{"press": "Canvas/PauseWindow/Settings"}, {"press": "Canvas/SettingsWindow/Back"},
          {"press": "Canvas/PauseWindow/Resume"}])");
  EXPECT_TRUE(Shown("GameplayWindow"));
  EXPECT_EQ(loop.PauseCounter(), 0);
  EXPECT_EQ(world().time().timeScale, 1.0f);

  Run(R"([{"press": "Canvas/GameplayWindow/HUD/SafeArea/Settings"}])");
  EXPECT_TRUE(Shown("SettingsWindow"));
  EXPECT_EQ(loop.PauseCounter(), 1);
  Run(R"([{"press": "Canvas/SettingsWindow/Back"}])");
  EXPECT_TRUE(Shown("GameplayWindow"));
  EXPECT_EQ(world().time().timeScale, 1.0f);
}

// The bars over the player and the gate show their health after damage and heals, hidden when full.
TEST_F(HudShellTest, HealthBarsFollowDamageAndHeals) {
  game::PlayerController* player = Find<game::EntityManager>().GetPlayer();
  ASSERT_NE(player, nullptr);
  auto& health = dynamic_cast<game::BaseHealthController&>(*player->GetBaseHealthController());
  game::HealthBar& playerBar = BarOf(health);
  EXPECT_FALSE(playerBar.visuals->activeSelf());
  health.TakeDamage(50.0f);
  EXPECT_TRUE(playerBar.visuals->activeSelf());
  EXPECT_FLOAT_EQ(playerBar.slider->value(), 0.75f);
  Frames(150);
  EXPECT_FLOAT_EQ(playerBar.delayedSlider->value(), 0.75f) << "the trailing bar caught up";
  health.Heal(50.0f, false);
  EXPECT_FALSE(playerBar.visuals->activeSelf());
  EXPECT_FLOAT_EQ(playerBar.slider->value(), 1.0f);

  game::HealthBar& gateBar = BarOf(Gate());
  Gate().TakeDamage(150.0f);
  EXPECT_FLOAT_EQ(gateBar.slider->value(), 0.75f);
  EXPECT_TRUE(gateBar.visuals->activeSelf());
}

// After the first wave, with the grounds clear, the player stands in a manual zone by the damaged gate and
// repairs it whole before the next wave; meanwhile it does not attack.
TEST_F(HudShellTest, ARepairZoneHealsTheDamagedGateBetweenWaves) {
  auto& waves = Find<game::WaveManager>();
  auto& entities = Find<game::EntityManager>();
  // A step starts the first wave; every enemy falls as it comes.
  Run(R"([{"wait": 1}, {"stick": {"move": [0, 1], "seconds": 0.3}}])");
  std::set<game::EnemyController*> hit;
  int barsShowingTheHit = 0;
  for (int frame = 0; frame < 60 * 60 && (waves.CurrentWaveIndex() < 0 || waves.IsWaveActive()); ++frame) {
    for (game::EnemyController* enemy : entities.GetEnemies()) {
      auto& health = dynamic_cast<game::BaseHealthController&>(*enemy->GetBaseHealthController());
      // Each enemy's bar shows its first hit; a later one, once the hit's immunity is over, fells it (a pooled
      // enemy used again is felled at once).
      if (hit.insert(enemy).second) {
        health.TakeDamage(1.0f);
        const game::HealthBar& bar = BarOf(health);
        barsShowingTheHit += bar.visuals->activeSelf() && bar.CurrentHealth() == health.CurrentHealth();
      } else {
        health.TakeDamage(1e6f);
      }
    }
    world().Step(kFrame);
  }
  EXPECT_FALSE(hit.empty());
  EXPECT_EQ(barsShowingTheHit, static_cast<int>(hit.size()));
  ASSERT_EQ(waves.CurrentWaveIndex(), 0);
  ASSERT_FALSE(waves.IsWaveActive());
  ASSERT_GT(waves.DurationUntilNextWave(), 15.0f);

  game::BaseHealthController& gate = Gate();
  gate.TakeDamage(100.0f);
  game::PlayerController& player = *entities.GetPlayer();
  // The zone is laid around where the player stands, off its centre.
  engine::GameObject* zoneObject = world().CreateGameObject("RepairZone");
  zoneObject->SetActive(false);
  zoneObject->transform().SetPosition(player.transform().position() + engine::Vector3(0.5f, 0.0f, 0.5f));
  auto* box = zoneObject->AddComponent<engine::BoxCollider>();
  box->SetSize({4, 4, 4});
  box->SetIsTrigger(true);
  auto* zone = zoneObject->AddComponent<game::RepairZone>();
  zone->zoneType = game::RepairZoneType::Manual;
  zone->target = &gate;
  zone->enemyDetector = zoneObject->AddComponent<game::EnemyDetector>();
  zoneObject->SetActive(true);

  auto* repairer = player.GetComponent<game::RepairController>();
  ASSERT_NE(repairer, nullptr);
  Frames(60);
  EXPECT_TRUE(repairer->IsRepairing());
  EXPECT_FALSE(player.AttackController()->IsAttackingAllowed());
  EXPECT_NEAR(gate.CurrentHealth(), 510.0f, 0.5f) << "the player's 10 per second";
  EXPECT_TRUE(BarOf(gate).visuals->activeSelf());
  Frames(60 * 10);
  EXPECT_FLOAT_EQ(gate.CurrentHealth(), 600.0f);
  EXPECT_FALSE(repairer->IsRepairing());
  EXPECT_TRUE(player.AttackController()->IsAttackingAllowed());
  EXPECT_FALSE(BarOf(gate).visuals->activeSelf());
  EXPECT_EQ(waves.CurrentWaveIndex(), 0) << "all before the second wave";
}

}  // namespace
