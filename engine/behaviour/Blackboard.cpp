/*
 * Stores variables in declaration order and finds them by a linear search on the name.
 */
#include "engine/behaviour/Blackboard.h"

#include <utility>

namespace engine {

BlackboardSlot& Blackboard::Add(std::string name, BlackboardType type) {
  if (BlackboardSlot* existing = Find(name)) return *existing;
  // Each slot has its own heap allocation, so growing the vector does not move it and the pointers
  // held by bound variables stay valid.
  auto slot = std::make_unique<BlackboardSlot>();
  slot->name = std::move(name);
  slot->type = type;
  slots_.push_back(std::move(slot));
  return *slots_.back();
}

BlackboardSlot* Blackboard::Find(std::string_view name) {
  for (const auto& slot : slots_) {
    if (slot->name == name) return slot.get();
  }
  return nullptr;
}

const BlackboardSlot* Blackboard::Find(std::string_view name) const {
  return const_cast<Blackboard*>(this)->Find(name);
}

bool Blackboard::Clear(std::string_view name) {
  BlackboardSlot* slot = Find(name);
  if (slot == nullptr) return false;
  Reset(*slot);
  return true;
}

void Blackboard::Reset(BlackboardSlot& slot) {
  slot.object.Reset();
  slot.number = 0.0;
  slot.flag = false;
}

}  // namespace engine
