#include "engine/core/Object.h"

#include <unordered_map>

#include "engine/core/Assert.h"

namespace engine {
namespace {

// The strong reference behind each token asked for, by object. Dropping it expires every weak one. Never
// destroyed, so objects that outlive static destruction can still end their tokens.
std::unordered_map<const Object*, std::shared_ptr<const void>>& Tokens() {
  static auto* tokens = new std::unordered_map<const Object*, std::shared_ptr<const void>>();
  return *tokens;
}

}  // namespace

Object::~Object() { ExpireLifeToken(); }

std::weak_ptr<const void> Object::LifeToken() const {
  if (token_ == kExpired) return {};
  auto& tokens = Tokens();
  if (token_ == kNoToken) {
    auto [it, inserted] = tokens.try_emplace(this, std::make_shared<char>());
    REDOUBT_ASSERT(inserted, "an object's life token is made twice");
    token_ = kHasToken;
    return it->second;
  }
  return tokens.find(this)->second;
}

void Object::DropToken() const {
  token_ = kExpired;
  Tokens().erase(this);
}

}  // namespace engine
