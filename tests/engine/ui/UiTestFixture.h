#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

// A world with one screen-overlay canvas on the default 1080 x 1920 screen.
class UiTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  Canvas* canvas = nullptr;

  void SetUp() override { canvas = MakeCanvas("Canvas"); }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    RectTransform& rect = RectTransform::Create(world, name);
    Canvas* made = rect.gameObject().AddComponent<Canvas>();
    made->SetSortingOrder(sortingOrder);
    return made;
  }

  // A centred widget of the given size at an anchored position, with an Image so pointers hit it.
  RectTransform& Widget(const std::string& name, RectTransform& parent, Vector2 anchored, Vector2 size,
                        bool image = true) {
    RectTransform& rect = RectTransform::Create(world, name, &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchored);
    if (image) rect.gameObject().AddComponent<Image>();
    return rect;
  }
  RectTransform& Root() { return canvas->rectTransform(); }
  EventSystem& events() { return world.Subsystem<EventSystem>(); }

  // Screen point of a widget's centre on the overlay canvas.
  static Vector2 CentreOf(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    const Vector3 c = (corners[0] + corners[2]) * 0.5f;
    return {c.x, c.y};
  }
};

inline void ExpectNear(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace engine::test
