#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Tutorials/BaseTutorialAction.h"

namespace game {

// One step of a tutorial: its actions run one after another, each started when the one before completed.
class TutorialStep : public engine::Component {
 public:
  // Editor fields; the instruction is for whoever writes the scene.
  std::string instruction;
  std::vector<engine::Ref<BaseTutorialAction>> actions;

  engine::Event<> onStepStart;
  engine::Event<> onStepComplete;
  // Every action of the step that completes.
  engine::Event<BaseTutorialAction&> onActionCompleted;

  void StartStep();
  void StartNextAction();
  void SkipStep();
  bool IsStepComplete() const;
  void OnActionCompleted(BaseTutorialAction& action);
  // Ends the step where it is, without completing the running action: that action's object is deactivated,
  // which releases whatever it listens to.
  void Stop();

  template <class V>
  void Reflect(V& v) {
    v("instruction", instruction);
    v("actions", actions);
  }

 protected:
  void Update() override;

 private:
  int currentActionIndex = -1;
  engine::Ref<BaseTutorialAction> currentAction;
};

}  // namespace game
