#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/Material.h"

namespace engine {

// Draws its object with one material per slot. The slots hold shared materials (content); materials() swaps
// them, once, for private copies owned by this renderer, so changes made through it touch this renderer only.
// The copies are destroyed with the renderer.
class Renderer : public Component {
 public:
  int materialCount() const { return static_cast<int>(sharedMaterials_.size()); }

  // The content materials; an empty slot is nullptr.
  std::vector<const Material*> sharedMaterials() const;
  const Material* sharedMaterial() const;
  // Replaces the slots and drops any private copies.
  void SetSharedMaterials(std::vector<AssetRef<Material>> materials);
  void SetSharedMaterial(AssetRef<Material> material);

  // This renderer's own copies, one per slot, made on the first call from the shared materials (an empty
  // slot stays nullptr). Later calls return the same copies.
  std::vector<Material*> materials();
  // The first slot's copy; nullptr without slots.
  Material* material();
  bool hasInstancedMaterials() const { return instanced_; }

  template <class V>
  void Reflect(V& v) {
    v("materials", sharedMaterials_);
  }

 protected:
  Renderer() = default;

 private:
  std::vector<AssetRef<Material>> sharedMaterials_;
  std::vector<std::unique_ptr<Material>> instances_;
  bool instanced_ = false;
};

}  // namespace engine
