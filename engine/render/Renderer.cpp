/*
 * Serves a renderer's materials either as the shared content ones or as private copies, which are
 * made on first demand and kept until the slots are replaced.
 */
#include "engine/render/Renderer.h"

#include <utility>

namespace engine {

std::vector<const Material*> Renderer::sharedMaterials() const {
  std::vector<const Material*> out;
  out.reserve(sharedMaterials_.size());
  for (const auto& material : sharedMaterials_) out.push_back(material.Get());
  return out;
}

const Material* Renderer::sharedMaterial() const {
  return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front().Get();
}

void Renderer::SetSharedMaterials(std::vector<AssetRef<Material>> materials) {
  sharedMaterials_ = std::move(materials);
  // Destroys the private copies, so pointers from earlier materials() calls are invalid after
  // this. Clearing the flag makes the next call copy the new slots.
  instances_.clear();
  instanced_ = false;
}

void Renderer::SetSharedMaterial(AssetRef<Material> material) {
  std::vector<AssetRef<Material>> slots;
  slots.push_back(std::move(material));
  SetSharedMaterials(std::move(slots));
}

std::vector<Material*> Renderer::materials() {
  if (!instanced_) {
    instances_.clear();
    for (const auto& shared : sharedMaterials_) {
      // Empty slots get a nullptr entry so that copies and shared slots keep the same indexes.
      instances_.push_back(shared ? std::make_unique<Material>(*shared) : nullptr);
    }
    instanced_ = true;
  }
  std::vector<Material*> out;
  out.reserve(instances_.size());
  for (const auto& instance : instances_) out.push_back(instance.get());
  return out;
}

Material* Renderer::material() {
  // Asking for the first copy makes copies for all slots.
  const std::vector<Material*> all = materials();
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
