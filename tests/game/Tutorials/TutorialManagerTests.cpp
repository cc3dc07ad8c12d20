/*
 * Checks when the manager starts the scene's tutorial, what it writes to the save and what it puts
 * back at the end. Each test builds steps and actions in a TutorialLevel, calls Start and then
 * TryStartTutorial. A ManualAction waits until the test completes it, so the test decides when a
 * step ends; Frames then gives the tutorial time to go on, as the next action need not start in
 * the same frame. Saves are counted in level.data, which tells a completion that was recorded from
 * one that was only raised.
 */
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/SaveSystem/ActiveRunData.h"
#include "game/Tutorials/TimerAction.h"
#include "game/Tutorials/ToggleUIElementsAction.h"
#include "game/Tutorials/WaveEndedAction.h"
#include "tests/game/Tutorials/TutorialTestSupport.h"

namespace game {
namespace {

using test::ManualAction;
using test::TutorialLevel;

// Whether the scene's tutorial may start, by the launch option and what the save holds.
struct StartCase {
  // The defaults describe a case that starts, so "Fresh" needs only a name. The other cases fill
  // the fields by position and all of them are bool: a field added in the middle would shift their
  // values without a compile error.
  std::string name;
  bool hasTutorial = true;
  bool enableTutorial = true;
  bool savedCompleted = false;
  // An entry that says not completed, which is different from having no entry and must not stop
  // the tutorial.
  bool savedNotCompleted = false;
  bool force = false;
  bool resumedRun = false;
  bool starts = true;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class TutorialStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(TutorialStartTest, StartsOnlyWhenTheOptionAndTheSaveAllowIt) {
  const StartCase& c = GetParam();
  TutorialLevel level;
  test::ManualAction& action = level.AddAction<ManualAction>(level.AddStep());
  level.option->enableTutorial = c.enableTutorial;
  level.tutorial->forceTutorial = c.force;
  if (c.savedCompleted) level.save->GameData->tutorials.emplace_back("first_tutorial", true);
  if (c.savedNotCompleted) level.save->GameData->tutorials.emplace_back("first_tutorial", false);
  if (c.resumedRun) level.save->GameData->ActiveRunData = std::make_shared<ActiveRunData>();
  // Only the manager's pointer is cleared. The tutorial and its action still exist, so the
  // action's state can be checked below.
  if (!c.hasTutorial) level.manager->sceneTutorial = nullptr;
  level.Start();
  // The return value, the active flag, the overlay and the action must agree: a refused start
  // leaves no trace, and an accepted one has the first action running before any frame has passed.
  EXPECT_EQ(level.manager->TryStartTutorial(), c.starts);
  EXPECT_EQ(level.manager->IsTutorialActive(), c.starts);
  EXPECT_EQ(level.OverlayOpen(), c.starts);
  EXPECT_EQ(action.State(), c.starts ? TutorialActionState::Running : TutorialActionState::NotStarted);
}

// Forcing overrides a completed entry in the save, but not a resumed run.
INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialStartTest,
    testing::Values(StartCase{"Fresh"},
                    StartCase{"NoTutorialInTheScene", false, true, false, false, false, false, false},
                    StartCase{"OptionOff", true, false, false, false, false, false, false},
                    StartCase{"CompletedInTheSave", true, true, true, false, false, false, false},
                    StartCase{"SavedButNotCompleted", true, true, false, true, false, false, true},
                    StartCase{"ForcedThoughCompleted", true, true, true, false, true, false, true},
                    // A saved run is past its tutorial, forced or not: none is saved while one runs.
                    StartCase{"ResumedRun", true, true, false, false, true, true, false}),
    [](const auto& info) { return info.param.name; });

TEST(TutorialManagerTest, TheLastStepRecordsTheCompletionRaisesFinishedAndClosesTheOverlay) {
  TutorialLevel level;
  ManualAction& first = level.AddAction<ManualAction>(level.AddStep());
  ManualAction& second = level.AddAction<ManualAction>(level.AddStep());
  level.Start();
  int finished = 0;
  // Finished is raised with the tutorial that ended; the address is compared, so an equal copy
  // would not pass.
  level.manager->onTutorialFinished.Add(&finished, [&](ITutorial& t) {
    EXPECT_EQ(&t, level.tutorial);
    ++finished;
  });
  ASSERT_TRUE(level.manager->TryStartTutorial());
  first.CompleteAction();
  level.Frames(3);
  ASSERT_EQ(second.State(), TutorialActionState::Running);
  // Finishing a step that is not the last must not write the save.
  EXPECT_EQ(level.data.saves, 0);
  second.CompleteAction();
  level.Frames(3);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(level.manager->IsTutorialActive());
  EXPECT_FALSE(level.OverlayOpen());
  ASSERT_EQ(level.data.saves, 1);
  ASSERT_EQ(level.data.lastSaved->tutorials.size(), 1u);
  EXPECT_EQ(*level.data.lastSaved->tutorials[0].tutorialId, "first_tutorial");
  EXPECT_TRUE(level.data.lastSaved->tutorials[0].isCompleted);
}

// Skipping completes the tutorial at once and the steps it skipped complete it again a few frames on; the
// save is written once all the same. A forced replay of a recorded tutorial writes nothing.
TEST(TutorialManagerTest, TheCompletionIsRecordedOnce) {
  TutorialLevel level;
  level.AddAction<ManualAction>(level.AddStep());
  level.AddAction<ManualAction>(level.AddStep());
  level.Start();
  int completions = 0;
  // This listens to the tutorial and not to the manager, so it sees both completions, the one from
  // skipping and the one from the steps running out. The single save shows that the manager acts
  // on the first alone.
  level.tutorial->onTutorialComplete.Add(&completions, [&] { ++completions; });
  ASSERT_TRUE(level.manager->TryStartTutorial());
  level.tutorial->SkipTutorial();
  level.Frames(5);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(level.data.saves, 1);

  TutorialLevel replay;
  ManualAction& only = replay.AddAction<ManualAction>(replay.AddStep());
  replay.tutorial->forceTutorial = true;
  // With a completed entry in place the tutorial starts only because it is forced. The size check
  // at the end makes sure that the replay did not append a second entry for the same id.
  replay.save->GameData->tutorials.emplace_back("first_tutorial", true);
  replay.Start();
  ASSERT_TRUE(replay.manager->TryStartTutorial());
  only.CompleteAction();
  replay.Frames(3);
  EXPECT_FALSE(replay.manager->IsTutorialActive());
  EXPECT_EQ(replay.data.saves, 0);
  EXPECT_EQ(replay.save->GameData->tutorials.size(), 1u);
}

// A step whose first action completes when started moves to the second one frame later; a step without
// actions is over as soon as it starts.
TEST(TutorialManagerTest, AnActionDoneAtItsStartIsFollowedOnTheNextFrameAndAnEmptyStepPassesAtOnce) {
  TutorialLevel level;
  // A step without actions, placed first so that the tutorial has to get past it to reach the step
  // under test.
  level.AddStep();
  TutorialStep& step = level.AddStep();
  level.AddAction<ManualAction>(step).completeAtStart = true;
  ManualAction& second = level.AddAction<ManualAction>(step);
  level.Start();
  ASSERT_TRUE(level.manager->TryStartTutorial());
  // No frame has run yet, so the empty step was over within TryStartTutorial itself.
  EXPECT_TRUE(level.tutorial->steps[0]->IsStepComplete());
  level.Frames(1);
  // The first frame makes the second step current. Its first action completes as it starts, yet
  // the next one has to wait for another frame, hence NotStarted here and Running after one more.
  ASSERT_EQ(level.tutorial->CurrentStep(), &step);
  EXPECT_EQ(second.State(), TutorialActionState::NotStarted);
  level.Frames(1);
  EXPECT_EQ(second.State(), TutorialActionState::Running);
  EXPECT_TRUE(second.gameObject().activeSelf());
}

TEST(TutorialManagerTest, UIElementsAndTaggedObjectsAreFoundByIdOnceTheTutorialStarts) {
  TutorialLevel level;
  UIElementId& hint = level.ElementId("hint");
  level.Widget(hint);
  // A second widget under the same id, inactive, to show which one a lookup returns and that being
  // switched off does not rule it out.
  engine::GameObject& later = level.Widget(hint, false);
  TutorialObjectId& zone = level.ObjectId("zone");
  engine::GameObject& a = level.Tagged(zone);
  engine::GameObject& b = level.Tagged(zone, false);
  level.AddAction<ManualAction>(level.AddStep());
  level.Start();
  TutorialUIElement* element = nullptr;
  std::vector<TutorialObject*> objects;
  // Before the tutorial starts nothing can be looked up: the Try methods return false and the list
  // comes back empty, although the objects are already in the level.
  EXPECT_FALSE(level.manager->TryGetUIElement(&hint, element));
  EXPECT_FALSE(level.manager->TryGetTutorialObject(&zone, objects));
  EXPECT_TRUE(level.manager->GetTutorialGameObjects(&zone).empty());

  ASSERT_TRUE(level.manager->TryStartTutorial());
  ASSERT_TRUE(level.manager->TryGetUIElement(&hint, element));
  EXPECT_EQ(&element->gameObject(), &later) << "the one found later in the UI wins";
  // All objects with the id are returned, in the order they were made here and with the inactive
  // one included, unlike the UI lookup, which gives a single element.
  EXPECT_THAT(level.manager->GetTutorialGameObjects(&zone), testing::ElementsAre(&a, &b));
  // Objects that lack the requested component are left out, so the list is empty and holds no null
  // pointers.
  EXPECT_TRUE(level.manager->GetTutorialComponent<TutorialStep>(&zone).empty());
  EXPECT_TRUE(level.manager->GetTutorialGameObjects(&level.ObjectId("other")).empty());
}

// Every UI element a tutorial action switched is put back when the tutorial ends.
TEST(TutorialManagerTest, TheUIElementsItSwitchedAreRestoredAtTheEnd) {
  TutorialLevel level;
  UIElementId& hud = level.ElementId("hud");
  UIElementId& hint = level.ElementId("hint");
  // One widget starts on and the other off, and the actions switch both. Restoring must bring back
  // each one's earlier state; switching everything on or everything off at the end would fail one
  // of the two checks.
  engine::GameObject& hudWidget = level.Widget(hud, true);
  engine::GameObject& hintWidget = level.Widget(hint, false);
  TutorialStep& step = level.AddStep();
  auto& hide = level.AddAction<ToggleUIElementsAction>(step);
  hide.elementsToToggle = {&hud};
  auto& show = level.AddAction<ToggleUIElementsAction>(step);
  show.elementsToToggle = {&hint};
  show.setEnabled = true;
  ManualAction& wait = level.AddAction<ManualAction>(step);
  level.Start();
  ASSERT_TRUE(level.manager->TryStartTutorial());
  // The two toggles complete by themselves, so a few frames are enough to get through them to the
  // action that waits.
  level.Frames(3);
  ASSERT_EQ(wait.State(), TutorialActionState::Running);
  EXPECT_FALSE(hudWidget.activeSelf());
  EXPECT_TRUE(hintWidget.activeSelf());
  wait.CompleteAction();
  level.Frames(3);
  ASSERT_FALSE(level.manager->IsTutorialActive());
  EXPECT_TRUE(hudWidget.activeSelf());
  EXPECT_FALSE(hintWidget.activeSelf());
}

// Leaving the level mid-tutorial closes the overlay, puts the switched UI back and lets the running action go
// of the level's events.
TEST(TutorialManagerTest, LeavingTheLevelMidTutorialEndsItAndLeavesNothingBehind) {
  TutorialLevel level;
  UIElementId& hud = level.ElementId("hud");
  engine::GameObject& hudWidget = level.Widget(hud, true);
  TutorialStep& step = level.AddStep();
  level.AddAction<ToggleUIElementsAction>(step).elementsToToggle = {&hud};
  // An action that listens to an event of the level while it runs, so leaving has a subscription
  // to clean up.
  auto& waveEnd = level.AddAction<WaveEndedAction>(step);
  level.Start();
  ASSERT_TRUE(level.manager->TryStartTutorial());
  level.Frames(3);
  // These assertions make sure there is something to undo. Without them the checks after Leave
  // could pass on a level where nothing had been opened, switched or subscribed.
  ASSERT_EQ(waveEnd.State(), TutorialActionState::Running);
  ASSERT_FALSE(level.waves->onWaveEnded.Empty());
  ASSERT_FALSE(hudWidget.activeSelf());
  ASSERT_TRUE(level.OverlayOpen());

  // The running action is never completed, so the cleanup has to come from leaving and not from
  // the normal end of the tutorial.
  level.Leave();
  EXPECT_FALSE(level.OverlayOpen());
  EXPECT_TRUE(level.ui->openedOverlays.empty());
  EXPECT_TRUE(hudWidget.activeSelf());
  EXPECT_TRUE(level.waves->onWaveEnded.Empty());
  EXPECT_EQ(level.data.saves, 0) << "a tutorial left unfinished is not recorded";
}

}  // namespace
}  // namespace game
