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
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/HitEffectsController.h"
#include "game/Characters/PlayerController.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "game/Gameplay/EnemyDetector.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/RepairController.h"
#include "game/Gameplay/RepairZone.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/UI/HealthBar.h"
#include "game/UI/OffScreenEnemyIndicators.h"
#include "game/UI/OffScreenIndicator.h"
#include "game/UI/UpgradeFeedbackUI.h"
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

// A hit flashes the player's body and the gate's planks; the gate cracks as it loses health, falls to rubble
// and stands sound again when the stronghold mends it.
TEST_F(HudShellTest, HitsFlashTheCharactersAndTheGateShowsItsDamage) {
  game::PlayerController& player = *Find<game::EntityManager>().GetPlayer();
  engine::MeshRenderer& body = *player.transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
  player.GetBaseHealthController()->TakeDamage(1.0f);
  EXPECT_GT(body.material()->overlayAmount(), 0.5f);
  Frames(30);
  EXPECT_FLOAT_EQ(body.material()->overlayAmount(), 0.0f);

  const std::string damage = "Stronghold/GateDamage/";
  EXPECT_TRUE(Active((damage + "Sound").c_str()));
  Gate().TakeDamage(300.0f);
  EXPECT_TRUE(Active((damage + "Cracked").c_str()));
  EXPECT_FALSE(Active((damage + "Sound").c_str()));
  Gate().TakeDamage(300.0f);
  EXPECT_TRUE(Active((damage + "Rubble").c_str()));
  EXPECT_FALSE(Active((damage + "Cracked").c_str()));
  Find<game::Stronghold>().HealAndRespawnAllStructures();
  EXPECT_TRUE(Active((damage + "Sound").c_str()));
  EXPECT_FALSE(Active((damage + "Rubble").c_str()));
}

// Buying the sentry and its next level raises one text per changed stat over it, in the stat's display name,
// rising and gone within its lifetime.
TEST_F(HudShellTest, UpgradingTheSentryShowsItsChangedStatRisingOverIt) {
  auto& sentry = *app::InputScript::FindObject(world(), "Sentry")->GetComponent<game::PlayerOwnedUnitController>();
  auto& resources = Find<game::ResourceManager>();
  resources.AddResource("wood", 100);
  resources.AddResource("gold", 10);
  ASSERT_TRUE(sentry.TryPurchase(*resources.Wallet()));
  ASSERT_TRUE(sentry.TryPurchaseLevelUp(*resources.Wallet()));
  const engine::Transform& texts =
      app::InputScript::FindObject(world(), "Canvas/GameplayWindow/HUD/UpgradeTexts")->transform();
  ASSERT_EQ(texts.childCount(), 1);
  const engine::Ref<game::UpgradeFeedbackUI> text =
      texts.GetChild(0)->gameObject().GetComponent<game::UpgradeFeedbackUI>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->feedbackText->text(), "x1.3 Damage");
  const float shownAt = text->transform().localPosition().y;
  Frames(30);
  EXPECT_GT(text->transform().localPosition().y, shownAt);
  Frames(70);
  EXPECT_FALSE(text);
}

// Once the first wave comes out of the portals, far beyond the view, a marker at the screen's edge points at
// each group; when the enemies fall the markers go back to the level's pool.
TEST_F(HudShellTest, EnemiesOutOfViewAreMarkedAtTheScreenEdgeUntilTheyFall) {
  auto& markers = *app::InputScript::FindObject(world(), "Canvas/GameplayWindow/HUD/OffScreenMarkers/Enemies")
                       ->GetComponent<game::OffScreenEnemyIndicators>();
  auto& entities = Find<game::EntityManager>();
  Run(R"([{"wait": 1}, {"stick": {"move": [0, 1], "seconds": 0.3}}])");
  for (int frame = 0; frame < 60 * 10 && markers.activeArrowCount() == 0; ++frame) world().Step(kFrame);
  ASSERT_GT(markers.activeArrowCount(), 0u);
  ASSERT_FALSE(entities.GetEnemies().empty());
  const float width = static_cast<float>(world().Subsystem<engine::Screen>().width());
  ASSERT_EQ(markers.transform().childCount(), static_cast<int>(markers.activeArrowCount()));
  for (int i = 0; i < markers.transform().childCount(); ++i) {
    const auto* marker = markers.transform().GetChild(i)->gameObject().GetComponent<game::OffScreenIndicator>();
    ASSERT_NE(marker, nullptr);
    const float x = marker->arrow->transform().position().x;
    EXPECT_GE(x, 0.05f * width - 0.5f);
    EXPECT_LE(x, 0.95f * width + 0.5f);
  }

  // Every enemy falls as it comes, to the wave's end.
  auto& waves = Find<game::WaveManager>();
  for (int frame = 0; frame < 60 * 60 && waves.IsWaveActive(); ++frame) {
    for (game::EnemyController* enemy : entities.GetEnemies()) enemy->GetBaseHealthController()->TakeDamage(1e6f);
    world().Step(kFrame);
  }
  ASSERT_FALSE(waves.IsWaveActive());
  Frames(70);
  EXPECT_EQ(markers.activeArrowCount(), 0u);
  EXPECT_EQ(markers.transform().childCount(), 0);
}

}  // namespace
