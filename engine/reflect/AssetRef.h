#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/reflect/Asset.h"

namespace engine {

// A reference to a data asset by content path ("@stats/player" in JSON). Polymorphic: the target file's
// "$type" decides the class, so an AssetRef<Attack> may hold a ProjectileAttack; a target that is not a T is
// a ContentError when loading. Since one path is one object, two refs to one path compare equal.
// T may be an interface implemented by assets.
template <class T>
class AssetRef {
 public:
  using AssetType = T;

  AssetRef() = default;
  AssetRef(std::nullptr_t) {}
  // From an asset already at hand (loaded, or made in code); the path is taken from it.
  AssetRef(T* asset) { Reset(asset); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  AssetRef(const AssetRef<U>& other) : target_(other.Get()), path_(other.path()) {}

  T* Get() const { return target_.Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // The path it was loaded from ("stats/player"), or the asset's own path.
  const std::string& path() const { return path_; }

  void Reset(T* asset = nullptr) {
    target_.Reset(asset);
    path_.clear();
    if (asset == nullptr) return;
    if constexpr (std::is_base_of_v<Asset, T>) {
      path_ = static_cast<const Asset*>(asset)->assetPath();
    } else if constexpr (std::is_polymorphic_v<T>) {
      if (const auto* a = dynamic_cast<const Asset*>(asset)) path_ = a->assetPath();
    }
  }

  template <class U>
  bool operator==(const AssetRef<U>& other) const {
    return Get() == other.Get();
  }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  Ref<T> target_;
  std::string path_;
};

}  // namespace engine
