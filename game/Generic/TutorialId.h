#pragma once

#include "game/Generic/Id.h"

namespace game {

// A tutorial; its value keys the saved completion.
class TutorialId final : public Id {};

}  // namespace game
