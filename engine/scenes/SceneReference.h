#pragma once

#include <string>

#include "engine/assets/SceneAsset.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/IContentContext.h"
#include "engine/reflect/JsonFwd.h"
#include "engine/scenes/SceneOperation.h"

namespace engine {

// A scene by content path ("@scenes/level1" in JSON) that also keeps the handle of its last load through
// SceneManager::LoadSceneAsync(reference, ...). The handle is run-time state: it is what lets
// UnloadSceneAsync(reference) find the scene, and it is not part of the content.
class SceneReference {
 public:
  SceneReference() = default;
  explicit SceneReference(AssetRef<SceneAsset> scene) : scene_(std::move(scene)) {}

  SceneAsset* Get() const { return scene_.Get(); }
  explicit operator bool() const { return static_cast<bool>(scene_); }
  const AssetRef<SceneAsset>& asset() const { return scene_; }
  const std::string& path() const { return scene_.path(); }

  // The last load's handle; invalid before the first load and after it is released.
  const SceneOperation& operationHandle() const { return handle_; }
  void ReleaseHandle() { handle_.Release(); }

  void ReadContent(IContentContext& context, const Json& value, const std::string& path);
  Json WriteContent(IContentWriteContext& context) const;

 private:
  friend class SceneManager;

  AssetRef<SceneAsset> scene_;
  SceneOperation handle_;
};

}  // namespace engine
