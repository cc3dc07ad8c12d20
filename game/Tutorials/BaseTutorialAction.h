#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Analytics/TutorialActionAnalyticsData.h"
#include "game/Gameplay/ITutorialAction.h"
#include "game/Tutorials/ITutorialStepAction.h"

namespace game {

// One thing a tutorial step waits for or does. Its scene object is active only while it runs; an action that
// listens to the level releases what it listens to on completion and whenever its object is disabled, so a
// level unloaded mid-tutorial keeps no handler of it.
class BaseTutorialAction : public engine::Component, public ITutorialStepAction, public ITutorialAction {
 public:
  TutorialActionAnalyticsData analyticsData;
  engine::Event<BaseTutorialAction&> onActionCompleted;

  TutorialActionState State() const override { return state; }
  // Activates the action's object and marks it running.
  void StartAction() override;
  void UpdateAction() override {}
  // Marks it completed, reports it and deactivates its object.
  void CompleteAction() override;
  const TutorialActionAnalyticsData& AnalyticsData() const override { return analyticsData; }

  template <class V>
  void Reflect(V& v) {
    v("analyticsData", analyticsData);
  }

 protected:
  // Reports the completion, then releases the subscriptions.
  virtual void OnCompleted();
  // What a listening action gives up; called after completion and when disabled.
  virtual void Release() {}
  void OnDisable() override { Release(); }

 private:
  TutorialActionState state = TutorialActionState::NotStarted;
};

}  // namespace game
