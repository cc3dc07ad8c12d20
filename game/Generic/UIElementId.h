#pragma once

#include "game/Generic/Id.h"

namespace game {

// A UI element that tutorial actions show or hide.
class UIElementId final : public Id {};

}  // namespace game
