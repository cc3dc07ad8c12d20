#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "tests/game/UI/UiManagerFixture.h"

namespace game::test {
namespace {

TEST_F(UiManagerTest, OpensTheFirstWindowOfATypeAndKeepsTheHistory) {
  Scope("App");
  auto& menu = AddWindow<CountingWindow>("Menu");
  auto& settings = AddWindow<OtherWindow>("Settings");
  std::vector<Window*> announced;
  ui->onWindowOpened.Add([&](Window* w) { announced.push_back(w); });

  OtherWindow* opened = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(opened, true));  // OtherWindow derives from CountingWindow, but is listed second
  EXPECT_EQ(opened, &settings);
  CountingWindow* first = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(first, true));
  EXPECT_EQ(first, &menu);  // the first CountingWindow listed
  EXPECT_FALSE(settings.gameObject().activeSelf());
  EXPECT_EQ(settings.closed, 1);
  ASSERT_EQ(ui->windowHistory.size(), 1u);

  ui->Return();
  EXPECT_EQ(ui->CurrentWindow(), &settings);
  EXPECT_TRUE(ui->windowHistory.empty());  // Return never pushes the window it leaves
  ui->Return();
  EXPECT_EQ(ui->CurrentWindow(), &settings);
  EXPECT_THAT(announced, ::testing::ElementsAre(&settings, &menu, &settings));
}

TEST_F(UiManagerTest, ReopeningTheCurrentWindowWithHistoryPushesItAndRunsBothHandlers) {
  Scope("App");
  auto& menu = AddWindow<CountingWindow>("Menu");
  CountingWindow* w = nullptr;
  ui->TryOpenWindow(w, true);
  ui->TryOpenWindow(w, true);
  EXPECT_EQ(menu.opened, 2);
  EXPECT_EQ(menu.closed, 1);
  EXPECT_EQ(ui->windowHistory.size(), 1u);
  EXPECT_TRUE(menu.gameObject().activeSelf());
}

TEST_F(UiManagerTest, CloseCurrentWindowLeavesItCurrentSoTheNextOpeningClosesItAgain) {
  Scope("App");
  auto& menu = AddWindow<CountingWindow>("Menu");
  AddWindow<OtherWindow>("Other");
  CountingWindow* w = nullptr;
  ui->TryOpenWindow(w, false);
  ui->CloseCurrentWindow();
  EXPECT_EQ(ui->CurrentWindow(), &menu);
  OtherWindow* other = nullptr;
  ui->TryOpenWindow(other, false);
  EXPECT_EQ(menu.closed, 2);
}

TEST_F(UiManagerTest, ACurrentWindowThatIsGoneIsNeverTouched) {
  Scope("App");
  auto& menu = AddWindow<CountingWindow>("Menu");
  auto& other = AddWindow<OtherWindow>("Other");
  CountingWindow* w = nullptr;
  ui->TryOpenWindow(w, true);
  world.DestroyImmediate(&menu.gameObject());
  ui->CloseCurrentWindow();
  OtherWindow* o = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(o, true));
  EXPECT_TRUE(ui->windowHistory.empty());
  EXPECT_EQ(ui->CurrentWindow(), &other);
}

TEST_F(UiManagerTest, AWindowNeedingLevelServicesOpensOnlyWhileALevelScopeIsLoaded) {
  Scope("App");
  auto& gameplay = AddWindow<CountingWindow>("Gameplay", true);
  AddWindow<CountingWindow>("Second", false);  // never tried: only the first of a type is
  engine::LogCapture log;
  CountingWindow* w = nullptr;
  EXPECT_FALSE(ui->TryOpenWindow(w, false));
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(ui->CurrentWindow(), nullptr);
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ::testing::ElementsAre("Cannot show CountingWindow, no lifeTimeScope has the required"));

  LevelService service{7};
  engine::LifetimeScope& level = Scope("Level", [&](engine::ContainerBuilder& b) { b.RegisterInstance(service); });
  ASSERT_TRUE(ui->TryOpenWindow(w, false));
  EXPECT_EQ(gameplay.level, &service);

  // An inactive scope is not asked for windows.
  ui->CloseCurrentWindow();
  gameplay.level = nullptr;
  level.gameObject().SetActive(false);
  EXPECT_FALSE(ui->TryOpenWindow(w, false));
}

TEST_F(UiManagerTest, OverlaysOpenOnceCloseByTypeAndIgnoreWhatIsNotOpen) {
  Scope("App");
  auto& a = AddOverlay("A");
  auto& b = AddOverlay("B");
  CountingOverlay* o = nullptr;
  ASSERT_TRUE(ui->TryOpenOverlay(o));
  ASSERT_TRUE(ui->TryOpenOverlay(o));
  EXPECT_EQ(ui->openedOverlays.size(), 1u);
  ui->CloseOverlay(&b);
  EXPECT_EQ(ui->openedOverlays.size(), 1u);
  ui->OpenOverlay(&b);
  ui->CloseOverlay<CountingOverlay>();
  EXPECT_TRUE(ui->openedOverlays.empty());
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(UiManagerTest, OverlaysAreInjectedFromInactiveScopesToo) {
  Scope("App");
  LevelService service;
  Scope("Level", [&](engine::ContainerBuilder& b) { b.RegisterInstance(service); }).gameObject().SetActive(false);
  AddOverlay("Tutorial", true);
  CountingOverlay* o = nullptr;
  EXPECT_TRUE(ui->TryOpenOverlay(o));
}

}  // namespace
}  // namespace game::test
