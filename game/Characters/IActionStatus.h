#pragma once

#include "engine/core/Event.h"

namespace game {

// Whether a character may act, with a notice of every change.
class IActionStatus {
 public:
  virtual ~IActionStatus() = default;
  virtual bool CanAct() const = 0;
  // The new CanAct value.
  virtual engine::Event<bool>& OnCanActStatusChanged() = 0;
};

}  // namespace game
