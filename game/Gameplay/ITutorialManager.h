#pragma once

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"

namespace engine {
class ContainerBuilder;
}  // namespace engine

namespace game {

class ITutorial;

// The level's tutorial manager as the run loop, the level scope and the analytics listener see it; the
// tutorials sit above the level and are reached only through this.
class ITutorialManager : public engine::ObjectInterface {
 public:
  virtual ~ITutorialManager() = default;
  // Starts the scene's tutorial when it may run; answers whether it may.
  virtual bool TryStartTutorial() = 0;
  virtual bool IsTutorialActive() const = 0;
  virtual ITutorial* ActiveTutorial() const = 0;
  virtual engine::Event<ITutorial&>& TutorialStarted() = 0;
  virtual engine::Event<ITutorial&>& TutorialFinished() = 0;
  // Adds itself, under its own type and its interfaces, to the level scope being built.
  virtual void RegisterWith(engine::ContainerBuilder& builder) = 0;
};

}  // namespace game
