#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "game/PlayerView/PlayerView.h"
#include "game/SaveSystem/ActiveRunData.h"
#include "game/SaveSystem/GameData.h"
#include "tests/support/ClearedFirstWorld.h"
#include "tests/support/SavedRecords.h"
#include "tests/support/TempDirectory.h"

namespace {

using Outcome = app::AutopilotResult::Outcome;

// The shipped game over a data directory of its own, its worlds played in turn by the autopilot.
struct Tour {
  explicit Tour(const std::filesystem::path& directory, std::uint64_t seed = engine::World::kDefaultSeed) {
    app::StartupOptions options;
    options.contentRoot = REDOUBT_ASSETS_DIR;
    options.dataDirectory = directory;
    options.seed = seed;
    host = std::make_unique<app::GameHost>(options);
  }

  app::AutopilotResult Play(app::AutopilotOptions options = {}) {
    options.report = [this](const std::string& line) {
      lines.push_back(line);
      if (onLine) onLine(line);
    };
    host->Start();
    return app::Autopilot(host->world(), options).RunWorlds();
  }

  // Each world of the menu as "U" (unlocked) or "L", with "+" when it shows completed.
  std::vector<std::string> Menu() const {
    std::vector<std::string> shown;
    for (const auto& world : game::PlayerView(host->world()).Worlds()) {
      shown.push_back(std::string(world.unlocked ? "U" : "L") + (world.completed ? "+" : ""));
    }
    return shown;
  }

  std::unique_ptr<app::GameHost> host;
  std::vector<std::string> lines;
  std::function<void(const std::string&)> onLine;
};

using app::testing::DecodedSave;

std::vector<std::string> OutcomeLines(const std::vector<std::string>& lines) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.starts_with("World ") && line.find(" after ") != std::string::npos) found.push_back(line);
  }
  return found;
}

// The frame on which a tour from a first launch starts the second wave of the second world (it is the same
// every time), found by a tour stopped there.
long long FrameOfTheSecondWorldsSecondWave(const std::filesystem::path& directory) {
  Tour tour(directory);
  long long frames = 0;
  long long found = -1;
  bool inSecondWorld = false;
  tour.onLine = [&](const std::string& line) {
    if (line == "World 2: Riverside") inSecondWorld = true;
    if (inSecondWorld && line.starts_with("Wave 2 started: ")) found = frames;
  };
  app::AutopilotOptions options;
  options.stepFrame = [&] {
    if (found >= 0) throw std::runtime_error("found");
    tour.host->world().Step(app::InputScript::kFrameStep);
    ++frames;
  };
  tour.Play(options);
  return found;
}

class WorldsTourTest : public ::testing::TestWithParam<std::uint64_t> {};

// From a first launch the three worlds are won in turn through the menu. Each is unlocked only once the one
// before it is cleared: what the menu shows when the pilot comes back to press the next world.
TEST_P(WorldsTourTest, AFreshPlayerWinsEveryWorldAndEachUnlocksOnlyAfterTheOneBefore) {
  engine::LogCapture log;
  engine::testing::TempDirectory data;
  Tour tour(data.path(), GetParam());
  std::vector<std::vector<std::string>> menus;
  tour.onLine = [&](const std::string& line) {
    if (line == "World 2: Riverside" || line == "World 3: Highlands") menus.push_back(tour.Menu());
  };
  const app::AutopilotResult result = tour.Play();
  ASSERT_EQ(result.outcome, Outcome::Victory) << result.failure << "\n" << testing::PrintToString(tour.lines);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0);

  EXPECT_THAT(OutcomeLines(tour.lines), testing::ElementsAre(testing::StartsWith("World 1: victory after "),
                                                             testing::StartsWith("World 2: victory after "),
                                                             testing::StartsWith("World 3: victory after ")));
  EXPECT_EQ(tour.lines.front(), "World 1: Outpost");
  EXPECT_EQ(tour.lines.back(), "Result: victory after " + std::to_string(result.frames) + " frames");
  using testing::ElementsAre;
  EXPECT_THAT(menus, ElementsAre(ElementsAre("U+", "U", "L"), ElementsAre("U+", "U+", "U")));
  EXPECT_THAT(tour.Menu(), ElementsAre("U+", "U+", "U+"));

  const std::shared_ptr<game::GameData> save = DecodedSave(data.path());
  ASSERT_NE(save, nullptr);
  EXPECT_THAT(save->clearedLevelIds, ElementsAre("World1", "World2", "World3"));
  EXPECT_EQ(save->ActiveRunData, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, WorldsTourTest, ::testing::Values(1u, 2u, 3u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// A tour cut short by the frame limit in the second world leaves its run saved; the next invocation is offered
// that run at the menu, continues it from the wave that was starting and goes on to win the last world.
TEST(WorldsTest, ATourStoppedInTheSecondWorldContinuesItsSavedRunNextTimeAndWins) {
  engine::testing::TempDirectory measure;
  const long long secondWave = FrameOfTheSecondWorldsSecondWave(measure.path());
  ASSERT_GT(secondWave, 0);
  engine::testing::TempDirectory data;
  {
    Tour tour(data.path());
    app::AutopilotOptions options;
    options.frameLimit = static_cast<int>(secondWave) + 60 * 10;
    const app::AutopilotResult result = tour.Play(options);
    ASSERT_EQ(result.outcome, Outcome::Timeout) << result.failure << "\n" << testing::PrintToString(tour.lines);
    ASSERT_THAT(tour.lines, testing::Contains("World 2: Riverside"));
  }
  const std::shared_ptr<game::GameData> saved = DecodedSave(data.path());
  ASSERT_NE(saved, nullptr);
  ASSERT_NE(saved->ActiveRunData, nullptr);
  EXPECT_EQ(saved->ActiveRunData->LevelId, "World2");
  // Saved as the second wave started: the next session starts that wave again.
  EXPECT_EQ(saved->ActiveRunData->currentWave, 0);
  const int resumedWave = saved->ActiveRunData->currentWave + 2;

  Tour tour(data.path());
  bool offered = false;
  tour.onLine = [&](const std::string& line) {
    if (line == "World 2: Riverside") offered = game::PlayerView(tour.host->world()).OfferedRun().has_value();
  };
  const app::AutopilotResult result = tour.Play();
  ASSERT_EQ(result.outcome, Outcome::Victory) << result.failure << "\n" << testing::PrintToString(tour.lines);
  EXPECT_TRUE(offered);
  ASSERT_GE(tour.lines.size(), 2u);
  EXPECT_EQ(tour.lines[0], "World 2: Riverside");
  EXPECT_THAT(tour.lines[1], testing::StartsWith("Wave " + std::to_string(resumedWave) + " started: "));
  EXPECT_THAT(OutcomeLines(tour.lines), testing::ElementsAre(testing::StartsWith("World 2: victory after "),
                                                             testing::StartsWith("World 3: victory after ")));
  const std::vector<engine::Json> starts =
      app::testing::EventsNamed(app::testing::AnalyticsLines(data.path()), "run_start");
  ASSERT_GE(starts.size(), 3u);
  const engine::Json& continued = starts[starts.size() - 2];
  EXPECT_EQ(continued["params"]["world_number"], 1);
  EXPECT_EQ(continued["params"]["is_continued"], 1);
  EXPECT_EQ(starts.back()["params"]["world_number"], 2);
  EXPECT_EQ(starts.back()["params"]["is_continued"], 0);
  EXPECT_THAT(DecodedSave(data.path())->clearedLevelIds, testing::ElementsAre("World1", "World2", "World3"));
}

// With every world cleared the list opens on the last one; the tour starts again from the first, dragging the
// list down to it as a person would.
TEST(WorldsTest, WithEveryWorldClearedTheTourScrollsBackToTheFirstWorld) {
  engine::testing::TempDirectory data;
  app::testing::SaveClearedFirstWorld(data.path(), [](game::GameData& record) {
    record.clearedLevelIds = {"World1", "World2", "World3"};
  });
  Tour tour(data.path());
  app::AutopilotOptions options;
  options.frameLimit = 60 * 15;
  const app::AutopilotResult result = tour.Play(options);
  ASSERT_EQ(result.outcome, Outcome::Timeout) << result.failure;
  EXPECT_EQ(tour.lines.front(), "World 1: Outpost");
  EXPECT_NE(tour.host->world().Subsystem<engine::SceneManager>().GetSceneByPath("scenes/world_1"), nullptr);
}

}  // namespace
