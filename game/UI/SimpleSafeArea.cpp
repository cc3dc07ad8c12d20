/*
 * On waking, turns the screen's safe area into anchor fractions for the rectangle on the same
 * object.
 */
#include "game/UI/SimpleSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace game {

void SimpleSafeArea::Awake() {
  rectTransform = GetComponent<engine::RectTransform>();
  const auto* screen = world().GetSubsystem<engine::Screen>();
  if (!rectTransform || screen == nullptr) return;
  Fit(*rectTransform, screen->safeArea(),
      engine::Vector2(static_cast<float>(screen->width()), static_cast<float>(screen->height())));
}

void SimpleSafeArea::Fit(engine::RectTransform& rect, const engine::Rect& safeArea, const engine::Vector2& screenSize) {
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
  // On a 1000 by 2000 screen, an area at (0, 100) sized 1000 by 1800 gives anchors (0, 0.05) and
  // (1, 0.95).
  const engine::Vector2 min = safeArea.position() / screenSize;
  const engine::Vector2 max = (safeArea.position() + safeArea.size()) / screenSize;
  rect.SetAnchors(min, max);
  // The anchors already lie on the area's corners, so a leftover offset would move the edges off
  // them.
  rect.SetOffsetMin(engine::Vector2(0.0f));
  rect.SetOffsetMax(engine::Vector2(0.0f));
}

}  // namespace game
