#include "engine/core/detail/NameTable.h"

#include <utility>

#include "engine/core/Assert.h"

namespace engine::detail {

NameTable::NameTable() {
  // Index 0 is the empty name, never dropped, so an object can bear it before it is named.
  Entry& empty = At(Add());
  empty.bearers = 1;
  byText_.emplace(std::string_view(empty.text), 0u);
}

std::uint32_t NameTable::Acquire(std::string name) {
  if (auto found = byText_.find(name); found != byText_.end()) {
    ++At(found->second).bearers;
    return found->second;
  }
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = Add();
  }
  Entry& entry = At(index);
  entry.text = std::move(name);
  entry.bearers = 1;
  byText_.emplace(std::string_view(entry.text), index);
  return index;
}

void NameTable::Release(std::uint32_t index) {
  Entry& entry = At(index);
  REDOUBT_ASSERT(entry.bearers > 0, "a name is released more often than it was acquired");
  if (--entry.bearers != 0 || index == 0) return;
  byText_.erase(std::string_view(entry.text));
  std::string().swap(entry.text);
  free_.push_back(index);
}

std::uint32_t NameTable::Add() {
  REDOUBT_ASSERT(count_ < kMaxNames, "too many distinct object names");
  if (count_ % kChunk == 0) chunks_.push_back(std::make_unique<Entry[]>(kChunk));
  return count_++;
}

}  // namespace engine::detail
