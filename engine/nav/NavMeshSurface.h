#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

// A scene's navigation settings: bakes the world's NavMesh from the scene's static colliders when the scene
// starts (in Start, once every object of a freshly loaded scene is enabled), or on BuildNavMesh.
class NavMeshSurface final : public Component {
 public:
  NavMeshBuildSettings& settings() { return settings_; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  bool bakeOnStart() const { return bakeOnStart_; }
  void SetBakeOnStart(bool value) { bakeOnStart_ = value; }

  bool BuildNavMesh();

  template <class V>
  void Reflect(V& v) {
    v("settings", settings_);
    v("bakeOnStart", bakeOnStart_);
  }

 protected:
  void Start() override;

 private:
  NavMeshBuildSettings settings_;
  bool bakeOnStart_ = true;
};

}  // namespace engine
