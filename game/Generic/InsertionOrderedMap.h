#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

// Map that enumerates its entries in the order their keys were first inserted (a key erased and added again
// goes to the end). Lookup is linear: it holds a handful of entries (resource kinds, item kinds).
template <class K, class V>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }
  std::size_t Count() const { return entries.size(); }
  bool IsEmpty() const { return entries.empty(); }

  const V* Find(const K& key) const {
    auto it = Locate(key);
    return it == entries.end() ? nullptr : &it->second;
  }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  // Value of the key, or `fallback` when absent.
  V GetOr(const K& key, V fallback) const {
    const V* value = Find(key);
    return value ? *value : fallback;
  }
  // Writes the value of an existing key in place, or appends a new entry.
  void Set(const K& key, V value) {
    auto it = Locate(key);
    if (it != entries.end()) {
      entries[static_cast<std::size_t>(it - entries.begin())].second = std::move(value);
    } else {
      entries.emplace_back(key, std::move(value));
    }
  }
  bool Erase(const K& key) {
    auto it = Locate(key);
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
  }
  void Clear() { entries.clear(); }

  friend bool operator==(const InsertionOrderedMap&, const InsertionOrderedMap&) = default;

 private:
  const_iterator Locate(const K& key) const {
    return std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == key; });
  }

  std::vector<Entry> entries;
};

}  // namespace game
