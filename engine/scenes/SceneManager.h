#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSubsystem.h"
#include "engine/scenes/SceneOperation.h"

namespace engine {

class AssetDatabase;
class Scene;
class SceneAsset;
class SceneReference;
class World;

enum class LoadSceneMode {
  Single,    // the other scenes are unloaded when the new one is in
  Additive,  // added to the loaded scenes
};

// Loads scenes from content into its World and unloads them. Every operation finishes at the end of a
// frame later than the one it was requested in, in request order. A loaded scene is built held: its
// lifetime scopes are built and every component is injected from its scope before any of it wakes (see
// engine/di/LifetimeScope.h), then it wakes. The scene's path and build index (its place in the project
// settings' build list, or -1) are set on it. Unloading disposes the scene's scopes before it tears the
// scene down, so their entry points still find what they registered.
//
//   auto& scenes = world.Subsystem<SceneManager>();
//   scenes.SetAssetDatabase(database);              // for loads by path and by build index
//   SceneOperation op = scenes.LoadSceneAsync("@scenes/menu", LoadSceneMode::Additive);
class SceneManager final : public WorldSubsystem {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;

  void SetAssetDatabase(AssetDatabase& database) { database_ = &database; }
  AssetDatabase* database() const { return database_; }

  // A path that names no scene is a ContentError. A build index with no scene, or an empty reference, logs an
  // error and gives an operation that finishes as Failed.
  SceneOperation LoadSceneAsync(const SceneAsset& scene, LoadSceneMode mode = LoadSceneMode::Single);
  SceneOperation LoadSceneAsync(std::string_view path, LoadSceneMode mode = LoadSceneMode::Single);
  SceneOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Keeps the handle in the reference (replacing the one it held).
  SceneOperation LoadSceneAsync(SceneReference& reference, LoadSceneMode mode = LoadSceneMode::Single);

  // Unloading a scene that is not loaded (or no longer, when the operation runs) finishes as Failed.
  SceneOperation UnloadSceneAsync(Scene& scene);
  SceneOperation UnloadSceneAsync(int buildIndex);
  // The scene the reference's last load made; that load's handle is released when the unload finishes.
  SceneOperation UnloadSceneAsync(SceneReference& reference);

  Scene* activeScene() const;
  void SetActiveScene(Scene& scene);
  // Loaded scenes in load order.
  std::vector<Scene*> loadedScenes() const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* GetSceneByPath(std::string_view path) const;
  // Requested and not finished.
  int pendingCount() const { return static_cast<int>(pending_.size()); }

  void FrameEnd() override;

 private:
  struct Pending;

  SceneOperation Enqueue(std::unique_ptr<Pending> pending);
  // An operation that finishes as Failed with `failure` as its error.
  SceneOperation Refused(bool isLoad, std::string failure);
  void RunLoad(Pending& pending);
  void RunUnload(Pending& pending);
  int BuildIndexOf(const SceneAsset& scene) const;

  World& world_;
  AssetDatabase* database_ = nullptr;
  std::vector<std::unique_ptr<Pending>> pending_;
  std::vector<std::weak_ptr<detail::SceneOperationState>> loads_;  // to clear scene pointers on unload
};

}  // namespace engine
