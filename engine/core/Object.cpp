#include "engine/core/Object.h"

namespace engine {
namespace {

using Cell = std::shared_ptr<const void>;

Cell* AsCell(std::uintptr_t token) { return reinterpret_cast<Cell*>(token); }

}  // namespace

Object::~Object() { ExpireLifeToken(); }

std::weak_ptr<const void> Object::LifeToken() const {
  if (token_ == kExpired) return {};
  if (token_ == 0) {
    auto cell = std::make_shared<Cell>();
    *cell = cell;  // the cell keeps its own block alive until the object ends it
    token_ = reinterpret_cast<std::uintptr_t>(cell.get());
  }
  return *AsCell(token_);
}

void Object::ExpireLifeToken() const {
  const std::uintptr_t token = token_;
  token_ = kExpired;
  // Dropping the last strong reference expires every weak one; the block goes when the last of those does.
  if (token != 0 && token != kExpired) AsCell(token)->reset();
}

}  // namespace engine
