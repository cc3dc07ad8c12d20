#include "engine/physics/detail/PairTable.h"

#include "engine/physics/detail/ColliderBody.h"

namespace engine::detail {

std::uint32_t PairTable::Insert(const PairKey& key, ColliderBody& a, ColliderBody& b, PairType type) {
  std::uint32_t slot = kNoPair;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  PairState& pair = slots_[slot];
  pair.key = key;
  pair.type = type;
  pair.sides[0].body = &a;
  pair.sides[1].body = &b;
  pair.alive = true;
  pair.announced = false;
  Link(slot, 0);
  Link(slot, 1);
  index_.emplace(key, slot);
  return slot;
}

void PairTable::Erase(std::uint32_t slot) {
  PairState& pair = slots_[slot];
  if (!pair.alive) return;
  Unlink(slot, 0);
  Unlink(slot, 1);
  index_.erase(pair.key);
  pair = PairState{};
  free_.push_back(slot);
}

std::uint32_t PairTable::FirstOf(const ColliderBody& body) const { return body.firstPair; }

std::uint32_t PairTable::NextOf(std::uint32_t slot, const ColliderBody& body) const {
  return slots_[slot].next[static_cast<std::size_t>(SideOf(slot, body))];
}

void PairTable::Link(std::uint32_t slot, int side) {
  PairState& pair = slots_[slot];
  const auto s = static_cast<std::size_t>(side);
  ColliderBody& body = *pair.sides[s].body;
  pair.prev[s] = kNoPair;
  pair.next[s] = body.firstPair;
  if (body.firstPair != kNoPair) {
    PairState& head = slots_[body.firstPair];
    head.prev[static_cast<std::size_t>(SideOf(body.firstPair, body))] = slot;
  }
  body.firstPair = slot;
}

void PairTable::Unlink(std::uint32_t slot, int side) {
  PairState& pair = slots_[slot];
  const auto s = static_cast<std::size_t>(side);
  ColliderBody& body = *pair.sides[s].body;
  const std::uint32_t prev = pair.prev[s];
  const std::uint32_t next = pair.next[s];
  if (prev != kNoPair) {
    slots_[prev].next[static_cast<std::size_t>(SideOf(prev, body))] = next;
  } else {
    body.firstPair = next;
  }
  if (next != kNoPair) slots_[next].prev[static_cast<std::size_t>(SideOf(next, body))] = prev;
}

}  // namespace engine::detail
