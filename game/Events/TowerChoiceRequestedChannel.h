/*
 * A separate channel type for tower-choice requests, with subscription and delivery inherited.
 */
#pragma once

#include "game/Events/BaseEventChannel.h"
#include "game/Events/TowerChoiceRequestedEvent.h"

namespace game {

class TowerChoiceRequestedChannel final : public BaseEventChannel<TowerChoiceRequestedEvent> {};

}  // namespace game
