/*
 * Queues scene loads and unloads and carries them out at frame ends. Each request becomes a
 * Pending whose state is shared with the returned SceneOperation. Enqueue stamps it with the
 * current frame, and FrameEnd runs requests from earlier frames in request order, marks them done
 * and calls their completion handlers. Requests refused up front take the same route. Loading by
 * path or build index needs an asset database first.
 */
#include "engine/scenes/SceneManager.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/TreeBuilder.h"
#include "engine/core/Assert.h"
#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/SceneInjector.h"
#include "engine/scenes/SceneReference.h"

namespace engine {

// One queued request. A load uses asset and mode, an unload uses target, and a non-empty failure
// makes either fail without using them.
struct SceneManager::Pending {
  std::shared_ptr<detail::SceneOperationState> state;
  std::int64_t requestFrame = 0;
  // Load
  Ref<const SceneAsset> asset;
  LoadSceneMode mode = LoadSceneMode::Single;
  // Unload
  Ref<Scene> target;
  std::string failure;  // known at request time
  // The load state to mark released after this unload has run, whether or not it succeeded.
  std::shared_ptr<detail::SceneOperationState> releaseWhenDone;
};

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
  // Handles may outlive the world; waiting on them must not reach its scheduler.
  for (auto& pending : pending_) pending->state->scheduler = nullptr;
  // Loads that have run are no longer in pending_, but handles may still hold their state, so they
  // are found through these weak pointers.
  for (auto& weak : loads_) {
    if (auto state = weak.lock()) state->scheduler = nullptr;
  }
}

SceneOperation SceneManager::Enqueue(std::unique_ptr<Pending> pending) {
  pending->state->scheduler = &world_.tasks();
  pending->requestFrame = world_.time().frameCount;
  // The handle must be made before the move below empties pending.
  SceneOperation handle(pending->state);
  pending_.push_back(std::move(pending));
  return handle;
}

// Queues a request that is bound to fail, so the caller gets a normal handle and can still attach
// a completion handler before the failure is reported at a later frame end.
SceneOperation SceneManager::Refused(bool isLoad, std::string failure) {
  auto pending = std::make_unique<Pending>();
  pending->state = std::make_shared<detail::SceneOperationState>();
  pending->state->isLoad = isLoad;
  pending->failure = std::move(failure);
  return Enqueue(std::move(pending));
}

SceneOperation SceneManager::LoadSceneAsync(const SceneAsset& scene, LoadSceneMode mode) {
  auto pending = std::make_unique<Pending>();
  pending->state = std::make_shared<detail::SceneOperationState>();
  pending->state->isLoad = true;
  pending->asset.Reset(&scene);
  pending->mode = mode;
  loads_.push_back(pending->state);
  return Enqueue(std::move(pending));
}

SceneOperation SceneManager::LoadSceneAsync(std::string_view path, LoadSceneMode mode) {
  REDOUBT_ASSERT(database_ != nullptr, "SceneManager: loading by path needs SetAssetDatabase");
  return LoadSceneAsync(database_->Load<SceneAsset>(path), mode);
}

SceneOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  REDOUBT_ASSERT(database_ != nullptr, "SceneManager: loading by build index needs SetAssetDatabase");
  const std::string path = database_->settings().GetBuildScenePath(buildIndex);
  REDOUBT_FAIL_IF_V(path.empty(), Refused(true, "no scene has build index " + std::to_string(buildIndex)),
                    "Loading a scene failed: no scene has build index {}", buildIndex);
  return LoadSceneAsync(database_->Load<SceneAsset>(path), mode);
}

SceneOperation SceneManager::LoadSceneAsync(SceneReference& reference, LoadSceneMode mode) {
  REDOUBT_FAIL_IF_V(!reference, Refused(true, "the scene reference is empty"),
                    "Loading a scene failed: the scene reference is empty");
  SceneOperation handle = LoadSceneAsync(*reference.Get(), mode);
  // Replaces the handle of any earlier load through this reference, so unloading by reference
  // reaches the latest load only.
  reference.handle_ = handle;
  return handle;
}

SceneOperation SceneManager::UnloadSceneAsync(Scene& scene) {
  auto pending = std::make_unique<Pending>();
  pending->state = std::make_shared<detail::SceneOperationState>();
  pending->state->isLoad = false;
  pending->target.Reset(&scene);
  return Enqueue(std::move(pending));
}

SceneOperation SceneManager::UnloadSceneAsync(int buildIndex) {
  // If several loaded scenes share the index, the first in the world's order is taken.
  if (Scene* scene = GetSceneByBuildIndex(buildIndex)) return UnloadSceneAsync(*scene);
  return Refused(false, "no loaded scene has build index " + std::to_string(buildIndex));
}

SceneOperation SceneManager::UnloadSceneAsync(SceneReference& reference) {
  const SceneOperation& load = reference.handle_;
  Scene* scene = load.isValid() ? load.scene() : nullptr;
  if (scene != nullptr) {
    SceneOperation handle = UnloadSceneAsync(*scene);
    // The call above has just appended its request, so back() is that unload; nothing may be
    // queued between the two lines.
    pending_.back()->releaseWhenDone = load.state_;
    return handle;
  }
  return Refused(false, "the reference to \"" + reference.path() + "\" holds no loaded scene");
}

Scene* SceneManager::activeScene() const { return world_.activeScene(); }

void SceneManager::SetActiveScene(Scene& scene) { world_.SetActiveScene(scene); }

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (Scene* scene : world_.scenes()) {
    // Leaves out a scene that RunLoad is still building.
    if (scene->isLoaded()) out.push_back(scene);
  }
  return out;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  // BuildIndexOf gives -1 to a scene without a database, so a negative index must not match one.
  if (buildIndex < 0) return nullptr;
  for (Scene* scene : loadedScenes()) {
    if (scene->buildIndex() == buildIndex) return scene;
  }
  return nullptr;
}

Scene* SceneManager::GetSceneByPath(std::string_view path) const {
  const std::string wanted = AssetDatabase::NormalizePath(path);
  for (Scene* scene : loadedScenes()) {
    if (scene->path() == wanted) return scene;
  }
  return nullptr;
}

int SceneManager::BuildIndexOf(const SceneAsset& scene) const {
  // The asset's own database takes precedence over the one set on this manager.
  AssetDatabase* database = scene.database() != nullptr ? scene.database() : database_;
  if (database == nullptr) return -1;
  return database->settings().GetBuildIndex(scene.assetPath());
}

void SceneManager::FrameEnd() {
  // Only what was requested before this frame; what the completions request waits for a later one.
  const std::int64_t frame = world_.time().frameCount;
  // Due requests are moved out before any runs, because handlers may add to pending_. A request
  // made in frame 10 runs at the end of frame 11.
  std::vector<std::unique_ptr<Pending>> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if ((*it)->requestFrame < frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& pending : due) {
    if (pending->state->isLoad) {
      RunLoad(*pending);
    } else {
      RunUnload(*pending);
    }
    // Set before the handlers run, so they see a finished operation, failed ones included.
    pending->state->done = true;
    if (pending->releaseWhenDone) pending->releaseWhenDone->released = true;
    SceneOperation handle(pending->state);
    try {
      pending->state->completed.Invoke(handle);
    } catch (const std::exception& e) {
      Log::Exception(e, "Scene operation completion handler");
    }
  }
  // States run in this call are still held by due, so their entries can go at a later frame end at
  // the earliest.
  loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](const auto& weak) { return weak.expired(); }),
               loads_.end());
}

void SceneManager::RunLoad(Pending& pending) {
  auto& state = *pending.state;
  if (!pending.failure.empty()) {
    state.status = SceneOperationStatus::Failed;
    state.error = pending.failure;
    return;
  }
  const SceneAsset* asset = pending.asset.Get();
  // Checked before the Single teardown below, so a missing asset leaves the current scenes
  // standing. A failure while building comes after it, when they are already destroyed.
  if (asset == nullptr || asset->database() == nullptr) {
    state.status = SceneOperationStatus::Failed;
    state.error = "the scene asset is gone or belongs to no AssetDatabase";
    Log::Error("Loading a scene failed: " + state.error);
    return;
  }
  if (pending.mode == LoadSceneMode::Single) {
    for (Scene* scene : world_.scenes()) {
      // Keeps what DisposeScopes returns alive until the scene has been destroyed.
      const auto containers = SceneInjector::DisposeScopes(*scene);
      world_.DestroyScene(*scene);
    }
  }
  Scene& scene = world_.CreateScene(asset->name());
  scene.SetPath(asset->assetPath());
  scene.SetBuildIndex(BuildIndexOf(*asset));
  // Hides the scene from loadedScenes() and the lookups built on it until its objects, fields and
  // injection are ready.
  scene.SetLoaded(false);
  TreeBuilder builder(world_, *asset->database());
  std::vector<GameObject*> roots;
  try {
    roots = builder.AddScene(*asset, scene);
    builder.ReadFields();
    SceneInjector::Prepare(scene);
  } catch (const std::exception& e) {
    // The half-built content is given up before its scene is destroyed; the operation then reports
    // the exception's text.
    builder.Abandon();
    world_.DestroyScene(scene);
    state.status = SceneOperationStatus::Failed;
    state.error = e.what();
    Log::Exception(e, "Loading scene " + asset->assetPath());
    return;
  }
  scene.SetLoaded(true);
  if (pending.mode == LoadSceneMode::Single) world_.SetActiveScene(scene);
  // Scene and status are filled in before the objects wake, so code run by their lifecycle finds
  // the scene loaded and, in Single mode, active. The operation's done flag is still false then.
  state.scene.Reset(&scene);
  state.status = SceneOperationStatus::Succeeded;
  // Now the scene wakes, root by root.
  std::vector<Ref<GameObject>> held(roots.begin(), roots.end());
  for (const auto& root : held) {
    // A root that wakes may destroy a later one; its Ref then gives null and it is skipped.
    if (GameObject* object = root.Get()) object->ReleaseLifecycle();
  }
}

void SceneManager::RunUnload(Pending& pending) {
  auto& state = *pending.state;
  Scene* scene = pending.target.Get();
  // With two unloads of one scene queued together, the first destroys it and the second ends up
  // here as failed.
  if (!pending.failure.empty() || scene == nullptr) {
    state.status = SceneOperationStatus::Failed;
    state.error = pending.failure.empty() ? "the scene is no longer loaded" : pending.failure;
    return;
  }
  // Held to the end of the function, so it outlives the scene as in RunLoad.
  const auto containers = SceneInjector::DisposeScopes(*scene);
  world_.DestroyScene(*scene);
  state.status = SceneOperationStatus::Succeeded;
}

}  // namespace engine
