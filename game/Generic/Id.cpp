#include "game/Generic/Id.h"

#include <functional>
#include <typeinfo>

namespace game {

bool Id::Equals(const Id* other) const {
  if (other == nullptr) return false;
  // One asset is one object, so the same asset means the same object (whose value is then equal too).
  return other == this;
}

bool Id::Equals(const engine::Object* other) const {
  if (other == nullptr) return false;
  if (other == this) return true;
  if (typeid(*other) != typeid(*this)) return false;
  return Equals(dynamic_cast<const Id*>(other));
}

std::size_t Id::GetHashCode() const {
  std::size_t seed = std::hash<const void*>{}(static_cast<const void*>(this));
  seed ^= std::hash<std::string>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  return seed;
}

}  // namespace game
