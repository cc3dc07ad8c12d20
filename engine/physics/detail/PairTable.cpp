/*
 * Looks up touching pairs by hashing their packed key into an index whose entries name a slot in
 * slots_. Each live slot is also linked into two lists, one for each of its colliders. Insert and
 * Erase change the index, the slots and the lists together, while See and SeeUnchanged only stamp
 * a pair that is already there.
 */
#include "engine/physics/detail/PairTable.h"

#include "engine/core/Assert.h"
#include "engine/physics/detail/ColliderBody.h"

namespace engine::detail {

std::uint64_t PairTable::Pack(const PairKey& key) {
  REDOUBT_ASSERT(key.low < (1ull << 32) && key.high < (1ull << 32), "collider registration orders fit 32 bits");
  // Orders 1 and 2 give 0x100000002. The halves cannot overlap while both orders fit 32 bits.
  return key.low << 32 | key.high;
}

std::size_t PairTable::Home(std::uint64_t packed) const {
  // The mask works as a modulo because the size is a power of two; with 64 entries it keeps six
  // bits. The index must not be empty.
  return static_cast<std::size_t>((packed * 0x9E3779B97F4A7C15ull) >> 32) & (index_.size() - 1);
}

bool PairTable::See(const PairKey& key, PairType type, std::uint64_t step, std::uint32_t epoch) {
  if (index_.empty()) return false;
  const std::uint64_t packed = Pack(key);
  // Ends even for an unknown key, since an index at most half full has an empty entry to stop at.
  for (std::size_t i = Home(packed);; i = (i + 1) & (index_.size() - 1)) {
    Entry& entry = index_[i];
    if (entry.key == 0) return false;
    if (entry.key == packed) {
      // A pair whose type changed is left unstamped, with its old step and epoch.
      if (entry.type != type) return false;
      entry.epoch = epoch;
      seen_[entry.slot] = step;
      return true;
    }
  }
}

bool PairTable::SeeUnchanged(const PairKey& key, std::uint64_t step, std::uint32_t epoch) {
  if (index_.empty()) return false;
  const std::uint64_t packed = Pack(key);
  for (std::size_t i = Home(packed);; i = (i + 1) & (index_.size() - 1)) {
    const Entry& entry = index_[i];
    if (entry.key == 0) return false;
    if (entry.key == packed) {
      // The type was found under another epoch and may no longer hold, so the pair has to be
      // classified again.
      if (entry.epoch != epoch) return false;
      seen_[entry.slot] = step;
      return true;
    }
  }
}

std::uint32_t PairTable::Find(const PairKey& key) const {
  if (index_.empty()) return kNoPair;
  const std::uint64_t packed = Pack(key);
  for (std::size_t i = Home(packed);; i = (i + 1) & (index_.size() - 1)) {
    const Entry& entry = index_[i];
    if (entry.key == 0) return kNoPair;
    if (entry.key == packed) return entry.slot;
  }
}

void PairTable::Grow() {
  std::vector<Entry> old = std::move(index_);
  // A new size changes the mask and with it the home positions, so entries are placed anew instead
  // of copied across.
  index_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
  for (const Entry& entry : old) {
    if (entry.key != 0) Place(entry);
  }
}

// Does not look for duplicates: the key must be absent and an entry free.
void PairTable::Place(const Entry& entry) {
  std::size_t i = Home(entry.key);
  while (index_[i].key != 0) i = (i + 1) & (index_.size() - 1);
  index_[i] = entry;
}

std::uint32_t PairTable::Insert(const PairKey& key, ColliderBody& a, ColliderBody& b, PairType type,
                                std::uint32_t epoch) {
  std::uint32_t slot = kNoPair;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    // May move the storage, so a PairState reference taken before an Insert must not be used after
    // it. Slot numbers stay good.
    slots_.emplace_back();
    seen_.push_back(0);
  }
  PairState& pair = slots_[slot];
  pair.key = key;
  pair.type = type;
  pair.sides[0].body = &a;
  pair.sides[1].body = &b;
  pair.alive = true;
  pair.announced = false;
  // A reused slot still carries the step of its former pair.
  seen_[slot] = 0;
  Link(slot, 0);
  Link(slot, 1);
  // Grows before placing, to stay at most half full: with 64 entries the 32nd pair fits, and the
  // 33rd doubles the index to 128.
  if ((count_ + 1) * 2 > index_.size()) Grow();
  Place({Pack(key), slot, epoch, type});
  ++count_;
  return slot;
}

void PairTable::Erase(std::uint32_t slot) {
  PairState& pair = slots_[slot];
  if (!pair.alive) return;
  // Unlinking needs the pair's bodies and links, so it comes before the state is reset below.
  Unlink(slot, 0);
  Unlink(slot, 1);
  // Linear probing: take the entry out and shift later ones of the same run back, so no probe is cut short.
  const std::size_t mask = index_.size() - 1;
  std::size_t hole = Home(Pack(pair.key));
  while (index_[hole].slot != slot) hole = (hole + 1) & mask;
  for (std::size_t next = (hole + 1) & mask; index_[next].key != 0; next = (next + 1) & mask) {
    // With the hole at 10 and next at 12, an entry with home 9 moves back (3 >= 2), while one with
    // home 11 stays (1 < 2), as a probe from 11 would miss it at 10.
    const std::size_t home = Home(index_[next].key);
    // The entry at `next` may fill the hole when its home is not in the stretch (hole, next].
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      index_[hole] = index_[next];
      hole = next;
    }
  }
  index_[hole] = Entry{};
  --count_;
  // Clears alive, which makes a second Erase of the slot do nothing, and lets go of the references
  // held in the sides.
  pair = PairState{};
  free_.push_back(slot);
}

std::uint32_t PairTable::FirstOf(const ColliderBody& body) const { return body.firstPair; }

// Erase resets the links, so a walk that erases pairs must read the next slot first.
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
    // A collider can be side 0 in one pair and side 1 in another, so the side is looked up for
    // each neighbour.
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
    // Without a predecessor the pair was the head of the collider's list.
    body.firstPair = next;
  }
  if (next != kNoPair) slots_[next].prev[static_cast<std::size_t>(SideOf(next, body))] = prev;
}

}  // namespace engine::detail
