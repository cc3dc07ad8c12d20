#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/EnumName.h"
#include "engine/ui/ReflectedProperty.h"

namespace engine {

class Camera;
class RectTransform;
class World;

enum class RenderMode {
  ScreenSpaceOverlay,  // on top of everything; world units are screen pixels (at scale factor 1)
  ScreenSpaceCamera,   // a plane in front of worldCamera that fills its view
  WorldSpace,          // placed like any object; pointer rays come from worldCamera or the main camera
};
inline std::span<const EnumName<RenderMode>> EnumNames(RenderMode) {
  static constexpr EnumName<RenderMode> names[] = {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                   {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                                   {RenderMode::WorldSpace, "WorldSpace"}};
  return names;
}

// The root of a widget tree. A root canvas in a screen-space mode fits its RectTransform to the screen:
// size = screen size / scaleFactor, pivot at the centre, and (overlay) positioned so that world x/y are
// screen pixels with the origin at the lower left. Nested canvases are plain rectangles of their parent.
// Canvases are refitted and laid out once per frame (the agents-and-animators step) and on
// ForceUpdateCanvases.
class Canvas final : public Component {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a ScreenSpaceCamera canvas, or the event camera of a WorldSpace one.
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  // Higher is drawn above and hit first (overlays always above camera and world canvases).
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  float scaleFactor() const { return scaleFactor_; }
  // Values at or below zero are refused and keep the old factor.
  void SetScaleFactor(float factor);
  // Distance of a ScreenSpaceCamera canvas in front of its camera.
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);

  bool isRootCanvas() const;
  // The outermost canvas above (or this one).
  Canvas& rootCanvas();
  RectTransform& rectTransform();
  // The camera that turns screen points into rays for this canvas' widgets: nullptr for overlays (and for a
  // camera canvas without a camera, which then behaves as an overlay); for world canvases worldCamera, else
  // the main camera.
  Camera* eventCamera() const;
  // The world's screen size in pixels.
  Vector2 screenSize() const;

  // Refits a root canvas to the screen and lays out its layout groups now.
  void Refresh();
  // Refits and lays out every enabled canvas of the world now.
  static void ForceUpdateCanvases(World& world);

  template <class V>
  void Reflect(V& v) {
    v("renderMode", renderMode_);
    v("worldCamera", worldCamera_);
    v("sortingOrder", sortingOrder_);
    ReflectedProperty<float> scale([this] { return scaleFactor_; }, [this](const float& f) { SetScaleFactor(f); });
    v("scaleFactor", scale);
    v("planeDistance", planeDistance_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit();
  void FitToScreen(const Vector2& screen);
  void FitToCamera(Camera& camera, const Vector2& screen);
  void LayOut();

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  int sortingOrder_ = 0;
  float scaleFactor_ = 1.0f;
  float planeDistance_ = 100.0f;
  // Whether a canvas sits above this one, as of the world's structure version it was looked up at (0: never;
  // adding the canvas already moved the version): every frame asks, and the answer changes only with the
  // hierarchy.
  mutable std::uint64_t rootCheckedAt_ = 0;
  mutable bool isRoot_ = false;
};

}  // namespace engine
