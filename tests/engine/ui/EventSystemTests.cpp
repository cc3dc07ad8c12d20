/*
 * Checks how the EventSystem turns pointer input into calls on components: which widget a point
 * hits, which object up the hierarchy handles the event, and when a press becomes a click or a
 * drag. The tests build widgets around the centre of a 1080 x 1920 screen, (540, 960), and feed in
 * taps or separate down, move and up calls. Probe components write what they receive into one
 * trace, so comparing the trace checks the receivers and the order together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragEventRelay.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace engine::test {
namespace {

using Trace = std::vector<std::string>;

// Records every pointer event it receives as "<label>.<event>".
class PointerProbe : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  // Keeps a reference to the trace, which therefore has to outlive the calls made to the probe.
  PointerProbe(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  std::function<void(PointerEventData&)> onDown;

  void OnPointerDown(PointerEventData& e) override {
    Record("down");
    // Runs after the event is recorded, because the callback may destroy this very component;
    // nothing of the probe is used after it returns.
    if (onDown) onDown(e);
  }
  void OnPointerUp(PointerEventData&) override { Record("up"); }
  void OnPointerClick(PointerEventData&) override { Record("click"); }
  void OnBeginDrag(PointerEventData&) override { Record("beginDrag"); }
  // Records the horizontal movement since the previous pointer event, cut to a whole number.
  void OnDrag(PointerEventData& e) override { Record("drag " + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Record("endDrag"); }

 private:
  void Record(const std::string& what) { trace_.push_back(label_ + "." + what); }
  Trace& trace_;
  std::string label_;
};

// Only clicks.
class ClickProbe : public Component, public IPointerClickHandler {
 public:
  ClickProbe(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}
  std::function<void()> onClick;
  void OnPointerClick(PointerEventData&) override {
    trace_.push_back(label_ + ".click");
    if (onClick) onClick();
  }

 private:
  Trace& trace_;
  std::string label_;
};

class EventSystemTest : public UiTest {
 protected:
  Trace trace;
};

// The button spans x 440 to 640, so the first tap hits it and the one at 690 misses. Once it is
// not interactable, a tap on it must leave the count at 1.
TEST_F(EventSystemTest, TapOnAButtonRaisesItsClick) {
  RectTransform& rect = Widget("Play", Root(), {0, 0}, {200, 100});
  auto* button = rect.gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  events().Tap({540, 960});
  events().Tap({540 + 150, 960});  // beside it
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  events().Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

// Both widgets cover the tested point, and of two siblings the later one is on top.
TEST_F(EventSystemTest, TopmostWidgetIsHit) {
  RectTransform& back = Widget("Back", Root(), {0, 0}, {300, 300});
  RectTransform& front = Widget("Front", Root(), {50, 0}, {300, 300});
  EXPECT_EQ(events().Raycast({540, 960}).gameObject.Get(), &front.gameObject());

  // A canvas of higher sorting order is above, wherever it is in the scene.
  Canvas* top = MakeCanvas("Top", 5);
  RectTransform& popup = Widget("Popup", top->rectTransform(), {0, 0}, {100, 100});
  EXPECT_EQ(events().Raycast({540, 960}).gameObject.Get(), &popup.gameObject());

  // The list runs from the topmost hit to the lowest: popup, front, back.
  const std::vector<RaycastResult> all = events().RaycastAll({540, 960});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].gameObject.Get(), &front.gameObject());
  EXPECT_EQ(all[2].gameObject.Get(), &back.gameObject());
}

// Two widgets of the same size lie on top of each other, so whichever is hit tells whether the
// front one lets the pointer through.
TEST_F(EventSystemTest, WhatLetsPointersThrough) {
  RectTransform& back = Widget("Back", Root(), {0, 0}, {300, 300});
  RectTransform& front = Widget("Front", Root(), {0, 0}, {300, 300});
  auto* frontImage = front.gameObject().GetComponent<Image>();
  GameObject* hitOf = nullptr;
  auto hit = [&] {
    hitOf = events().Raycast({540, 960}).gameObject.Get();
    return hitOf;
  };

  // Each case pairs a change with its undo, since the cases share the same two widgets.
  const struct {
    const char* name;
    std::function<void()> change;
    std::function<void()> undo;
  } cases[] = {
      {"raycastTarget off", [&] { frontImage->SetRaycastTarget(false); }, [&] { frontImage->SetRaycastTarget(true); }},
      {"graphic disabled", [&] { frontImage->SetEnabled(false); }, [&] { frontImage->SetEnabled(true); }},
      {"object inactive", [&] { front.gameObject().SetActive(false); }, [&] { front.gameObject().SetActive(true); }},
      {"canvas group not blocking", [&] { front.gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
       [&] { world.DestroyImmediate(front.gameObject().GetComponent<CanvasGroup>()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Confirms that the previous undo worked; otherwise a leftover change could make this case
    // pass for the wrong reason. It is an ASSERT because the rest of the test means nothing
    // without it.
    ASSERT_EQ(hit(), &front.gameObject());
    c.change();
    EXPECT_EQ(hit(), &back.gameObject());
    c.undo();
  }
  // A group on a parent that ignores nothing blocks its whole subtree; one below that ignores its parents
  // takes its own decision.
  auto* group = Root().gameObject().AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(hit(), nullptr);
  auto* own = front.gameObject().AddComponent<CanvasGroup>();
  // The front widget's own group now decides instead of the one on the root, and it blocks by
  // default. The back widget is still let through.
  own->SetIgnoreParentGroups(true);
  EXPECT_EQ(hit(), &front.gameObject());
}

// The list covers y 860 to 1060. First lies fully inside, Hanging (y 660 to 760) fully outside and
// exactly over Under, and Straddling (y 810 to 910) crosses the lower edge.
TEST_F(EventSystemTest, AScrollViewsViewportClipsHitsToItsRectangle) {
  // A list of 300 x 200 at the centre whose second item hangs below it, over a button.
  RectTransform& under = Widget("Under", Root(), {0, -250}, {300, 100});
  RectTransform& list = Widget("List", Root(), {0, 0}, {300, 200});
  list.gameObject().AddComponent<ScrollRect>();
  RectTransform& first = Widget("First", list, {0, 50}, {300, 100});
  RectTransform& hanging = Widget("Hanging", list, {0, -250}, {300, 100});
  RectTransform& straddling = Widget("Straddling", list, {0, -100}, {300, 100});

  EXPECT_EQ(events().Raycast(CentreOf(first)).gameObject.Get(), &first.gameObject());
  // Outside the viewport an item is neither hit nor covers what lies beneath.
  EXPECT_EQ(events().Raycast(CentreOf(hanging)).gameObject.Get(), &under.gameObject());
  // 25 px above its centre is y 885, inside the list; 25 px below is 835, which is clipped, and no
  // other widget lies there.
  EXPECT_EQ(events().Raycast(CentreOf(straddling) + Vector2(0, 25)).gameObject.Get(), &straddling.gameObject());
  EXPECT_EQ(events().Raycast(CentreOf(straddling) - Vector2(0, 25)).gameObject.Get(), nullptr);
  // What shows of each, for whoever aims a press.
  Rect visible;
  ASSERT_TRUE(ScrollRect::VisibleScreenRect(straddling, visible));
  // Of the item's 100 px the part from y 860 to 910 shows, which makes the height 50.
  EXPECT_EQ(visible, Rect(390, 860, 300, 50));
  EXPECT_FALSE(ScrollRect::VisibleScreenRect(hanging, visible));
  // Under does not belong to the scroll view, so nothing is cut off it.
  ASSERT_TRUE(ScrollRect::VisibleScreenRect(under, visible));
  EXPECT_EQ(visible, under.screenRect());

  // A viewport of its own clips what lies inside it, not the scroll view's other children.
  RectTransform& viewport = Widget("Viewport", list, {0, 0}, {300, 100}, false);
  // From here on the clipping rectangle is y 910 to 1010 and applies to the children of the
  // viewport.
  list.gameObject().GetComponent<ScrollRect>()->SetViewport(&viewport);
  RectTransform& inside = Widget("Inside", viewport, {0, -100}, {300, 100});
  // Inside is centred at y 860, below its viewport, so it is clipped there and Straddling, a
  // direct child of the list, is hit instead. Hanging is no longer clipped either and now covers
  // Under.
  EXPECT_EQ(events().Raycast(CentreOf(inside)).gameObject.Get(), &straddling.gameObject());
  EXPECT_EQ(events().Raycast(CentreOf(hanging)).gameObject.Get(), &hanging.gameObject());
}

// Being interactable and blocking raycasts are separate settings of a group. The button is still
// what the pointer hits, so the press does not fall through to something behind it, but no click
// is raised.
TEST_F(EventSystemTest, NonInteractableGroupStillBlocksButDisablesTheButton) {
  RectTransform& panel = Widget("Panel", Root(), {0, 0}, {400, 400});
  RectTransform& rect = Widget("Button", panel, {0, 0}, {100, 100});
  auto* button = rect.gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  panel.gameObject().AddComponent<CanvasGroup>()->SetInteractable(false);

  EXPECT_EQ(events().Raycast({540, 960}).gameObject.Get(), &rect.gameObject());
  events().Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());
}

// The label is hit but handles nothing, so the events go to its parent. Both probes there receive
// an event, in the order they were added, before the next event is sent.
TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpTheHierarchy) {
  RectTransform& panel = Widget("Panel", Root(), {0, 0}, {400, 400});
  RectTransform& label = Widget("Label", panel, {0, 0}, {100, 100});  // a graphic with no handler
  panel.gameObject().AddComponent<PointerProbe>(trace, "a");
  panel.gameObject().AddComponent<PointerProbe>(trace, "b");
  (void)label;

  events().Tap({540, 960});

  EXPECT_EQ(trace, (Trace{"a.down", "b.down", "a.up", "b.up", "a.click", "b.click"}));
}

// The drag begins at x 560, 20 px from the press at 540. Its first delta is 15, counted from the
// last move at 545 and not from the press; the next is 580 - 560 = 20. As the widget handles both
// press and drag, it still gets its click, between up and endDrag.
TEST_F(EventSystemTest, DragStartsPastTheThresholdAndEndsOnRelease) {
  RectTransform& rect = Widget("Handle", Root(), {0, 0}, {400, 400});
  rect.gameObject().AddComponent<PointerProbe>(trace, "h");

  events().PointerDown({540, 960});
  events().PointerMove({545, 960});  // within 10 px: no drag yet
  events().PointerMove({560, 960});
  events().PointerMove({580, 960});
  events().PointerUp({580, 960});

  EXPECT_EQ(trace, (Trace{"h.down", "h.beginDrag", "h.drag 15", "h.drag 20", "h.up", "h.click", "h.endDrag"}));
}

// Compares two ways to release the pointer over a list item: after a drag the scroll view took
// over, and without any movement.
TEST_F(EventSystemTest, DraggingAListCancelsTheClickOfTheItemPressed) {
  RectTransform& viewport = Widget("Viewport", Root(), {0, 0}, {400, 400});
  RectTransform& content = Widget("Content", viewport, {0, 0}, {400, 1000}, false);
  auto* scroll = viewport.gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(&content);
  RectTransform& item = Widget("Item", content, {0, 0}, {200, 100});
  item.gameObject().AddComponent<PointerProbe>(trace, "item");  // handles down, up, click and drag itself
  RectTransform& other = Widget("Other", content, {0, 120}, {200, 100});
  other.gameObject().AddComponent<ClickProbe>(trace, "other");
  // Sits on the same object as the ScrollRect, so it receives the same drag and makes its start
  // and end visible in the trace.
  auto& relay = DragEventRelay::Of(viewport.gameObject());
  relay.onBeginDrag.Add([&](PointerEventData&) { trace.push_back("relay.beginDrag"); });
  relay.onEndDrag.Add([&](PointerEventData&) { trace.push_back("relay.endDrag"); });

  // The other item has only a click handler: the drag goes to the scroll view and cancels the press.
  const Vector2 start = CentreOf(other);
  events().PointerDown(start);
  // 40 px is past the 10 px threshold, so this one move starts the drag.
  events().PointerMove(start + Vector2(0, -40));
  EXPECT_TRUE(scroll->isDragging());
  events().PointerUp(start + Vector2(0, -40));
  // The missing "other.click" is the point here: the release happens while the scroll view owns
  // the drag.
  EXPECT_EQ(trace, (Trace{"relay.beginDrag", "relay.endDrag"}));
  EXPECT_FALSE(scroll->isDragging());

  // A short tap still clicks.
  trace.clear();
  events().Tap(CentreOf(other));
  // With no movement there is no drag, so the relay stays silent and the item gets its click.
  EXPECT_EQ(trace, (Trace{"other.click"}));
}

// An exception from one handler is caught and logged under the name of the object, and the second
// handler on that object still gets the click. This differs from BindableEvent, where a throwing
// listener stops the raise.
TEST_F(EventSystemTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  LogCapture capture;
  RectTransform& rect = Widget("Panel", Root(), {0, 0}, {100, 100});
  auto* failing = rect.gameObject().AddComponent<ClickProbe>(trace, "first");
  failing->onClick = [] { throw std::runtime_error("broken"); };
  rect.gameObject().AddComponent<ClickProbe>(trace, "second");

  events().Tap({540, 960});

  EXPECT_EQ(trace, (Trace{"first.click", "second.click"}));
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Panel: broken"));
}

TEST_F(EventSystemTest, HandlerThatDestroysThePressedWidgetDoesNotBreakTheRelease) {
  RectTransform& rect = Widget("Doomed", Root(), {0, 0}, {100, 100});
  auto* probe = rect.gameObject().AddComponent<PointerProbe>(trace, "d");
  // Destroys the widget in the middle of its own event. After PointerDown returns, rect and probe
  // refer to a destroyed object and must not be used.
  probe->onDown = [&](PointerEventData&) { world.DestroyImmediate(&rect.gameObject()); };

  events().PointerDown({540, 960});
  // A move of 60 px would start a drag and the release would send up and click, had the widget
  // survived. The trace must end at "d.down".
  events().PointerMove({600, 960});
  events().PointerUp({600, 960});

  EXPECT_EQ(trace, (Trace{"d.down"}));
  EXPECT_FALSE(events().IsPointerOverGameObject());
}

// Presses two widgets with pointers 0 and 1 and releases them in reverse order. The clicks follow
// the order of the releases, and each goes to the widget that its own pointer pressed. A pointer
// that was released can no longer be looked up.
TEST_F(EventSystemTest, PointersAreTrackedSeparately) {
  RectTransform& left = Widget("Left", Root(), {-300, 0}, {200, 200});
  RectTransform& right = Widget("Right", Root(), {300, 0}, {200, 200});
  left.gameObject().AddComponent<ClickProbe>(trace, "left");
  right.gameObject().AddComponent<ClickProbe>(trace, "right");

  events().PointerDown(CentreOf(left), 0);
  events().PointerDown(CentreOf(right), 1);
  EXPECT_NE(events().GetPointer(1), nullptr);
  events().PointerUp(CentreOf(right), 1);
  events().PointerUp(CentreOf(left), 0);

  EXPECT_EQ(trace, (Trace{"right.click", "left.click"}));
  EXPECT_EQ(events().GetPointer(0), nullptr);
}

}  // namespace
}  // namespace engine::test
