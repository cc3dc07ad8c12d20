/*
 * Exercises how a UIManager opens, closes and returns between windows and overlays, and from which
 * lifetime scopes it injects them. A search by type takes the first entry in the manager's list
 * that fits, an opening may push the window it replaces onto the history, and Return goes back to
 * that window. Injection is repeated for each opening, so the scopes alive at that moment decide
 * whether a window can be shown. The tests read the counters on the test windows, the manager's
 * lists and the logged warnings.
 */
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
  // The one entry is the settings window, pushed when the menu replaced it. The very first opening
  // had no window to push.
  ASSERT_EQ(ui->windowHistory.size(), 1u);

  ui->Return();
  EXPECT_EQ(ui->CurrentWindow(), &settings);
  EXPECT_TRUE(ui->windowHistory.empty());  // Return never pushes the window it leaves
  ui->Return();
  // With an empty history Return changes nothing, and the list of announcements below gains no
  // entry for it.
  EXPECT_EQ(ui->CurrentWindow(), &settings);
  EXPECT_THAT(announced, ::testing::ElementsAre(&settings, &menu, &settings));
}

TEST_F(UiManagerTest, ReopeningTheCurrentWindowWithHistoryPushesItAndRunsBothHandlers) {
  Scope("App");
  auto& menu = AddWindow<CountingWindow>("Menu");
  CountingWindow* w = nullptr;
  ui->TryOpenWindow(w, true);
  ui->TryOpenWindow(w, true);
  // The second opening closes the menu, pushes it and opens it again: two openings, one closing,
  // and the window ends up active.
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
  // Closed once by CloseCurrentWindow and once more by the opening that replaces it, because it
  // was still the current window.
  EXPECT_EQ(menu.closed, 2);
}

TEST_F(UiManagerTest, ACurrentWindowThatIsGoneIsNeverTouched) {
  Scope("App");
  auto& menu = AddWindow<CountingWindow>("Menu");
  auto& other = AddWindow<OtherWindow>("Other");
  CountingWindow* w = nullptr;
  ui->TryOpenWindow(w, true);
  // The manager still refers to the destroyed window here. Closing must pass over it, and the next
  // opening must not push it even though history is asked for.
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
  // A refused opening leaves the caller's pointer null and the manager without a current window.
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(ui->CurrentWindow(), nullptr);
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ::testing::ElementsAre("Cannot show CountingWindow, no lifeTimeScope has the required"));

  LevelService service{7};
  engine::LifetimeScope& level = Scope("Level", [&](engine::ContainerBuilder& b) { b.RegisterInstance(service); });
  ASSERT_TRUE(ui->TryOpenWindow(w, false));
  EXPECT_EQ(gameplay.level, &service);

  // A disposed scope is not asked.
  ui->CloseCurrentWindow();
  // Cleared so that the pointer from the earlier opening cannot pass for a new injection.
  gameplay.level = nullptr;
  level.DisposeScope();
  EXPECT_FALSE(ui->TryOpenWindow(w, false));
  EXPECT_EQ(gameplay.level, nullptr);
}

TEST_F(UiManagerTest, EveryOpeningInjectsAgainReturnAndDirectOpeningsToo) {
  Scope("App");
  auto& menu = AddWindow<CountingWindow>("Menu", true);
  auto& other = AddWindow<OtherWindow>("Other");
  auto& overlay = AddOverlay("Tutorial", true);
  LevelService first{1};
  engine::LifetimeScope* level = &Scope("Level", [&](engine::ContainerBuilder& b) { b.RegisterInstance(first); });
  CountingWindow* w = nullptr;
  ASSERT_TRUE(ui->TryOpenWindow(w, true));
  OtherWindow* o = nullptr;
  // Pushes the menu, which gives the later Return a window to go back to.
  ASSERT_TRUE(ui->TryOpenWindow(o, true));
  CountingOverlay* shown = nullptr;
  ASSERT_TRUE(ui->TryOpenOverlay(shown));
  ui->CloseAllOverlays();

  // The level is replaced: going back and opening directly reach the new one.
  world.DestroyImmediate(&level->gameObject());
  // A separate instance, so comparing addresses shows which level a window was injected from.
  LevelService second{2};
  level = &Scope("Level", [&](engine::ContainerBuilder& b) { b.RegisterInstance(second); });
  ui->Return();
  EXPECT_EQ(ui->CurrentWindow(), &menu);
  EXPECT_EQ(menu.level, &second);
  // Reset before the direct opening, which must fill it again although the menu is already the
  // current window.
  menu.level = nullptr;
  EXPECT_TRUE(ui->OpenWindow(&menu, false));
  EXPECT_EQ(menu.level, &second);
  EXPECT_TRUE(ui->OpenOverlay(&overlay));

  // Without a level neither a return nor a direct opening shows a window needing one.
  ui->OpenWindow(&other, true);
  world.DestroyImmediate(&level->gameObject());
  engine::LogCapture log;
  ui->Return();
  // The failed return leaves the window on screen in place instead of closing it first.
  EXPECT_EQ(ui->CurrentWindow(), &other);
  EXPECT_FALSE(ui->OpenWindow(&menu, false));
  // The overlay is still open from the second level, so it is closed to make the next call a fresh
  // opening.
  ui->CloseAllOverlays();
  EXPECT_FALSE(ui->OpenOverlay(&overlay));
  // Return and the direct openings name the object, "Menu", where a search by type names the type,
  // "CountingWindow". The overlay's message has its own ending.
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              ::testing::ElementsAre("Cannot show Menu, no lifeTimeScope has the required",
                                     "Cannot show Menu, no lifeTimeScope has the required",
                                     "Cannot show Tutorial, no lifeTimeScope has the required dependencies"));
}

TEST_F(UiManagerTest, OverlaysOpenOnceCloseByTypeAndIgnoreWhatIsNotOpen) {
  Scope("App");
  auto& a = AddOverlay("A");
  auto& b = AddOverlay("B");
  CountingOverlay* o = nullptr;
  ASSERT_TRUE(ui->TryOpenOverlay(o));
  // Opening an overlay that is already open succeeds but does not list it twice.
  ASSERT_TRUE(ui->TryOpenOverlay(o));
  EXPECT_EQ(ui->openedOverlays.size(), 1u);
  ui->CloseOverlay(&b);
  EXPECT_EQ(ui->openedOverlays.size(), 1u);
  ui->OpenOverlay(&b);
  // Closing by type takes every open overlay of that type, here both A and B, and not just the
  // first match.
  ui->CloseOverlay<CountingOverlay>();
  EXPECT_TRUE(ui->openedOverlays.empty());
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(UiManagerTest, OverlaysAreInjectedFromInactiveScopesToo) {
  Scope("App");
  LevelService service;
  // The scope is built while active and switched off afterwards, so its service stays available
  // although its object is inactive.
  Scope("Level", [&](engine::ContainerBuilder& b) { b.RegisterInstance(service); }).gameObject().SetActive(false);
  AddOverlay("Tutorial", true);
  CountingOverlay* o = nullptr;
  EXPECT_TRUE(ui->TryOpenOverlay(o));
}

}  // namespace
}  // namespace game::test
