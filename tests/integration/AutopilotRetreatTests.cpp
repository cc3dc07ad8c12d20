#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/EnemyMovementController.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/EntityManager.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

using Outcome = app::AutopilotResult::Outcome;

// A worn-down player falls back to where it entered the level and fights only what follows it there. The last
// enemy of a wave that never comes (stuck where no tower reaches) is sought out after a while, or the run
// would wait on it forever.
TEST(AutopilotRetreatTest, AWornDownPlayerSeeksOutTheLastEnemyWhenItNeverComes) {
  engine::testing::TempDirectory data;
  std::unique_ptr<app::GameHost> host = app::testing::MakeShippedHost(data.path());
  host->Start();
  std::vector<std::string> lines;
  const auto fly = [&](int frameLimit) {
    app::AutopilotOptions options;
    options.frameLimit = frameLimit;
    options.report = [&](const std::string& line) { lines.push_back(line); };
    return app::Autopilot(host->world(), options).Run();
  };
  // Every enemy of the first wave is out by then, none bought tower stands yet.
  ASSERT_EQ(fly(60 * 12).outcome, Outcome::Timeout);
  ASSERT_THAT(lines, testing::Contains(testing::StartsWith("Wave 1 started: ")));
  auto* entities = host->world().FindAnyObjectByType<game::EntityManager>();
  std::vector<game::EnemyController*> enemies = entities->GetEnemies();
  ASSERT_GE(enemies.size(), 2u);
  for (std::size_t i = 1; i < enemies.size(); ++i) {
    auto* health = enemies[i]->GetComponent<game::BaseHealthController>();
    health->TakeDamage(health->MaxHealth() * 10.0f);
  }
  // The last one stands still in front of the gate, well away from where the player fell back to.
  engine::GameObject& stuck = enemies[0]->gameObject();
  stuck.GetComponent<game::EnemyMovementController>()->SetEnabled(false);
  stuck.GetComponent<game::EnemyAttackController>()->SetEnabled(false);
  stuck.GetComponent<engine::NavMeshAgent>()->Warp(engine::Vector3(-10.0f, 0.0f, 9.0f));
  auto* player = entities->GetPlayer()->GetComponent<game::BaseHealthController>();
  player->TakeDamage(player->CurrentHealth() - player->MaxHealth() * 0.2f);

  lines.clear();
  fly(60 * 40);
  EXPECT_THAT(lines, testing::Contains(testing::StartsWith("Wave 1 ended: killed 1, ")))
      << testing::PrintToString(lines);
  EXPECT_GT(player->CurrentHealth(), 0.0f);
}

}  // namespace
