#pragma once

#include <array>
#include <cstdint>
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
  bool announced = false;         // its enter started going out
  bool alive = false;
  // Links in each side's list of pairs (slot numbers, kNoPair at the ends).
  std::array<std::uint32_t, 2> next{};
  std::array<std::uint32_t, 2> prev{};
};

// The touching pairs, kept across steps: slots that never move (freed slots are reused), an open-addressing
// index from key to slot that also holds each pair's type and the last step that saw it (so a step that sees a
// known pair again touches one entry), and per collider a list of its pairs, so a collider that leaves finds
// its own pairs without a scan.
class PairTable {
 public:
  static constexpr std::uint32_t kNoPair = 0xFFFFFFFFu;

  // A step saw the pair touching as `type`: true when the table has it as that type (its step is stamped, and
  // the type is noted as holding under `epoch`).
  bool See(const PairKey& key, PairType type, std::uint64_t step, std::uint32_t epoch);
  // The same without classifying the pair again: true when the table has it and its type was found under
  // `epoch`, the physics world's count of changes that can change a pair's type.
  bool SeeUnchanged(const PairKey& key, std::uint64_t step, std::uint32_t epoch);
  std::uint32_t Find(const PairKey& key) const;
  // The last step that saw the pair in `slot`.
  std::uint64_t SeenStep(std::uint32_t slot) const { return seen_[slot]; }
  void SetSeenStep(std::uint32_t slot, std::uint64_t step) { seen_[slot] = step; }
  PairState& operator[](std::uint32_t slot) { return slots_[slot]; }
  const PairState& operator[](std::uint32_t slot) const { return slots_[slot]; }
  // Every slot, free ones included (alive == false); slots of pairs added during a walk come after it.
  std::uint32_t slotCount() const { return static_cast<std::uint32_t>(slots_.size()); }
  std::size_t size() const { return count_; }

  // `a` must have the lower order.
  std::uint32_t Insert(const PairKey& key, ColliderBody& a, ColliderBody& b, PairType type, std::uint32_t epoch);
  void Erase(std::uint32_t slot);
  // The first pair of a collider, then NextOf; `side` tells which side the collider is in that pair.
  std::uint32_t FirstOf(const ColliderBody& body) const;
  std::uint32_t NextOf(std::uint32_t slot, const ColliderBody& body) const;
  int SideOf(std::uint32_t slot, const ColliderBody& body) const { return slots_[slot].sides[0].body == &body ? 0 : 1; }

 private:
  struct Entry {
    std::uint64_t key = 0;  // low order << 32 | high order; 0 marks an empty entry (orders start at 1)
    std::uint32_t slot = kNoPair;
    std::uint32_t epoch = 0;
    PairType type = PairType::None;
  };

  static std::uint64_t Pack(const PairKey& key);
  std::size_t Home(std::uint64_t packed) const;
  void Grow();
  void Place(const Entry& entry);
  void Link(std::uint32_t slot, int side);
  void Unlink(std::uint32_t slot, int side);

  std::vector<PairState> slots_;
  std::vector<std::uint64_t> seen_;  // by slot
  std::vector<std::uint32_t> free_;
  std::vector<Entry> index_;  // a power of two in size, at most half full
  std::size_t count_ = 0;
};

}  // namespace engine::detail
