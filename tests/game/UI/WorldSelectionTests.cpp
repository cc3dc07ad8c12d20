/*
 * Checks which worlds the selection screen unlocks, marks as completed and scrolls to, given the
 * cleared level ids in a save. Each case builds five worlds named World0 to World4, injects the
 * save into an inactive list and then activates it, which makes the selection work out its state.
 * The results are read from the items and the snap controller.
 */
#include <memory>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/WorldSelection.h"

namespace game {
namespace {

// Both vectors hold five entries, indexed like the worlds; a shorter one would be read out of
// bounds by the checking loop.
struct UnlockCase {
  const char* name;
  std::vector<std::string> cleared;
  bool unlockAll;
  std::vector<bool> unlocked;
  std::vector<bool> completed;
  int startAt;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class WorldUnlockTest : public ::testing::TestWithParam<UnlockCase> {
 protected:
  engine::EngineWorld world;
  // Owns the scenes, since the items keep raw pointers to them.
  std::vector<std::unique_ptr<GameSceneSO>> scenes;
};

TEST_P(WorldUnlockTest, UnlocksUpToOnePastTheLastClearedWorld) {
  const UnlockCase& c = GetParam();
  auto* save = world.CreateGameObject("Save")->AddComponent<SaveLoadSystem>();
  save->GameData = std::make_shared<GameData>();
  save->GameData->clearedLevelIds = c.cleared;

  engine::GameObject* list = world.CreateGameObject("List");
  // The list must stay inactive until the worlds are added and the save is injected, because the
  // selection evaluates them when it wakes.
  list->SetActive(false);
  auto* selection = list->AddComponent<WorldSelection>();
  auto* snap = list->AddComponent<ScrollSnapController>();
  selection->snapController = snap;
  selection->unlockAll = c.unlockAll;
  std::vector<WorldSelectionItem*> items;
  for (int i = 0; i < 5; ++i) {
    scenes.push_back(std::make_unique<GameSceneSO>());
    // These ids are what the cleared lists in the cases are matched against.
    scenes.back()->sceneID = "World" + std::to_string(i);
    engine::GameObject* go = world.CreateGameObject("World " + std::to_string(i));
    go->transform().SetParent(&list->transform());
    auto* item = go->AddComponent<WorldSelectionItem>();
    item->gameScene = scenes.back().get();
    selection->availableWorlds.emplace_back(item);
    items.push_back(item);
  }
  engine::ContainerBuilder builder(world);
  builder.RegisterInstance(*save);
  builder.Build()->Inject(*selection);
  list->SetActive(true);

  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(items[static_cast<std::size_t>(i)]->Info().IsUnlocked(), c.unlocked[static_cast<std::size_t>(i)]);
    EXPECT_EQ(items[static_cast<std::size_t>(i)]->Info().IsCompleted(), c.completed[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(snap->startAtIndex, c.startAt);
}

// The highest cleared index decides, not the number of cleared worlds: with only World3 cleared,
// worlds 0 to 4 are unlocked, yet only World3 counts as completed. The start index is one past it,
// held to the last world, so clearing World4 gives 4 and not 5. Unlocking everything leaves the
// start alone: with World1 cleared it is still 2.
INSTANTIATE_TEST_SUITE_P(
    Saves, WorldUnlockTest,
    ::testing::Values(UnlockCase{"NoneCleared", {}, false, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
                      UnlockCase{"FirstTwoCleared", {"World0", "World1"}, false, {1, 1, 1, 0, 0}, {1, 1, 0, 0, 0}, 2},
                      UnlockCase{"OnlyWorld3Cleared", {"World3"}, false, {1, 1, 1, 1, 1}, {0, 0, 0, 1, 0}, 4},
                      UnlockCase{"LastCleared", {"World4"}, false, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 1}, 4},
                      UnlockCase{"UnlockAll", {"World1"}, true, {1, 1, 1, 1, 1}, {0, 1, 0, 0, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
