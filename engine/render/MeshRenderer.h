/*
 * Extends Renderer with a choice of built-in mesh, and pairs each mesh value with its text name
 * for reflection.
 */
#pragma once

#include <span>

#include "engine/reflect/EnumName.h"
#include "engine/render/Renderer.h"

namespace engine {

// The built-in meshes a renderer can draw.
enum class PrimitiveType { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// The argument only picks the overload by its type. The table is static, so the returned span
// stays valid after the call.
inline std::span<const EnumName<PrimitiveType>> EnumNames(PrimitiveType) {
  static constexpr EnumName<PrimitiveType> names[] = {
      {PrimitiveType::None, "None"},       {PrimitiveType::Cube, "Cube"},         {PrimitiveType::Sphere, "Sphere"},
      {PrimitiveType::Capsule, "Capsule"}, {PrimitiveType::Cylinder, "Cylinder"}, {PrimitiveType::Plane, "Plane"},
      {PrimitiveType::Quad, "Quad"}};
  return names;
}

// A renderer of one primitive mesh.
class MeshRenderer final : public Renderer {
 public:
  MeshRenderer() = default;

  PrimitiveType mesh() const { return mesh_; }
  void SetMesh(PrimitiveType mesh) { mesh_ = mesh; }

  template <class V>
  void Reflect(V& v) {
    // Visits the base's material slots first; without this call they would be missing from
    // reflection.
    Renderer::Reflect(v);
    v("mesh", mesh_);
  }

 private:
  PrimitiveType mesh_ = PrimitiveType::Cube;
};

}  // namespace engine
