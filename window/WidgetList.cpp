/*
 * Flattens the interface into one back-to-front list of boxes and texts in window pixels.
 * CollectWidgets puts the world labels first, then orders the root canvases and walks the object
 * tree of each; Walk hands the scale factor and clip rectangle down, and AddGraphics turns one
 * object's images and texts into quads. Engine screen coordinates count y from the bottom, so
 * positions are flipped by the window height on the way in. The quads hold copies, so the list
 * does not point back into the world.
 */
#include "window/WidgetList.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace window {

namespace {

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

// Flips y and moves the reference from the bottom edge to the top edge: in a window 720 high, a
// rectangle at y 100 with height 50 gets y 570.
engine::Rect ToWindow(const engine::Rect& screen, int windowHeight) {
  return {screen.x, static_cast<float>(windowHeight) - screen.y - screen.height, screen.width, screen.height};
}

// While on is false the rectangle means nothing and drawing is not limited.
struct Clip {
  bool on = false;
  engine::Rect rect;
};

// Rectangles that do not meet give a size of 0, not a negative one: spans 0..10 and 20..30 give x
// 20 and width 0, so nothing inside shows.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void AddGraphics(const engine::GameObject& object, float scaleFactor, int windowHeight, const Clip& clip,
                 std::vector<WidgetQuad>& out) {
  // Marks where this object's quads begin, so the loop at the end sets the clip on these and
  // leaves earlier ones alone.
  const std::size_t first = out.size();
  for (const engine::Image* image : object.GetComponents<engine::Image>()) {
    if (!image->isActiveAndEnabled()) continue;
    engine::Color color = image->color();
    color.a = image->EffectiveAlpha();
    if (color.a <= 0.0f) continue;
    engine::Rect rect = ToWindow(image->rectTransform().screenRect(), windowHeight);
    // The left edge stays put: width 200 at fill 0.25 becomes 50. A fill of 0 is dropped by the
    // next check.
    if (image->type() == engine::ImageType::Filled) rect.width *= image->fillAmount();
    if (rect.width <= 0.0f || rect.height <= 0.0f) continue;
    out.push_back({WidgetQuad::Kind::Box, rect, color, {}, 0.0f, engine::TextAnchor::MiddleCenter, PathOf(object)});
  }
  // Texts follow the images, so a text lies over an image on the same object.
  for (const engine::Text* text : object.GetComponents<engine::Text>()) {
    if (!text->isActiveAndEnabled() || text->text().empty()) continue;
    engine::Color color = text->color();
    color.a = text->EffectiveAlpha();
    if (color.a <= 0.0f) continue;
    out.push_back({WidgetQuad::Kind::Text, ToWindow(text->rectTransform().screenRect(), windowHeight), color,
                   text->richText() ? StripRichText(text->text()) : text->text(), text->fontSize() * scaleFactor,
                   text->alignment(), PathOf(object)});
  }
  for (std::size_t i = first; i < out.size(); ++i) {
    out[i].clipped = clip.on;
    out[i].clip = clip.rect;
  }
}

// Goes depth first with the parent before its children, so children are drawn over it. An inactive
// object ends the walk for its whole subtree.
void Walk(const engine::GameObject& object, float scaleFactor, int windowHeight, const Clip& clip,
          std::vector<WidgetQuad>& out) {
  if (!object.activeInHierarchy()) return;
  // The object's own graphics take the clip from above; a scroll view's rectangle limits only its
  // children.
  AddGraphics(object, scaleFactor, windowHeight, clip, out);
  Clip inner = clip;
  const auto* scroll = object.GetComponent<engine::ScrollRect>();
  const auto* rect = object.GetComponent<engine::RectTransform>();
  if (scroll != nullptr && scroll->isActiveAndEnabled() && rect != nullptr) {
    const engine::Rect own = ToWindow(rect->screenRect(), windowHeight);
    // A scroll view inside another shows only where the two overlap.
    inner = {true, clip.on ? Intersect(clip.rect, own) : own};
  }
  const engine::Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i)->gameObject(), scaleFactor, windowHeight, inner, out);
}

void AddLabels(engine::World& world, int windowHeight, std::vector<WidgetQuad>& out) {
  const engine::Camera* camera = engine::Camera::Main(world);
  if (camera == nullptr) return;
  const float tanHalf = std::tan(camera->fieldOfView() * 0.5f * engine::Mathf::Deg2Rad);
  for (const engine::TextLabel* label : world.FindObjectsByType<engine::TextLabel>()) {
    if (!label->isActiveAndEnabled() || label->text().empty()) continue;
    const engine::Vector3 screen = camera->WorldToScreenPoint(label->transform().position());
    // Leaves out labels behind the camera or too near; screen.z is a divisor below.
    if (screen.z <= camera->nearClipPlane()) continue;
    // At distance z the view is 2 * z * tanHalf world units high. With a field of view of 90
    // degrees (tanHalf 1), z 5 and 1000 pixels, a font size of 0.5 gives 0.5 / 10 * 1000 = 50
    // pixels.
    const float pixels = label->fontSize() / (2.0f * screen.z * tanHalf) * static_cast<float>(camera->pixelHeight());
    // A rough width of one line height per character, with tags counted in; the rectangle is
    // centred on the label's point.
    const float width = pixels * static_cast<float>(label->text().size());
    const engine::Rect rect(screen.x - width * 0.5f, static_cast<float>(windowHeight) - screen.y - pixels * 0.5f, width,
                            pixels);
    out.push_back({WidgetQuad::Kind::Text, rect, label->color(), StripRichText(label->text()), pixels,
                   engine::TextAnchor::MiddleCenter, PathOf(label->gameObject())});
  }
}

// Window pixels per canvas unit of a world canvas, as its camera sees it now; false when there is no camera or
// the canvas is not in front of it (its rectangle would come out mirrored).
bool WorldCanvasScale(engine::Canvas& canvas, float& scale) {
  const engine::Camera* camera = canvas.eventCamera();
  if (camera == nullptr) return false;
  if (camera->WorldToScreenPoint(canvas.transform().position()).z <= camera->nearClipPlane()) return false;
  engine::RectTransform& rect = canvas.rectTransform();
  const float height = rect.rect().height;
  // A canvas 400 units high that covers 200 pixels gives 0.5. Height 0 gives 0 instead of a
  // division by zero.
  scale = height > 0.0f ? rect.screenRect().height / height : 0.0f;
  return true;
}

}  // namespace

std::string StripRichText(std::string_view text) {
  static constexpr std::array<std::string_view, 4> kTags = {"b", "i", "color", "size"};
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        const std::size_t end = tag.find_first_of("= ");
        const std::string_view name = tag.substr(0, end);
        // A '<' that does not open a known tag is kept and the scan moves on by one character, so
        // a real tag after it is still found: "1 < 2 <b>ok</b>" becomes "1 < 2 ok". Attributes are
        // cut off before the comparison, so "color=red" counts as "color".
        if (std::find(kTags.begin(), kTags.end(), name) != kTags.end()) {
          i = close + 1;
          continue;
        }
      }
    }
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

std::vector<WidgetQuad> CollectWidgets(engine::World& world, int windowHeight) {
  std::vector<WidgetQuad> out;
  AddLabels(world, windowHeight, out);
  std::vector<engine::Canvas*> roots;
  for (engine::Canvas* canvas : world.Subsystem<engine::EventSystem>().canvases()) {
    // Nested canvases are skipped here because the walk from their root reaches them.
    if (canvas->isRootCanvas() && canvas->isActiveAndEnabled()) roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    const bool aOverlay = a->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    const bool bOverlay = b->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    // True only when b is the overlay, which puts a camera canvas of order 5 before an overlay of
    // order 0. The sort is stable, so equal canvases keep their order.
    if (aOverlay != bOverlay) return bOverlay;
    return a->sortingOrder() < b->sortingOrder();
  });
  for (engine::Canvas* canvas : roots) {
    float scale = canvas->scaleFactor();
    // For a world canvas, scale is replaced by the measured one; when that fails the whole canvas
    // is left out.
    if (canvas->renderMode() == engine::RenderMode::WorldSpace && !WorldCanvasScale(*canvas, scale)) continue;
    Walk(canvas->gameObject(), scale, windowHeight, {}, out);
  }
  return out;
}

}  // namespace window
