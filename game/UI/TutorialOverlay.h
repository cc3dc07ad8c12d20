#pragma once

#include "game/UI/Overlay.h"

namespace game {

// The layer shown while a tutorial runs.
class TutorialOverlay : public Overlay {};

}  // namespace game
