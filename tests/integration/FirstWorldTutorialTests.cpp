#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/World.h"
#include "game/SaveSystem/GameData.h"
#include "game/Tutorials/Tutorial.h"
#include "tests/support/ClearedFirstWorld.h"
#include "tests/support/SavedRecords.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

using Outcome = app::AutopilotResult::Outcome;

struct Played {
  app::AutopilotResult result;
  std::vector<std::string> lines;
  // What the level's tutorial holds, seen while the level was loaded.
  int tutorialActions = 0;
  // Whether the overlay showed its wave hint as the first wave started.
  bool waveHintShown = false;
};

// The shipped game on `directory`, played by the autopilot from start-up to the menu after the result.
Played Play(const std::filesystem::path& directory) {
  Played played;
  std::unique_ptr<app::GameHost> host = app::testing::MakeShippedHost(directory);
  app::AutopilotOptions options;
  engine::World* world = &host->world();
  options.report = [&](const std::string& line) {
    played.lines.push_back(line);
    if (line.starts_with("Wave 1 started")) {
      const engine::GameObject* hint = app::InputScript::FindObject(*world, "Canvas/TutorialOverlay/WaveHint");
      played.waveHintShown = hint != nullptr && hint->activeInHierarchy();
    }
    if (played.tutorialActions > 0) return;
    if (const auto* tutorial = world->FindAnyObjectByType<game::Tutorial>(true)) {
      for (const auto& step : tutorial->steps) played.tutorialActions += static_cast<int>(step->actions.size());
    }
  };
  host->Start();
  played.result = app::Autopilot(*world, options).Run();
  return played;
}

// A fresh player is led through the first world's tutorial: every action it completes is reported, it is over
// before the second-to-last wave starts, its completion is saved and the world is still won. The next game
// plays the world without it.
TEST(FirstWorldTutorialTest, AFreshPlayerGoesThroughItOnceAndStillWins) {
  engine::testing::TempDirectory data;
  const Played first = Play(data.path());
  ASSERT_EQ(first.result.outcome, Outcome::Victory) << first.result.failure;
  ASSERT_GT(first.tutorialActions, 0);
  EXPECT_TRUE(first.waveHintShown);

  const std::vector<engine::Json> analytics = app::testing::AnalyticsLines(data.path());
  int reported = 0;
  int waveStarts = 0;
  int lastStep = 0;
  for (const engine::Json& line : analytics) {
    if (line.value("event", "") == "wave_start") ++waveStarts;
    if (line.value("event", "") != "tutorial_step_cleared") continue;
    ++reported;
    const engine::Json& params = line.at("params");
    EXPECT_EQ(params.value("tutorial_id", ""), app::testing::kFirstWorldTutorialId);
    EXPECT_FALSE(params.value("tutorial_step_name", "").empty());
    const int step = params.value("tutorial_step_number", -1);
    EXPECT_GE(step, lastStep) << "steps are reported in order";
    lastStep = step;
    EXPECT_LE(waveStarts, 2) << "the tutorial is over before the second-to-last of the four waves";
  }
  EXPECT_EQ(reported, first.tutorialActions);

  const auto saved = app::testing::DecodedSave(data.path());
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(saved->tutorials.size(), 1u);
  EXPECT_EQ(saved->tutorials[0].tutorialId, std::optional<std::string>(app::testing::kFirstWorldTutorialId));
  EXPECT_TRUE(saved->tutorials[0].isCompleted);

  const Played second = Play(data.path());
  ASSERT_EQ(second.result.outcome, Outcome::Victory) << second.result.failure;
  const std::vector<engine::Json> after = app::testing::AnalyticsLines(data.path());
  EXPECT_EQ(app::testing::EventsNamed(after, "tutorial_step_cleared").size(), static_cast<std::size_t>(reported))
      << "the second game has no tutorial";
  EXPECT_EQ(app::testing::EventsNamed(after, "run_start").size(), 2u);
  EXPECT_FALSE(second.waveHintShown);
}

}  // namespace
