#pragma once

#include <vector>

#include "engine/reflect/AssetRef.h"
#include "game/Generic/TutorialObjectId.h"
#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class TutorialManager;

// Shows or hides every scene object tagged with the listed ids, then completes at once.
class ToggleTutorialObjectsAction : public BaseTutorialAction {
 public:
  std::vector<engine::AssetRef<TutorialObjectId>> objectsToToggle;
  bool setEnabled = false;
  TutorialManager* tutorialManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("objectsToToggle", objectsToToggle);
    v("setEnabled", setEnabled);
  }
};

}  // namespace game
