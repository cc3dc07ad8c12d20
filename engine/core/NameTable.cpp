/*
 * Stores each distinct name once and counts its bearers, so equal names share an index. Each
 * Acquire is paired with one Release. The map's keys view the entries' own text, which must stay
 * put while its key exists.
 */
#include "engine/core/NameTable.h"

#include <utility>

#include "engine/core/Assert.h"

namespace engine {

NameTable::NameTable() {
  // Index 0 is the empty name, never dropped, so an object can bear it before it is named.
  entries_.emplace_back();
  entries_.front().bearers = 1;
  byText_.emplace(std::string_view(entries_.front().text), 0u);
}

std::uint32_t NameTable::Acquire(std::string name) {
  if (auto found = byText_.find(name); found != byText_.end()) {
    ++entries_[found->second].bearers;
    return found->second;
  }
  std::uint32_t index;
  // The last freed index is reused first: after index 1 loses its only bearer, the next new name
  // gets 1.
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    REDOUBT_ASSERT(entries_.size() < kMaxNames, "too many distinct object names");
    index = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  }
  Entry& entry = entries_[index];
  entry.text = std::move(name);
  entry.bearers = 1;
  byText_.emplace(std::string_view(entry.text), index);
  return index;
}

void NameTable::Release(std::uint32_t index) {
  Entry& entry = entries_[index];
  REDOUBT_ASSERT(entry.bearers > 0, "a name is released more often than it was acquired");
  if (--entry.bearers != 0 || index == 0) return;
  // The key must go before the swap empties the text it views.
  byText_.erase(std::string_view(entry.text));
  std::string().swap(entry.text);
  free_.push_back(index);
}

}  // namespace engine
