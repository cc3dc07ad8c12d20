#pragma once

namespace game {

// Payload of channels that carry no data.
struct Void {
  friend constexpr bool operator==(Void, Void) { return true; }
};

}  // namespace game
