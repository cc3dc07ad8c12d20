/*
 * Keeps keys sorted by point and answers a read with the last key of that action already reached.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>
#include <utility>

namespace engine {

void ScriptedInputSource::AddKey(std::string action, double at, const Vector2& value) {
  // upper_bound puts a new key after those at the same point, and ReadValue keeps the last match,
  // so the newer one wins.
  const auto position =
      std::upper_bound(keys_.begin(), keys_.end(), at, [](double t, const Key& k) { return t < k.at; });
  keys_.insert(position, Key{std::move(action), at, value});
}

std::optional<Vector2> ScriptedInputSource::ReadValue(std::string_view action, const InputFrame& frame) {
  const double now = clock_ == Clock::Frames ? static_cast<double>(frame.frame) : frame.time;
  std::optional<Vector2> value;
  for (const Key& key : keys_) {
    if (key.at > now) break;
    if (key.action == action) value = key.value;
  }
  return value;
}

}  // namespace engine
