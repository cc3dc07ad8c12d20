#pragma once

#include "game/Generic/Id.h"

namespace game {

// A tower type; its value keys the tower catalogue and a tower slot's saved record.
class TowerTypeId final : public Id {};

}  // namespace game
