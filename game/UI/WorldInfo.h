#pragma once

namespace game {

// The unlock and completion of one world, computed each time the list is shown; never saved.
class WorldInfo {
 public:
  WorldInfo() = default;
  WorldInfo(bool isUnlocked, bool isCompleted) : isUnlocked(isUnlocked), isCompleted(isCompleted) {}

  bool IsUnlocked() const { return isUnlocked; }
  bool IsCompleted() const { return isCompleted; }

 private:
  bool isUnlocked = false;
  bool isCompleted = false;
};

}  // namespace game
