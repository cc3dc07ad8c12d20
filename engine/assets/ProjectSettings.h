#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LayerCollisionMatrix.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/Asset.h"

namespace engine {

// Project-wide settings ("$type": "ProjectSettings", at "@settings/project"): named layers, tags, the layer
// collision matrix, the build list of scenes and the gravity vector. Plain data with lookups; the physics
// world is wired to it by whoever owns both:
//   settings.ApplyCollisionMatrix([&](int a, int b, bool collides) { physics.SetLayerCollision(a, b, collides); });
//
//   { "$type": "ProjectSettings",
//     "layers": ["Default", "Environment", "Enemy", "Dead", "Player", "UI"],
//     "tags": ["Player", "Enemy", "Floor", "MainCamera"],
//     "ignoredLayerCollisions": [["Dead", "Enemy"], ["Dead", "Player"]],
//     "buildScenes": ["@scenes/bootstrap", "@scenes/persistent", "@scenes/menu"],
//     "gravity": [0, -9.81, 0] }
class ProjectSettings final : public Asset {
 public:
  static constexpr int kLayerCount = LayerCollisionMatrix::kLayerCount;
  // Every object has a tag; this one needs no declaration.
  static constexpr std::string_view kUntagged = "Untagged";

  // Index = layer number; "" marks an unused layer. At most 32; "Default" is layer 0 by convention.
  std::vector<std::string> layers{"Default"};
  std::vector<std::string> tags;
  // Pairs of layer names that do not collide; every other pair does.
  std::vector<std::vector<std::string>> ignoredLayerCollisions;
  // Scene paths; the order is the build index.
  std::vector<std::string> buildScenes;
  Vector3 gravity{0.0f, -9.81f, 0.0f};

  // -1 for an unknown name.
  int NameToLayer(std::string_view name) const;
  // "" for an unnamed or out-of-range layer.
  std::string_view LayerToName(int layer) const;
  // Bit mask of the named layers; unknown names add nothing.
  std::uint32_t GetMask(std::initializer_list<std::string_view> layerNames) const;
  std::uint32_t GetMask(const std::vector<std::string>& layerNames) const;
  bool IsTagDefined(std::string_view tag) const;

  // Takes over every setting of `other` (a world keeps its own copy; see WorldSettings).
  void CopyFrom(const ProjectSettings& other);

  const LayerCollisionMatrix& collisionMatrix() const { return matrix_; }
  // Calls setPair(a, b, collides) for every unordered layer pair a <= b.
  void ApplyCollisionMatrix(const std::function<void(int a, int b, bool collides)>& setPair) const {
    matrix_.Apply(setPair);
  }

  // -1 when the scene is not in the build list. Paths may be given with or without '@'.
  int GetBuildIndex(std::string_view scenePath) const;
  // "" outside the list.
  std::string GetBuildScenePath(int buildIndex) const;
  int buildSceneCount() const { return static_cast<int>(buildScenes.size()); }

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("layers", layers);
    v("tags", tags);
    v("ignoredLayerCollisions", ignoredLayerCollisions);
    v("buildScenes", buildScenes);
    v("gravity", gravity);
  }

 protected:
  // Checks the names and builds the matrix.
  void OnAfterLoad() override;

 private:
  LayerCollisionMatrix matrix_;
};

}  // namespace engine
