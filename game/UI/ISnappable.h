#pragma once

namespace game {

// An item of a snapping list that wants to hear when it gains or loses the focus.
class ISnappable {
 public:
  virtual ~ISnappable() = default;
  virtual void OnFocused() = 0;
  virtual void OnUnfocused() = 0;
};

}  // namespace game
