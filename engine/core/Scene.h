#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/detail/ObjectList.h"

namespace engine {

// A set of root objects loaded into a World together. The World owns its scenes; a scene owns its roots.
class Scene final : public Object {
 public:
  ~Scene() override;

  const std::string& name() const { return name_; }
  // The content path it was loaded from ("" for scenes made in code).
  const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }
  // Position in the build list, -1 when it is not in it.
  int buildIndex() const { return buildIndex_; }
  void SetBuildIndex(int index) { buildIndex_ = index; }
  bool isLoaded() const { return loaded_; }
  void SetLoaded(bool loaded) { loaded_ = loaded; }
  World& world() const { return *world_; }

  int rootCount() const { return static_cast<int>(roots_.size()); }
  // Roots in order, without the ones being destroyed.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;

  Scene(World& world, std::string name);

  World* world_;
  std::string name_;
  std::string path_;
  int buildIndex_ = -1;
  bool loaded_ = true;
  bool unloading_ = false;  // World::DestroyScene is tearing it down
  detail::ObjectList roots_;
};

}  // namespace engine
