#pragma once

#include <array>
#include <cstddef>

#include "engine/render/MeshRenderer.h"
#include "window/TransformHistory.h"

namespace engine {
class World;
}  // namespace engine

namespace window {

// Draws the world as the main camera sees it: every active mesh renderer's primitive, lit by the first
// directional light (or a default sun), in its material's "_Color" with its "_Overlay_Color" blended over by
// "_Overlay_Amount", with the character poses of the animators above it. Needs a current OpenGL 3.3 context for its
// whole life.
class SceneDrawer {
 public:
  SceneDrawer();
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Clears to the camera's background (a dark grey without a camera) and draws into the bound framebuffer of
  // the given size; positions are `alpha` of the way from `history` to now.
  void Draw(engine::World& world, const TransformHistory& history, float alpha, int width, int height);

  // Mesh renderers drawn by the last Draw.
  int drawnRenderers() const { return drawn_; }

 private:
  struct Mesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    int vertices = 0;
  };
  static constexpr std::size_t kMeshCount = 7;

  unsigned program_ = 0;
  int uModel_ = -1;
  int uViewProjection_ = -1;
  int uNormal_ = -1;
  int uColor_ = -1;
  int uOverlayColor_ = -1;
  int uOverlayAmount_ = -1;
  int uLightDirection_ = -1;
  int uLightColor_ = -1;
  int uAmbient_ = -1;
  std::array<Mesh, kMeshCount> meshes_{};
  int drawn_ = 0;
};

}  // namespace window
