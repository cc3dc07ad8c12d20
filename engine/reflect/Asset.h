#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class AssetDatabase;

// Base of data assets: shared, read-only content loaded from one JSON file ("$type" picks the class).
// An Asset is an engine Object, so Ref<T> and AssetRef<T> read as empty once its AssetDatabase is gone;
// assets live exactly as long as the database that loaded them.
//
// A data asset lists its editor fields like any reflected class (see engine/reflect/TypeRegistry.h):
//
//   class PlayerStats : public engine::Asset {
//    public:
//     float health = 100.0f;
//     template <class V> void Reflect(V& v) { v("health", health); }
//   };
//
// and registers once: `registry.RegisterAsset<PlayerStats>("PlayerStats");`.
class Asset : public Object {
 public:
  ~Asset() override = default;

  // Content path without extension or '@', e.g. "stats/player"; "" for assets made in code.
  const std::string& assetPath() const { return assetPath_; }
  // The file's stem ("player"), or whatever code set.
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The database that loaded this asset; nullptr for assets made in code.
  AssetDatabase* database() const { return database_; }

  // Base fields: none. Subclasses call their direct base's Reflect first.
  template <class V>
  void Reflect(V&) {}

 protected:
  Asset() = default;

  // Called by the AssetDatabase once the fields are read, to check them or derive run-time tables. A
  // ContentError thrown here fails the load like a bad field.
  virtual void OnAfterLoad() {}

 private:
  friend class AssetDatabase;

  std::string assetPath_;
  std::string name_;
  AssetDatabase* database_ = nullptr;
};

}  // namespace engine
