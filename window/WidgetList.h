#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class World;
}  // namespace engine

namespace window {

// One thing to draw over the world, in window pixels (origin top left, y down).
struct WidgetQuad {
  enum class Kind { Box, Text };
  Kind kind = Kind::Box;
  engine::Rect rect;  // x, y of the top-left corner
  engine::Color color;
  std::string text;         // Text: without rich-text tags
  float fontPixels = 0.0f;  // Text: line height
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  std::string path;  // the widget's object, for tests and logs
  // Drawn only inside this rectangle (a scroll view's own), when set.
  bool clipped = false;
  engine::Rect clip{};
};

// What the interface shows now, bottom first: world-space text labels, then every enabled root canvas
// (camera and world canvases below overlays, lower sorting order first, then the order they were enabled),
// each walked in hierarchy order through its active objects. What is inside a scroll view shows only within
// the scroll view's rectangle. An image is a box over its rectangle (a filled one
// over the filled part, left to right); a text is its string laid in its rectangle. Alpha includes the canvas
// groups above. Invisible ones (alpha 0, nothing to show) are left out. World canvases are seen through their
// event camera (texts sized by its distance); one not in front of it is left out.
std::vector<WidgetQuad> CollectWidgets(engine::World& world, int windowHeight);

// "<b>Redoubt</b>" -> "Redoubt": drops the tags a text may carry (b, i, color, size and their closings).
std::string StripRichText(std::string_view text);

}  // namespace window
