/*
 * Gives float payloads a channel type of their own, with all behaviour inherited.
 */
#pragma once

#include "game/Events/BaseEventChannel.h"

namespace game {

class FloatEventChannel final : public BaseEventChannel<float> {};

}  // namespace game
