#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Gameplay/ITutorial.h"
#include "game/Generic/TutorialId.h"
#include "game/Tutorials/TutorialStep.h"

namespace game {

// A level's tutorial: its steps run one after another, at most one step change a frame. Its id's value keys
// the saved completion.
class Tutorial : public engine::Component, public ITutorial {
 public:
  // Editor fields.
  engine::AssetRef<TutorialId> id;
  std::vector<engine::Ref<TutorialStep>> steps;
  // Starts even when the save marks it completed.
  bool forceTutorial = false;

  // Raised when the last step is done (and again at the end of the steps a skip left).
  engine::Event<> onTutorialComplete;
  // Every action completed in any of its steps.
  engine::Event<const ITutorialAction&> onActionCompleted;

  const TutorialId* Id() const { return id.Get(); }
  bool ForceTutorial() const { return forceTutorial; }
  TutorialStep* CurrentStep() const { return currentStep.Get(); }

  void StartTutorial();
  void StartTutorialFromBeginning();
  void StartNextStep();
  void SkipTutorial();
  // Ends the tutorial where it is without completing it: the running step stops and nothing advances.
  void Stop();

  std::string TutorialIdValue() const override;
  engine::Event<const ITutorialAction&>& ActionCompleted() override { return onActionCompleted; }

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("steps", steps);
    v("forceTutorial", forceTutorial);
  }

 protected:
  void Update() override;

 private:
  void ShowCurrentStep();
  void OnStepActionCompleted(BaseTutorialAction& action);

  int currentStepIndex = 0;
  engine::Ref<TutorialStep> currentStep;
  bool isTutorialCompleted = false;
};

}  // namespace game
