#pragma once

#include "game/Generic/Manager.h"

namespace game {

// Scene manager of the stats; it holds nothing and nothing refers to it.
class StatManager final : public Manager {};

}  // namespace game
