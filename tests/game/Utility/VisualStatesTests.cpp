/*
 * Covers a component that shows and hides sets of game objects by state name. The fixture sets up
 * three objects under two states and releases the component's lifecycle only when its fields are
 * filled. The tests keep three routes apart: ActivateState swaps the current state for the new
 * one, OnEnterState only shows and OnExitState only hides. A log capture checks when an unmatched
 * name is reported.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "game/Utility/VisualStates.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

class VisualStatesTest : public testing::Test {
 protected:
  // A "LOCKED" state with two objects and an "UNLOCKED" state with one, all shown at first.
  VisualStates& Make(bool disableAllStatesOnInitialization = false) {
    GameObject* owner = world.CreateGameObject("Item");
    // Initialization has to wait until the list and the flag are set. Running as soon as the
    // component is added, it would find an empty list and hide nothing.
    owner->HoldLifecycle();
    locked1 = world.CreateGameObject("Lock");
    locked2 = world.CreateGameObject("Chain");
    unlocked = world.CreateGameObject("Open");
    auto* states = owner->AddComponent<VisualStates>();
    states->stateVisualsList = {StateVisuals{"LOCKED", {locked1, locked2}}, StateVisuals{"UNLOCKED", {unlocked}}};
    states->disableAllStatesOnInitialization = disableAllStatesOnInitialization;
    owner->ReleaseLifecycle();
    return *states;
  }

  engine::EngineWorld world;
  GameObject* locked1 = nullptr;
  GameObject* locked2 = nullptr;
  GameObject* unlocked = nullptr;
};

TEST_F(VisualStatesTest, ActivateStateHidesTheCurrentStateAndShowsTheNewOne) {
  // Starts with everything hidden, so whatever is visible below was shown by a state.
  VisualStates& states = Make(true);
  states.ActivateState("LOCKED");
  EXPECT_TRUE(locked1->activeSelf());
  EXPECT_TRUE(locked2->activeSelf());
  EXPECT_FALSE(unlocked->activeSelf());
  states.ActivateState("UNLOCKED");
  EXPECT_FALSE(locked1->activeSelf());
  EXPECT_FALSE(locked2->activeSelf());
  EXPECT_TRUE(unlocked->activeSelf());
  EXPECT_EQ(states.CurrentState(), "UNLOCKED");
}

TEST_F(VisualStatesTest, EnteringDoesNotHideOtherStates) {
  VisualStates& states = Make(true);
  states.OnEnterState("LOCKED");
  states.OnEnterState("UNLOCKED");
  EXPECT_TRUE(locked1->activeSelf());
  EXPECT_TRUE(unlocked->activeSelf());
  states.OnExitState("LOCKED");
  EXPECT_FALSE(locked1->activeSelf());
  EXPECT_TRUE(unlocked->activeSelf());
}

TEST_F(VisualStatesTest, UnknownStateWarnsOnceAndChangesNothing) {
  VisualStates& states = Make();
  LogCapture capture;
  states.OnEnterState("BROKEN");
  // The whole list of entries is compared, so a second warning would fail the test as well.
  EXPECT_EQ(capture.entries(),
            (std::vector<engine::LogEntry>{
                {LogLevel::Warning, "Trying to set a visual state for \"BROKEN\", but nothing has been hooked up."}}));
  EXPECT_TRUE(locked1->activeSelf() && locked2->activeSelf() && unlocked->activeSelf());
  // The unmatched name is stored as the current state all the same.
  EXPECT_EQ(states.CurrentState(), "BROKEN");
}

TEST_F(VisualStatesTest, EmptyStateLogsNothing) {
  VisualStates& states = Make();
  LogCapture capture;
  states.OnEnterState("");
  states.ActivateState("LOCKED");  // the current state was empty: nothing to hide, nothing to report
  EXPECT_TRUE(capture.entries().empty());
}

TEST_F(VisualStatesTest, DisablingOnInitializationHidesEveryState) {
  Make(true);
  EXPECT_FALSE(locked1->activeSelf());
  EXPECT_FALSE(locked2->activeSelf());
  EXPECT_FALSE(unlocked->activeSelf());
}

TEST_F(VisualStatesTest, DestroyedVisualsAreSkipped) {
  VisualStates& states = Make();
  // The list still refers to the destroyed object, so hiding the state must pass over it and still
  // reach the other one.
  world.DestroyImmediate(locked2);
  states.SetStateVisualsActive("LOCKED", false);
  EXPECT_FALSE(locked1->activeSelf());
  states.DisableAllStatesButton();
  EXPECT_FALSE(unlocked->activeSelf());
}

TEST_F(VisualStatesTest, HasStateAndTheList) {
  VisualStates& states = Make();
  EXPECT_TRUE(states.HasState("LOCKED"));
  // State names are compared with regard to case.
  EXPECT_FALSE(states.HasState("locked"));
  // The accessor gives the live list and not a copy, so a state added through it is found at once,
  // even with no objects of its own.
  states.StateVisualsList().push_back(StateVisuals{"HIDDEN", {}});
  EXPECT_TRUE(states.HasState("HIDDEN"));
  states.SetCurrentState("HIDDEN");
  EXPECT_EQ(states.CurrentState(), "HIDDEN");
}

}  // namespace
}  // namespace game
