#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/FieldPath.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/TypeName.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

class ProjectSettings;
class World;

// Loads data assets from JSON files under a content root (default "assets"), one asset per file: "@stats/player"
// is <root>/stats/player.json, and its "$type" picks the registered class. Each path loads once, so one path
// is one object for as long as the database lives. A failed load (bad JSON, unknown "$type", unknown field,
// wrong type, dangling reference) throws ContentError and leaves nothing of that load behind.
//
// Content paths are relative and stay inside the content root: "@../x", "@/x" and "@a\b" are ContentErrors.
// A chain of references (an asset whose reference loads an asset whose reference loads ...) counts toward
// the same nesting limit as the JSON itself (kMaxJsonDepth), so no chain of content recurses past it.
//
// The database owns the TypeRegistry. Which types it knows and how its validation world is set up come from
// the composition root (engine::EngineContent(), game::GameContent()); a default setup knows no types.
class AssetDatabase {
 public:
  struct Setup {
    std::function<void(TypeRegistry&)> registerTypes;
    // Installs the subsystems of the private world that templates and scenes are built in.
    std::function<void(World&)> setUpWorld;
  };

  explicit AssetDatabase(std::filesystem::path contentRoot = "assets", Setup setup = {});
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  TypeRegistry& types() { return types_; }
  const TypeRegistry& types() const { return types_; }
  const std::filesystem::path& contentRoot() const { return root_; }

  // "@stats/player", "stats/player" or "stats/player.json".
  Asset& Load(std::string_view path);
  // ContentError when the asset is not a T.
  template <class T>
  T& Load(std::string_view path);
  template <class T>
  AssetRef<T> LoadRef(std::string_view path) {
    return AssetRef<T>(&Load<T>(path));
  }
  // A reference from content: a path with no file is a ContentError naming `fromFile` and `fieldPath`.
  Asset& LoadReference(std::string_view path, const std::string& fromFile, const std::string& fieldPath);
  // The same, read `nesting` levels into content (see IContentContext::nesting).
  Asset& LoadReference(std::string_view path, const std::string& fromFile, const FieldPath& fieldPath, int nesting);
  // The nesting of the load under way; 0 outside loads.
  int nesting() const { return nesting_; }
  // Only what is loaded already.
  Asset* Find(std::string_view path) const;
  // Loaded, or a file for it exists.
  bool Exists(std::string_view path) const;
  std::size_t loadedCount() const { return assets_.size(); }

  // Loads `json` as the asset at `path` without a file (tools, tests); the path must be free.
  Asset& LoadFromJson(std::string_view path, const Json& json);
  // Adopts an asset made in code under `path` (tests, tools); the path must be free.
  template <class T>
  T& Add(std::string_view path, std::unique_ptr<T> asset);

  // "@settings/project", or built-in defaults (layer "Default" only, no tags) when there is no such file.
  // Something else in its place (a directory, an unreadable file) is a ContentError, like a bad file.
  const ProjectSettings& settings();

  // The content JSON of a registered asset ("$type" first, then every field).
  Json Save(const Asset& asset) const;

  // "@a/b", "a/b.json" -> "a/b".
  static std::string NormalizePath(std::string_view path);
  // "a/b" -> "a/b.json", for messages.
  static std::string FileName(std::string_view normalizedPath);
  // Why a normalized path names no content file ("leaves the content root"), or "" when it can.
  static std::string PathProblem(std::string_view normalizedPath);

  // A private world that templates and scenes are built in once when they load, to report content errors.
  World& ValidationWorld();

 private:
  class LoadContext;

  Asset& LoadNormalized(const std::string& path, const Json* json);
  Asset& Adopt(const std::string& path, std::unique_ptr<Asset> asset);

  std::filesystem::path root_;
  TypeRegistry types_;
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
  std::vector<std::string> loading_;  // paths of the load under way, in start order
  int nesting_ = 0;                   // of the innermost load under way
  std::unique_ptr<ProjectSettings> defaultSettings_;
  std::unique_ptr<World> validationWorld_;
  std::function<void(World&)> setUpWorld_;
};

template <class T>
T& AssetDatabase::Load(std::string_view path) {
  Asset& asset = Load(path);
  T* typed = dynamic_cast<T*>(&asset);
  if (typed == nullptr) {
    const std::string actual = types_.NameOf(asset);
    const TypeInfo* wanted = types_.Find<T>();
    throw ContentError(FileName(NormalizePath(path)), "",
                       "is a " + (actual.empty() ? ShortTypeName(DemangledName(typeid(asset))) : actual) + ", not a " +
                           (wanted != nullptr ? wanted->name() : ShortTypeName(TypeName<T>())));
  }
  return *typed;
}

template <class T>
T& AssetDatabase::Add(std::string_view path, std::unique_ptr<T> asset) {
  static_assert(std::is_base_of_v<Asset, T>, "only assets can be added");
  return static_cast<T&>(Adopt(NormalizePath(path), std::move(asset)));
}

}  // namespace engine
