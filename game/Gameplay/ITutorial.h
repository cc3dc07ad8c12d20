#pragma once

#include "engine/core/Event.h"
#include "game/SaveSystem/ITutorialIdentity.h"

namespace game {

class ITutorialAction;

// A level's tutorial as the level sees it: its saved id and every action completed in any of its steps.
class ITutorial : public ITutorialIdentity {
 public:
  virtual engine::Event<const ITutorialAction&>& ActionCompleted() = 0;
};

}  // namespace game
