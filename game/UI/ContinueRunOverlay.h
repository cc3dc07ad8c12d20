#pragma once

#include "game/UI/Overlay.h"

namespace game {

// Offers the saved run in the main menu; its buttons are scene data.
class ContinueRunOverlay : public Overlay {};

}  // namespace game
