#pragma once

namespace game {

// What a null in the save text does to a reference member (a std::shared_ptr). Most references may be unset,
// so null clears them; a member the record always holds (the run's wallet) keeps the one it has.
enum class SaveNull {
  kClears,
  kKeepsHeld,
};

}  // namespace game
