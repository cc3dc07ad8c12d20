/*
 * Works out which worlds are open from the save's cleared level ids and passes the result to each
 * item. This is redone each time the component is enabled, and it also picks the entry the list
 * starts at. Start connects the scroll controller's events, which the handlers turn into the
 * current world and the onWorldSelected event.
 */
#include "game/UI/WorldSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {

void WorldSelection::Inject(engine::Resolver& resolver) {
  SaveLoadSystem& save = resolver.Resolve<SaveLoadSystem>();
  if (resolver.isChecking()) return;
  saveLoadSystem = &save;
}

void WorldSelection::OnEnable() { RefreshWorlds(); }

void WorldSelection::RefreshWorlds() {
  // Static, so that the reference below has a lasting empty list to bind to when there is no save
  // data.
  static const std::vector<std::string> kNone;
  const auto& data = saveLoadSystem != nullptr ? saveLoadSystem->GameData : nullptr;
  const std::vector<std::string>& cleared = data ? data->clearedLevelIds : kNone;
  auto isCleared = [&](const WorldSelectionItem& item) {
    return item.gameScene && std::find(cleared.begin(), cleared.end(), item.gameScene->sceneID) != cleared.end();
  };
  // One past the highest cleared index, or 0 when none is cleared; this is the furthest world that
  // progress opens. If only the world at index 1 is cleared, last is 2 and worlds 0 to 2 are
  // unlocked.
  int last = 0;
  for (int i = 0; i < static_cast<int>(availableWorlds.size()); ++i) {
    const auto& item = availableWorlds[static_cast<std::size_t>(i)];
    if (item && isCleared(*item)) last = i + 1;
  }
  for (int i = 0; i < static_cast<int>(availableWorlds.size()); ++i) {
    WorldSelectionItem* item = availableWorlds[static_cast<std::size_t>(i)].Get();
    if (item == nullptr) continue;
    const bool completed = isCleared(*item);
    // Gaps are filled as well: with worlds 0 and 2 cleared, last is 3, so world 1 is unlocked
    // though not completed.
    const bool unlocked = i == 0 || unlockAll || completed || i <= last;
    item->Initialize(WorldInfo(unlocked, completed));
  }
  if (snapController) {
    // Once the final world is cleared, last equals the list size: 4 of 4 gives 4, clamped to index
    // 3. The inner max keeps the upper bound at 0 for an empty list, as std::clamp requires it not
    // to be below the lower one.
    snapController->startAtIndex = std::clamp(last, 0, std::max(static_cast<int>(availableWorlds.size()) - 1, 0));
  }
}

void WorldSelection::Start() {
  if (!snapController) return;
  snapController->OnItemFocused.Add(this, &WorldSelection::HandleFocused);
  snapController->OnStartDragging.Add(this, &WorldSelection::HandleStartDragging);
  snapController->OnItemUnfocused.Add(this, &WorldSelection::HandleUnfocused);
  // A finished snap is handled like a focus, so listeners of onWorldSelected must accept the same
  // world more than once.
  snapController->OnSnapComplete.Add(this, &WorldSelection::HandleFocused);
  // Tells OnDestroy that the handlers were really added; an object destroyed before Start has
  // nothing to remove.
  wired = true;
}

void WorldSelection::OnDestroy() {
  if (!wired || !snapController) return;
  snapController->OnItemFocused.Remove(this, &WorldSelection::HandleFocused);
  snapController->OnStartDragging.Remove(this, &WorldSelection::HandleStartDragging);
  snapController->OnItemUnfocused.Remove(this, &WorldSelection::HandleUnfocused);
  snapController->OnSnapComplete.Remove(this, &WorldSelection::HandleFocused);
}

void WorldSelection::HandleFocused(int, engine::GameObject* item) {
  if (item == nullptr) return;
  if (auto* world = item->GetComponent<WorldSelectionItem>()) {
    currentlySelectedWorld.Reset(world);
    onWorldSelected.Invoke(world);
  }
}

// Only listeners are told of the loss; currentlySelectedWorld keeps the last focused world.
void WorldSelection::HandleUnfocused(int, engine::GameObject*) { onWorldSelected.Invoke(nullptr); }

// Unfocuses the whole list rather than just the current world, so no title stays up during the
// drag.
void WorldSelection::HandleStartDragging() {
  for (const auto& world : availableWorlds) {
    if (world) world->OnUnfocused();
  }
}

void WorldSelection::SelectWorldByData(WorldSelectionItem* targetWorld) {
  for (int i = 0; i < static_cast<int>(availableWorlds.size()); ++i) {
    // The null test keeps a null target from matching an empty slot in the list.
    if (availableWorlds[static_cast<std::size_t>(i)].Get() == targetWorld && targetWorld != nullptr) {
      if (snapController) snapController->SnapToItemIndex(i);
      return;
    }
  }
}

}  // namespace game
