#pragma once

#include "game/Generic/Id.h"

namespace game {

// An item kind.
class ItemId final : public Id {};

}  // namespace game
