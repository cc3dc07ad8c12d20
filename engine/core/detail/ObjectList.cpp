#include "engine/core/detail/ObjectList.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"

namespace engine::detail {

ObjectList::ObjectList() = default;
ObjectList::~ObjectList() = default;

void ObjectList::PushBack(Owned object) {
  REDOUBT_ASSERT(items_.size() < UINT32_MAX, "too many objects under one parent");
  object->siblingSlot_ = static_cast<std::uint32_t>(items_.size());
  items_.push_back(std::move(object));
}

ObjectList::Owned ObjectList::Take(GameObject& object) {
  const std::size_t slot = object.siblingSlot_;
  REDOUBT_ASSERT(slot < items_.size() && items_[slot].get() == &object, "object is not in its parent's list");
  Owned owned = std::move(items_[slot]);
  if (slot + 1 == items_.size()) {
    items_.pop_back();  // the common case of the newest object going first needs no hole
    while (!items_.empty() && !items_.back()) {
      items_.pop_back();
      --holes_;
    }
  } else {
    ++holes_;
  }
  return owned;
}

void ObjectList::Compact() {
  if (holes_ == 0) return;
  std::size_t out = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]) continue;
    items_[i]->siblingSlot_ = static_cast<std::uint32_t>(out);
    if (out != i) items_[out] = std::move(items_[i]);
    ++out;
  }
  items_.resize(out);
  holes_ = 0;
  ++version_;
}

std::size_t ObjectList::IndexOf(const GameObject& object) const {
  const std::size_t slot = object.siblingSlot_;
  if (holes_ == 0) return slot;
  std::size_t index = 0;
  for (std::size_t i = 0; i < slot; ++i) index += items_[i] ? 1 : 0;
  return index;
}

GameObject* ObjectList::At(std::size_t index) const {
  if (holes_ == 0) return index < items_.size() ? items_[index].get() : nullptr;
  for (const Owned& item : items_) {
    if (!item) continue;
    if (index == 0) return item.get();
    --index;
  }
  return nullptr;
}

void ObjectList::MoveTo(GameObject& object, std::size_t index) {
  Compact();
  const std::size_t from = object.siblingSlot_;
  const std::size_t to = std::min(index, items_.size() - 1);
  if (from == to) return;
  const auto at = [this](std::size_t i) { return items_.begin() + static_cast<std::ptrdiff_t>(i); };
  if (from < to) {
    std::rotate(at(from), at(from + 1), at(to + 1));
  } else {
    std::rotate(at(to), at(from), at(from + 1));
  }
  for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i) {
    items_[i]->siblingSlot_ = static_cast<std::uint32_t>(i);
  }
  ++version_;
}

GameObject* ObjectList::Last() const {
  for (std::size_t i = items_.size(); i > 0; --i) {
    if (items_[i - 1]) return items_[i - 1].get();
  }
  return nullptr;
}

}  // namespace engine::detail
