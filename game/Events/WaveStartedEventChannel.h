/*
 * Carries WaveStartedEvent to its subscribers through the inherited channel behaviour alone.
 */
#pragma once

#include "game/Events/BaseEventChannel.h"
#include "game/Events/WaveStartedEvent.h"

namespace game {

class WaveStartedEventChannel final : public BaseEventChannel<WaveStartedEvent> {};

}  // namespace game
