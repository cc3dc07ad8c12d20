/*
 * A separate channel type for the highlight switch, adding nothing to the base channel.
 */
#pragma once

#include "game/Events/BaseEventChannel.h"
#include "game/Events/HighlightGatherableResourcesEvent.h"

namespace game {

class HighlightGatherableResourcesChannel final : public BaseEventChannel<HighlightGatherableResourcesEvent> {};

}  // namespace game
