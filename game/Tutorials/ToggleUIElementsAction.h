#pragma once

#include <vector>

#include "engine/reflect/AssetRef.h"
#include "game/Generic/UIElementId.h"
#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

class TutorialManager;

// Shows or hides the tagged UI elements with the listed ids, then completes at once. The manager puts each
// back as it was when the tutorial ends or the level is left.
class ToggleUIElementsAction : public BaseTutorialAction {
 public:
  std::vector<engine::AssetRef<UIElementId>> elementsToToggle;
  bool setEnabled = false;
  TutorialManager* tutorialManager = nullptr;

  void Inject(engine::Resolver& resolver) override;
  void StartAction() override;

  template <class V>
  void Reflect(V& v) {
    BaseTutorialAction::Reflect(v);
    v("elementsToToggle", elementsToToggle);
    v("setEnabled", setEnabled);
  }
};

}  // namespace game
