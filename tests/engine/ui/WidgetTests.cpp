/*
 * Drives the slider, scroll view, vertical layout and canvas group through their setters and
 * through pointer events on the fixture's 1080 x 1920 overlay canvas. The slider tests compare a
 * recorded list of notifications, so they catch a surplus call as well as a missing one. The
 * scroll tests read the content's anchored position after drags and stepped frames. The layout
 * tests need a canvas update or a world step between adding children and reading their positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace engine::test {
namespace {

// The slider is 400 wide and centred on a 1080 wide screen, so its track runs from 540 - 200 = 340
// to 540 + 200 = 740. The pointer test depends on these numbers.
class SliderTest : public UiTest {
 protected:
  Slider* slider = nullptr;
  std::vector<float> notified;

  void SetUp() override {
    // This has to run first: Root() dereferences the canvas, which is null until the base class
    // has made it.
    UiTest::SetUp();
    RectTransform& rect = Widget("Slider", Root(), {0, 0}, {400, 40});
    slider = rect.gameObject().AddComponent<Slider>();
    // Values are appended in call order, so a test can check the whole history and not only the
    // last value.
    slider->onValueChanged.AddListener([this](float v) { notified.push_back(v); });
  }
};

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyRealChanges) {
  const struct {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float expected;
    bool notifies;
  } cases[] = {
      {"inside the range", 0, 1, false, 0.25f, 0.25f, true},
      {"above the range", 0, 1, false, 3.0f, 1.0f, true},
      {"below the range", 0, 1, false, -2.0f, 0.0f, false},  // already 0
      {"whole numbers round", 0, 10, true, 3.6f, 4.0f, true},
      {"not a number is ignored", 0, 1, false, std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    slider->SetValueWithoutNotify(0.0f);
    slider->SetWholeNumbers(c.whole);
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    // The range setters may notify too when they move the value, so the record is emptied right
    // before the call under test.
    notified.clear();
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_EQ(notified, c.notifies ? std::vector<float>{c.expected} : std::vector<float>{});
    slider->SetValue(c.set);  // the same again changes nothing
    // The comparison is made on the clamped and rounded value: a second 3.6 becomes 4 again, which
    // the slider already holds, so the count stays at 1.
    EXPECT_EQ(notified.size(), c.notifies ? 1u : 0u);
  }
}

TEST_F(SliderTest, SetWithoutNotifyMovesTheFillSilently) {
  RectTransform& fill = Widget("Fill", *slider->gameObject().GetComponent<RectTransform>(), {0, 0}, {0, 0});
  slider->SetFillRect(&fill);

  slider->SetValueWithoutNotify(0.3f);

  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
  EXPECT_TRUE(notified.empty());
  EXPECT_FLOAT_EQ(fill.anchorMax().x, 0.3f);
  // The fill has a size delta of 0, so its anchors alone size it: 0.3 of the 400 wide slider is
  // 120.
  EXPECT_NEAR(fill.rect().width, 120.0f, 1e-3f);
  // Then the player moves it: that notifies.
  slider->SetValue(0.6f);
  EXPECT_EQ(notified, std::vector<float>{0.6f});
}

TEST_F(SliderTest, NarrowingTheRangeReclampsAndNotifies) {
  slider->SetValue(0.8f);
  // Setting 0.8 was itself notified; dropping that entry leaves only what the narrower range
  // causes.
  notified.clear();
  slider->SetMaxValue(0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(notified, std::vector<float>{0.5f});
}

TEST_F(SliderTest, PointerSetsTheValueAlongTheTrack) {
  // The track spans x 340..740 on screen.
  events().PointerDown({640, 960});
  // (640 - 340) / 400 = 0.75.
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // x 100 lies left of the track, but the press began on the slider, so the drag goes on and the
  // value stops at the minimum.
  events().PointerMove({100, 960});
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  events().PointerUp({100, 960});
  // Two entries only: releasing at the point of the last move adds no notification.
  EXPECT_EQ(notified, (std::vector<float>{0.75f, 0.0f}));

  slider->SetDirection(SliderDirection::RightToLeft);
  events().Tap({640, 960});
  // The same point measured from the right end: 1 - 0.75 = 0.25.
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

// A 1000 tall content in a 400 tall viewport leaves 600 to scroll. The viewport is centred, so it
// covers y 760 to 1160 on screen, and the presses in these tests fall inside it.
class ScrollRectTest : public UiTest {
 protected:
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    viewport = &Widget("Viewport", Root(), {0, 0}, {400, 400});
    // The content gets no Image, so a press lands on the viewport, the object that carries the
    // ScrollRect.
    content = &Widget("Content", *viewport, {0, 0}, {0, 1000}, false);
    // Anchored to the viewport's top, stretched across it: anchored y 0 shows the top.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // Under the stretched x anchors a width of 0 means as wide as the viewport, while the height
    // is absolute because both y anchors are 1.
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll = viewport->gameObject().AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
  }

  void Frame() { world.Step(1.0f / 60.0f); }
};

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentsOffset) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  // Position 1 is the top and 0 the bottom, so the offset is (1 - position) * (1000 - 400): 600
  // for 0 and 300 for 0.5.
  EXPECT_NEAR(content->anchoredPosition().y, 600.0f, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, ContentNoTallerThanItsViewportNeverScrolls) {
  // 300 is less than the viewport's 400, which leaves no range to scroll, so asking for the bottom
  // must not move the content.
  content->SetSizeDelta({0, 300});
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-4f);

  events().PointerDown({540, 960});
  events().PointerMove({540, 1060});
  events().PointerUp({540, 1060});
  world.StepFrames(60, 1.0f / 60.0f);
  // The drag of 100 may shift the content for a while; what counts is that it is back at 0 a
  // second later.
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesThenStops) {
  scroll->SetMovementType(MovementType::Clamped);
  Frame();
  events().PointerDown({540, 900});
  for (int i = 1; i <= 5; ++i) {
    events().PointerMove({540, 900 + 20.0f * static_cast<float>(i)});
    Frame();
  }
  // The drag starts where the pointer passed the threshold, at 920.
  EXPECT_NEAR(content->anchoredPosition().y, 80.0f, 1e-3f);
  events().PointerUp({540, 1000});
  EXPECT_GT(scroll->velocity().y, 0.0f);

  Frame();
  EXPECT_GT(content->anchoredPosition().y, 80.0f);
  world.StepFrames(600, 1.0f / 60.0f);
  // This compares exactly, so the glide must end in a true zero and not in an ever smaller speed.
  EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
  EXPECT_GE(scroll->verticalNormalizedPosition(), 0.0f);
  EXPECT_LE(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, ElasticContentPulledPastTheEdgeSpringsBack) {
  // At the top already: pulling the content down drags it less than the pointer moves.
  events().PointerDown({540, 1000});
  events().PointerMove({540, 990});
  // This move covers 200, so an undamped drag would leave the content at -200; the checks want it
  // strictly between that and 0.
  events().PointerMove({540, 790});
  EXPECT_LT(content->anchoredPosition().y, 0.0f);
  EXPECT_GT(content->anchoredPosition().y, -200.0f);
  // The position is not clamped when read: past the top edge it exceeds 1.
  EXPECT_GT(scroll->verticalNormalizedPosition(), 1.0f);
  events().PointerUp({540, 790});

  world.StepFrames(120, 1.0f / 60.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
  EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
}

TEST_F(UiTest, VerticalLayoutStacksActiveChildrenFromTheTop) {
  RectTransform& list = Widget("List", Root(), {0, 0}, {400, 100}, false);
  list.SetPivot({0.5f, 1.0f});
  auto* layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom, as the expected numbers below show.
  layout->SetPadding({10, 10, 20, 30});
  layout->SetSpacing(10);
  layout->SetFitContentHeight(true);
  RectTransform& a = Widget("A", list, {0, 0}, {50, 100});
  RectTransform& hidden = Widget("Hidden", list, {0, 0}, {50, 500});
  // It sits between A and B and is 500 tall; being inactive, it must add neither its height nor a
  // gap.
  hidden.gameObject().SetActive(false);
  RectTransform& b = Widget("B", list, {0, 0}, {50, 50});
  RectTransform& c = Widget("C", list, {0, 0}, {50, 100});

  Canvas::ForceUpdateCanvases(world);

  EXPECT_FLOAT_EQ(list.rect().height, 20 + 100 + 10 + 50 + 10 + 100 + 30);
  // Children are stretched between the side paddings, 10 to 390, so their centre is at x 200.
  // Going down: A is at 20 + 50 = 70, B at 20 + 100 + 10 + 25 = 155, C at 20 + 100 + 10 + 50 + 10
  // + 50 = 240.
  ExpectNear(a.anchoredPosition(), {200, -70});
  ExpectNear(b.anchoredPosition(), {200, -155});
  ExpectNear(c.anchoredPosition(), {200, -240});
  EXPECT_FLOAT_EQ(c.rect().width, 380);

  // A child added during play is placed by the next frame.
  RectTransform& d = Widget("D", list, {0, 0}, {50, 40});
  world.Step(0.1f);
  ExpectNear(d.anchoredPosition(), {200, -(20 + 100 + 10 + 50 + 10 + 100 + 10 + 20.0f)});
}

// A canvas lays out the enabled groups below it, however they got there: one moved in from elsewhere, one
// enabled again; a disabled one is left as it is.
TEST_F(UiTest, ACanvasLaysOutTheEnabledLayoutGroupsBelowItOnly) {
  Canvas* other = MakeCanvas("Other");
  RectTransform& list = Widget("List", other->rectTransform(), {0, 0}, {400, 100}, false);
  auto* layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
  RectTransform& item = Widget("Item", list, {0, 0}, {50, 40});
  list.gameObject().transform().SetParent(&Root().gameObject().transform(), false);
  // Zero serves as a marker: the layout puts the item's centre elsewhere, so a position still at
  // zero means that no layout ran.
  item.SetAnchoredPosition({0, 0});
  Canvas::ForceUpdateCanvases(world);
  EXPECT_NE(item.anchoredPosition(), Vector2(0.0f));

  layout->SetEnabled(false);
  item.SetAnchoredPosition({0, 0});
  Canvas::ForceUpdateCanvases(world);
  EXPECT_EQ(item.anchoredPosition(), Vector2(0.0f));
  // The disabled group is still below this canvas in the hierarchy, but only enabled ones count.
  EXPECT_FALSE(events().HasLayoutGroupBelow(Root().gameObject()));

  layout->SetEnabled(true);
  Canvas::ForceUpdateCanvases(world);
  EXPECT_NE(item.anchoredPosition(), Vector2(0.0f));
  EXPECT_FALSE(events().HasLayoutGroupBelow(other->gameObject()));
}

TEST_F(UiTest, CanvasGroupsMultiplyUntilOneIgnoresItsParents) {
  RectTransform& outer = Widget("Outer", Root(), {0, 0}, {100, 100});
  RectTransform& inner = Widget("Inner", outer, {0, 0}, {50, 50});
  auto* outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
  auto* innerGroup = inner.gameObject().AddComponent<CanvasGroup>();
  outerGroup->SetAlpha(0.5f);
  innerGroup->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.gameObject()), 0.25f);
  EXPECT_FLOAT_EQ(inner.gameObject().GetComponent<Image>()->EffectiveAlpha(), 0.25f);

  // Ignoring its parents leaves the inner group its own 0.5 in place of 0.5 * 0.5 = 0.25.
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.gameObject()), 0.5f);
  innerGroup->SetAlpha(7.0f);
  EXPECT_FLOAT_EQ(innerGroup->alpha(), 1.0f);
  outerGroup->SetEnabled(false);
  innerGroup->SetIgnoreParentGroups(false);
  // The inner alpha is 1 after 7 was clamped, and the disabled outer group no longer contributes
  // its 0.5, so the product is 1.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner.gameObject()), 1.0f);
}

}  // namespace
}  // namespace engine::test
