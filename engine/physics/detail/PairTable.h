#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

namespace engine::detail {

struct ColliderBody;

enum class PairType { None, Trigger, Collision };

// Two registered colliders' registration orders, lower first.
struct PairKey {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  bool operator==(const PairKey&) const = default;
  bool operator<(const PairKey& other) const { return low != other.low ? low < other.low : high < other.high; }
};

struct PairKeyHash {
  std::size_t operator()(const PairKey& key) const noexcept {
    return static_cast<std::size_t>((key.low * 0x9E3779B97F4A7C15ull) ^ (key.high + (key.low << 6) + (key.low >> 2)));
  }
};

// One side of a touching pair. The objects told of the enter are kept, so the exit goes to exactly those: the
// collider's own object, and the object of the body it moves with when that is another object.
struct PairSide {
  ColliderBody* body = nullptr;  // valid while the pair exists: a collider's pairs end before its body goes
  Ref<Collider> collider;
  // The object of the Rigidbody or CharacterController the collider moves with, or the collider's own.
  Ref<GameObject> bodyObject;
  std::array<Ref<GameObject>, 2> told;
};

struct PairState {
  PairKey key;
  PairType type = PairType::None;
  std::array<PairSide, 2> sides;  // [0] has the lower order
  std::uint64_t seenStep = 0;     // the last step whose contacts had it touching
  bool announced = false;         // its enter started going out
  bool alive = false;
  // Links in each side's list of pairs (slot numbers, kNoPair at the ends).
  std::array<std::uint32_t, 2> next{};
  std::array<std::uint32_t, 2> prev{};
};

// The touching pairs, kept across steps: slots that never move (freed slots are reused), a hash from key to
// slot, and per collider a list of its pairs, so a step only looks up the pairs it sees and a collider that
// leaves finds its own pairs without a scan.
class PairTable {
 public:
  static constexpr std::uint32_t kNoPair = 0xFFFFFFFFu;

  std::uint32_t Find(const PairKey& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? kNoPair : it->second;
  }
  PairState& operator[](std::uint32_t slot) { return slots_[slot]; }
  const PairState& operator[](std::uint32_t slot) const { return slots_[slot]; }
  // Every slot, free ones included (alive == false); slots of pairs added during a walk come after it.
  std::uint32_t slotCount() const { return static_cast<std::uint32_t>(slots_.size()); }
  std::size_t size() const { return index_.size(); }

  // `a` must have the lower order.
  std::uint32_t Insert(const PairKey& key, ColliderBody& a, ColliderBody& b, PairType type);
  void Erase(std::uint32_t slot);
  // The first pair of a collider, then NextOf; `side` tells which side the collider is in that pair.
  std::uint32_t FirstOf(const ColliderBody& body) const;
  std::uint32_t NextOf(std::uint32_t slot, const ColliderBody& body) const;
  int SideOf(std::uint32_t slot, const ColliderBody& body) const { return slots_[slot].sides[0].body == &body ? 0 : 1; }

 private:
  void Link(std::uint32_t slot, int side);
  void Unlink(std::uint32_t slot, int side);

  std::vector<PairState> slots_;
  std::vector<std::uint32_t> free_;
  std::unordered_map<PairKey, std::uint32_t, PairKeyHash> index_;
};

}  // namespace engine::detail
