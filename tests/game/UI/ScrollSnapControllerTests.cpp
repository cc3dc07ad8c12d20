/*
 * Drives a ScrollSnapController over a vertical list with simulated pointer events and checks
 * which item gets the focus and where the list comes to rest. Build assembles the list inactive, a
 * test then adjusts the controller, and Activate lets it start, so settings made in between count
 * for the initial focus. Pointer events are followed by world steps, in which drags are tracked
 * and snaps glide. Results are read from the counters on the items, the controller's events and
 * the scroll position, where 1 is the top and 0 the bottom.
 */
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/UI/ScrollSnapController.h"

namespace game {
namespace {

// Counts the calls instead of keeping a focused flag, so a test can tell a repeated focus from one
// that merely lasts.
class CountingItem : public engine::Component, public ISnappable {
 public:
  int focused = 0;
  int unfocused = 0;
  void OnFocused() override { ++focused; }
  void OnUnfocused() override { ++unfocused; }
  template <class V>
  void Reflect(V&) {}
};

// A 600-high viewport in the middle of the screen over `count` items 300 high, the first centred 300 below the
// content's top (so every item can be centred).
class ScrollSnapTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  engine::ScrollRect* scroll = nullptr;
  ScrollSnapController* snap = nullptr;
  std::vector<CountingItem*> items;

  // For five items the content is 5 * 300 + 300 = 1800 high and the item centres lie 300, 600,
  // 900, 1200 and 1500 below its top. The last is thus 300 above the bottom, half a view, and can
  // be centred too. A padding of 0 takes that room away.
  void Build(int count, float itemHeight = 300.0f, float padding = 300.0f) {
    engine::RectTransform& canvas = engine::RectTransform::Create(world, "Canvas");
    canvas.gameObject().AddComponent<engine::Canvas>();
    engine::RectTransform& view = engine::RectTransform::Create(world, "List", &canvas);
    view.SetSizeDelta({900, 600});
    view.gameObject().AddComponent<engine::Image>();
    // Inactive from here on, so the scroll view and the controller are added and wired before they
    // start.
    view.gameObject().SetActive(false);
    scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);
    scroll->SetMovementType(engine::MovementType::Clamped);
    engine::RectTransform& content = engine::RectTransform::Create(world, "Content", &view);
    // Anchored and pivoted at the top edge, the content shows its first item at position 0 and
    // grows downwards with the item count.
    content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content.SetPivot({0.5f, 1.0f});
    content.SetSizeDelta({900, itemHeight * static_cast<float>(count) + padding});
    content.SetAnchoredPosition({0, 0});
    scroll->SetContent(&content);
    for (int i = 0; i < count; ++i) {
      engine::RectTransform& item = engine::RectTransform::Create(world, "Item " + std::to_string(i), &content);
      item.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
      item.SetSizeDelta({900, itemHeight});
      item.SetAnchoredPosition({0, -padding / 2 - itemHeight / 2 - itemHeight * static_cast<float>(i)});
      items.push_back(item.gameObject().AddComponent<CountingItem>());
    }
    snap = view.gameObject().AddComponent<ScrollSnapController>();
    snap->scrollRect = scroll;
  }
  void Activate() { scroll->gameObject().SetActive(true); }
  engine::EventSystem& events() { return world.Subsystem<engine::EventSystem>(); }
};

struct StartCase {
  const char* name;
  int count;
  int startAtIndex;
  bool startAtBottom;
  int expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class InitialFocusTest : public ScrollSnapTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(InitialFocusTest, FocusesAndCentresTheChosenItem) {
  const StartCase& c = GetParam();
  Build(c.count);
  snap->startAtIndex = c.startAtIndex;
  snap->startAtBottom = c.startAtBottom;
  Activate();
  world.Step(0.02f);
  EXPECT_EQ(snap->GetCurrentFocusedIndex(), c.expected);
  // Exactly one call: the initial focus must not be repeated when the list is centred on the item.
  EXPECT_EQ(items[static_cast<std::size_t>(c.expected)]->focused, 1);
  EXPECT_EQ(snap->FindClosestItemIndex(), c.expected);
}

// From the bottom the index counts back from the last item: 5 - 1 - 2 = 2 and 4 - 1 - 2 = 1. An
// index past the end is held at the last item, 7 becoming 4. With -1 the list starts at the end it
// counts from, item 0 at the top or item 4 at the bottom.
INSTANTIATE_TEST_SUITE_P(Starts, InitialFocusTest,
                         ::testing::Values(StartCase{"FromBottomOfFive", 5, 2, true, 2},
                                           StartCase{"FromBottomOfFour", 4, 2, true, 1},
                                           StartCase{"PastTheEnd", 5, 7, false, 4},
                                           StartCase{"NoneFromTop", 5, -1, false, 0},
                                           StartCase{"NoneFromBottom", 5, -1, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollSnapTest, DraggingRefocusesEveryFrameAndTheReleaseGlidesToTheClosestItem) {
  Build(5);
  Activate();
  world.Step(0.02f);
  std::vector<int> completed;
  snap->OnSnapComplete.Add([&](int index, engine::GameObject*) { completed.push_back(index); });
  int starts = 0;
  snap->OnStartDragging.Add([&] { ++starts; });

  // Drag the list up by 1.4 items: item 1 comes closest to the centre, but not exactly centred.
  events().PointerDown({540, 960});
  // A short first move starts the drag, and the next one makes the long pull.
  events().PointerMove({540, 980});
  world.Step(0.02f);
  events().PointerMove({540, 960 + 420});
  world.Step(0.02f);
  // Taken after the pull has been processed, so the coming step, in which the pointer rests,
  // accounts for exactly one more focus call.
  const int focusedBefore = items[1]->focused;
  world.Step(0.02f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(items[1]->focused, focusedBefore + 1);  // refocused though the closest did not change
  EXPECT_GE(items[1]->unfocused, 1);
  events().PointerUp({540, 960 + 420});
  // 20 frames give the glide 0.4 s to finish.
  world.StepFrames(20, 0.02f);
  EXPECT_EQ(completed, std::vector<int>{1});
  EXPECT_EQ(snap->GetCurrentFocusedIndex(), 1);
  EXPECT_FALSE(snap->isSnapping);
  // Centred exactly: 1 - (600 - 300) / (1800 - 600).
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
}

TEST_F(ScrollSnapTest, AContentNoTallerThanItsViewNeverScrollsButStillReportsTheSnap) {
  // One item of 300 without padding makes a content of 300 in a view of 600, which leaves no
  // distance to scroll.
  Build(1, 300.0f, 0.0f);
  Activate();
  world.Step(0.02f);
  std::vector<int> completed;
  snap->OnSnapComplete.Add([&](int index, engine::GameObject*) { completed.push_back(index); });
  events().PointerDown({540, 960});
  events().PointerMove({540, 1000});
  world.Step(0.02f);
  events().PointerUp({540, 1000});
  world.StepFrames(3, 0.02f);
  // The snap has no way to go, yet its completion must still be announced, and just once, for
  // listeners waiting on it.
  EXPECT_EQ(completed, std::vector<int>{0});
}

TEST_F(ScrollSnapTest, SnapToItemIndexStoppingASnapClearsItsFlag) {
  Build(5);
  Activate();
  world.Step(0.02f);
  events().PointerDown({540, 960});
  events().PointerMove({540, 1100});
  world.Step(0.02f);
  events().PointerUp({540, 1100});
  // The release sets the flag at once, before a frame runs, so the next call interrupts a snap
  // that is really under way.
  ASSERT_TRUE(snap->isSnapping);
  snap->SnapToItemIndex(3);
  EXPECT_FALSE(snap->isSnapping);
  world.StepFrames(20, 0.02f);
  // Item 3 lies 1200 below the content's top and is centred after scrolling 900 of the 1200
  // available: 1 - 900 / 1200 = 0.25.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
  // Drags track the focus again.
  events().PointerDown({540, 960});
  events().PointerMove({540, 1000});
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_TRUE(snap->isDragging);
  // The closest item is looked up anew instead of being assumed, and its count must rise by one
  // per frame. A snapping flag left set would show up here as a focus that no longer follows the
  // drag.
  const int before = items[static_cast<std::size_t>(snap->FindClosestItemIndex())]->focused;
  world.Step(0.02f);
  EXPECT_EQ(items[static_cast<std::size_t>(snap->FindClosestItemIndex())]->focused, before + 1);
}

TEST_F(ScrollSnapTest, OfTwoItemsEquallyFarFromTheCentreTheEarlierIsClosest) {
  // Two items make a content of 900 with 300 to scroll. At 0.5 the view's centre is 150 + 300 =
  // 450 below the top, 150 from both item centres at 300 and 600, so the lower index has to win
  // the tie.
  Build(2, 300.0f, 300.0f);
  Activate();
  world.Step(0.02f);
  // Halfway: the view's centre sits between the two items.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(snap->FindClosestItemIndex(), 0);
}

}  // namespace
}  // namespace game
