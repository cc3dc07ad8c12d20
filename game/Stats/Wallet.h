#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "game/Generic/InsertionOrderedMap.h"
#include "game/Generic/SerializableGuid.h"

namespace game {

// The game's counted store: whole amounts per item key, with an optional limit on the sum of all amounts and
// on the amount of any one item (-1: no limit; 0 and every other value is a limit). Entries keep the order
// their keys were first added, which the save file and the workers' deposits follow. Saved records may hold
// the same wallet as its owner, so wallets live in std::shared_ptr.
template <class T>
class Wallet {
 public:
  using ItemMap = InsertionOrderedMap<T, int>;

  // Raised after an amount was written, with the new amount.
  engine::Event<const T&, int> onItemChanged;
  // Raised before an addition is written, with the amount being added.
  engine::Event<const T&, int> onItemAdded;
  // Raised before a removal is written (or, in Empty, before the clear), with the amount removed.
  engine::Event<const T&, int> onItemRemoved;

  explicit Wallet(int singleItemLimit = -1, int totalItemLimit = -1)
      : singleItemLimit(singleItemLimit), totalItemLimit(totalItemLimit) {}
  Wallet(const Wallet&) = delete;
  Wallet& operator=(const Wallet&) = delete;
  virtual ~Wallet() = default;

  const SerializableGuid& Id() const { return id; }
  void SetId(const SerializableGuid& value) { id = value; }
  int TotalItemLimit() const { return totalItemLimit; }
  void SetTotalItemLimit(int value) { totalItemLimit = value; }
  int SingleItemLimit() const { return singleItemLimit; }
  void SetSingleItemLimit(int value) { singleItemLimit = value; }
  bool HasTotalItemLimit() const { return totalItemLimit != -1; }
  bool HasSingleItemLimit() const { return singleItemLimit != -1; }

  // Adds what the limits leave room for (total limit first, then the single-item limit). A negative amount
  // is never added, and a wallet already above a limit has no room: then nothing changes and nothing is
  // raised. Without limits an amount of 0 is still written and raised.
  void AddItem(const T& itemId, int amount) {
    if (amount < 0) return;
    if (HasTotalItemLimit()) amount = std::min(amount, Room(totalItemLimit, GetTotalItemAmount()));
    if (HasSingleItemLimit()) amount = std::min(amount, Room(singleItemLimit, GetItemAmount(itemId)));
    if ((HasTotalItemLimit() || HasSingleItemLimit()) && amount == 0) return;
    const T key = itemId;  // the caller's key may live in a map a handler changes
    onItemAdded.Invoke(key, amount);
    const int written = Saturate(static_cast<std::int64_t>(items.GetOr(key, 0)) + amount);
    items.Set(key, written);
    onItemChanged.Invoke(key, written);
  }

  // Every entry of `other` through AddItem (so under this wallet's limits; what does not fit is dropped),
  // then optionally empties `other`. Adding a wallet to itself changes nothing.
  void AddItems(Wallet& other, bool clearAfterAdding = false) {
    if (&other == this) return;
    const ItemMap incoming = other.items;
    for (const auto& [key, amount] : incoming) AddItem(key, amount);
    if (clearAfterAdding) other.Empty();
  }

  // Raises the amount asked for and then the remainder, which is negative when more was asked than held;
  // an entry at 0 or below is deleted. An absent key raises nothing.
  void RemoveItem(const T& itemId, int amount) {
    const int* held = items.Find(itemId);
    if (held == nullptr) return;
    const T key = itemId;
    const int remaining = Saturate(static_cast<std::int64_t>(*held) - amount);
    onItemRemoved.Invoke(key, amount);
    if (remaining <= 0) {
      items.Erase(key);
    } else {
      items.Set(key, remaining);
    }
    onItemChanged.Invoke(key, remaining);
  }

  // Raises onItemRemoved for every entry in order, then clears; onItemChanged is not raised.
  void Empty() {
    const ItemMap removed = items;
    for (const auto& [key, amount] : removed) onItemRemoved.Invoke(key, amount);
    items.Clear();
  }

  // True when every amount is 0 or less.
  bool IsEmpty() const {
    return std::all_of(items.begin(), items.end(), [](const auto& entry) { return entry.second <= 0; });
  }
  // A copy: later changes of either side do not reach the other.
  ItemMap GetItems() const { return items; }
  int GetItemAmount(const T& itemId) const { return items.GetOr(itemId, 0); }
  // Sum of every amount (entries at 0 or below included), saturated to the int range.
  int GetTotalItemAmount() const {
    std::int64_t total = 0;
    for (const auto& entry : items) total += entry.second;
    return Saturate(total);
  }
  bool HasItemSlotsAvailable() const { return !HasTotalItemLimit() || GetTotalItemAmount() < totalItemLimit; }

  // Takes over the other wallet's Id and limits, then moves its entries in (AddItems with clearing).
  // Copying a wallet into itself changes nothing.
  void CopyStateFrom(Wallet& other) {
    if (&other == this) return;
    id = other.id;
    totalItemLimit = other.totalItemLimit;
    singleItemLimit = other.singleItemLimit;
    AddItems(other, true);
  }

  // Reading a saved wallet: sets everything as it stands, without clamping or callbacks. Saved data comes
  // from outside, so it is validated first: amounts must be 0 or more and limits -1 or more; otherwise
  // std::invalid_argument is thrown and nothing changes.
  void RestoreSavedState(const SerializableGuid& savedId, int savedTotalItemLimit, int savedSingleItemLimit,
                         ItemMap savedItems) {
    if (savedTotalItemLimit < -1) {
      throw std::invalid_argument(
          Message({"Wallet: saved TotalItemLimit ", std::to_string(savedTotalItemLimit), " is below -1"}));
    }
    if (savedSingleItemLimit < -1) {
      throw std::invalid_argument(
          Message({"Wallet: saved SingleItemLimit ", std::to_string(savedSingleItemLimit), " is below -1"}));
    }
    for (const auto& [key, amount] : savedItems) {
      if (amount < 0) {
        if constexpr (std::is_convertible_v<T, std::string>) {
          throw std::invalid_argument(
              Message({"Wallet: saved amount ", std::to_string(amount), " of \"", std::string(key), "\" is negative"}));
        } else {
          throw std::invalid_argument(Message({"Wallet: saved amount ", std::to_string(amount), " is negative"}));
        }
      }
    }
    id = savedId;
    totalItemLimit = savedTotalItemLimit;
    singleItemLimit = savedSingleItemLimit;
    items = std::move(savedItems);
  }

 private:
  // Joined by appending: GCC 12 misreads literal + temporary string concatenations at -O3 (-Wrestrict).
  static std::string Message(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out += part;
    return out;
  }
  static int Room(int limit, int held) {
    return static_cast<int>(std::max<std::int64_t>(0, static_cast<std::int64_t>(limit) - held));
  }
  static int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
  }

  SerializableGuid id = SerializableGuid::Empty;
  int singleItemLimit;
  int totalItemLimit;
  ItemMap items;
};

}  // namespace game
