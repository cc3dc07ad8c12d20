/*
 * A channel for signals without data.
 */
#pragma once

#include "game/Events/BaseEventChannel.h"
#include "game/Events/Void.h"

namespace game {

class VoidEventChannel final : public BaseEventChannel<Void> {
 public:
  using BaseEventChannel<Void>::RaiseEvent;
  // Would hide the inherited one-argument RaiseEvent, which it calls, without the
  // using-declaration above.
  void RaiseEvent() { RaiseEvent(Void{}); }
};

}  // namespace game
