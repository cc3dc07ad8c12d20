#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/UI/ScrollSnapController.h"
#include "game/UI/WorldSelectionItem.h"

namespace game {

class SaveLoadSystem;

// The main menu's world list: which worlds are unlocked and completed, from the cleared levels of the save,
// and which one is focused through the scroll snapping.
class WorldSelection : public engine::Component {
 public:
  engine::Ref<ScrollSnapController> snapController;
  std::vector<engine::Ref<WorldSelectionItem>> availableWorlds;
  engine::Ref<WorldSelectionItem> currentlySelectedWorld;
  // The focused world, or null when the focus is lost.
  engine::Event<WorldSelectionItem*> onWorldSelected;
  bool unlockAll = false;

  void Inject(engine::Resolver& resolver) override;
  void SelectWorldByData(WorldSelectionItem* targetWorld);
  // Recomputes every item's WorldInfo and where the list opens.
  void RefreshWorlds();

  template <class V>
  void Reflect(V& v) {
    v("snapController", snapController);
    v("availableWorlds", availableWorlds);
    v("unlockAll", unlockAll);
  }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HandleFocused(int index, engine::GameObject* item);
  void HandleUnfocused(int index, engine::GameObject* item);
  void HandleStartDragging();

  SaveLoadSystem* saveLoadSystem = nullptr;
  bool wired = false;
};

}  // namespace game
