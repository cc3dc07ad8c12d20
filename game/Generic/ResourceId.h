#pragma once

#include "game/Generic/Id.h"

namespace game {

// A resource kind; its value is the wallet key.
class ResourceId final : public Id {};

}  // namespace game
