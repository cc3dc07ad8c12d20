/*
 * Checks how an IntegerToggleButton moves through a list of options, using frame rates as sample
 * values. The fixture ties the button to a label and records what onOptionSelected reports, so a
 * test can compare the current option, the shown text and the sequence of reports. Offer fills the
 * list and SelectOptionOrDefault picks the starting option before Toggle can move on.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Text.h"
#include "game/UI/ToggleButton.h"

namespace game {
namespace {

class ToggleButtonTest : public testing::Test {
 protected:
  ToggleButtonTest() {
    engine::GameObject* go = world.CreateGameObject("Framerate");
    label = go->AddComponent<engine::Text>();
    button = go->AddComponent<IntegerToggleButton>();
    button->text = label;
    button->onOptionSelected.Add(this, [this](const ToggleOption<int>& option) { reported.push_back(option.Value()); });
  }

  // Replaces the list without touching the button's current option, which may therefore be one
  // that is no longer listed.
  void Offer(std::vector<int> values) {
    button->toggleOptions.clear();
    for (int value : values) button->toggleOptions.push_back({std::to_string(value) + " FPS", value});
  }
  // Needs a selected option, because the optional is read without a check.
  int Current() const { return button->CurrentOption()->Value(); }

  engine::EngineWorld world;
  engine::Text* label = nullptr;
  IntegerToggleButton* button = nullptr;
  std::vector<int> reported;
};

TEST_F(ToggleButtonTest, TogglingWalksTheOptionsAndWrapsAround) {
  Offer({30, 60, 120});
  button->SelectOptionOrDefault(60);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    button->Toggle();
    seen.push_back(Current());
  }
  EXPECT_THAT(seen, testing::ElementsAre(120, 30, 60));
  EXPECT_EQ(label->text(), "60 FPS");
  // Four reports for three toggles, since the initial selection of 60 is reported as well.
  EXPECT_THAT(reported, testing::ElementsAre(60, 120, 30, 60));
}

TEST_F(ToggleButtonTest, AValueNotOfferedSelectsAndReportsTheFirstOption) {
  Offer({30, 60, 120});
  button->SelectOptionOrDefault(45);
  EXPECT_EQ(Current(), 30);
  // The report carries the option really chosen, 30, and not the requested 45.
  EXPECT_THAT(reported, testing::ElementsAre(30));
}

TEST_F(ToggleButtonTest, WithoutOptionsOrWithoutACurrentOneItOnlyWarns) {
  engine::LogCapture log;
  button->SelectOptionOrDefault(60);
  button->Toggle();
  EXPECT_FALSE(button->CurrentOption().has_value());
  EXPECT_TRUE(reported.empty());
  // The warnings differ by call: selecting complains about the empty list, toggling about the
  // missing current option.
  EXPECT_THAT(log.Messages(engine::LogLevel::Warning),
              testing::ElementsAre("No toggle options available to select.",
                                   "No current option selected. Please select an option first."));
}

// The list was replaced under the current option: it counts as the first, so the second comes next, or the
// only one.
TEST_F(ToggleButtonTest, ACurrentOptionNoLongerListedCountsAsTheFirst) {
  Offer({30, 60, 120});
  button->SelectOptionOrDefault(120);
  Offer({24, 48, 96});
  button->Toggle();
  // The old position does not carry over: 120 stood third, but the step is counted from the first
  // entry, 24, and so gives 48.
  EXPECT_EQ(Current(), 48);
  Offer({15});
  button->Toggle();
  EXPECT_EQ(Current(), 15);
}

}  // namespace
}  // namespace game
