#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Object.h"
#include "engine/reflect/Asset.h"

namespace game {

// Identifier data asset: the string by which wallets, prices, catalogues and saved records key their entries.
// Equality is identity: two distinct assets are different identifiers even with the same value.
class Id : public engine::Asset {
 public:
  std::string value;

  // False for null; otherwise whether it is this very asset.
  bool Equals(const Id* other) const;
  // As above, and false when the dynamic types differ (a ResourceId never equals a TutorialId).
  bool Equals(const engine::Object* other) const;
  // The asset's identity combined with the hash of value; not stable between runs.
  std::size_t GetHashCode() const;
  const std::string& ToString() const { return value; }

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("value", value);
  }
};

}  // namespace game
