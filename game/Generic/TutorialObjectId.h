#pragma once

#include "game/Generic/Id.h"

namespace game {

// A scene object that tutorial actions switch or wait for.
class TutorialObjectId final : public Id {};

}  // namespace game
