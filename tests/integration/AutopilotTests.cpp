/*
 * Lets an autopilot play the shipped game and checks how each run ends and what it reports; the
 * last test covers the parsing of shopping lists. The fixture creates a host, and a flight then
 * runs on its world up to a frame limit while adding report lines to a shared list. World and
 * lines persist between flights of one test, so a second flight starts from the state the first
 * one left. Tests that stage a fault at the menu first reach it through a small input script.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Autopilot.h"
#include "app/GameHost.h"
#include "app/InputScript.h"
#include "app/ShoppingList.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Gameplay/EntityManager.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

using Outcome = app::AutopilotResult::Outcome;

class AutopilotTest : public ::testing::Test {
 protected:
  // The order of these members matters. The directory and the log capture exist before the host is
  // made and, as members are destroyed in reverse, outlive it.
  engine::testing::TempDirectory data;
  engine::LogCapture log;
  std::unique_ptr<app::GameHost> host;
  std::vector<std::string> lines;

  void Create(app::testing::FirstLaunch firstLaunch = app::testing::FirstLaunch::AsShipped) {
    host = app::testing::MakeShippedHost(data.path(), firstLaunch);
  }
  void Start(app::testing::FirstLaunch firstLaunch = app::testing::FirstLaunch::AsShipped) {
    Create(firstLaunch);
    host->Start();
  }
  // Launches at the menu and waits by script until its window is open, then a little longer, so
  // that a test can change the menu before the autopilot looks at it.
  void ReachMenu() {
    Start(app::testing::FirstLaunch::AtTheMenu);
    const auto result =
        app::InputScript::Parse(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1}])", "t").Run(world());
    ASSERT_TRUE(result.completed) << result.failure;
  }
  // Makes a new autopilot for each call, so what a run counts starts afresh while the game goes
  // on. Lines are appended; a test that compares two runs has to clear them in between.
  app::AutopilotResult Fly(int frameLimit, app::AutopilotOptions::Play play = app::AutopilotOptions::Play::Defend) {
    app::AutopilotOptions options;
    options.frameLimit = frameLimit;
    options.play = play;
    options.report = [this](const std::string& line) { lines.push_back(line); };
    return app::Autopilot(world(), options).Run();
  }
  engine::World& world() { return host->world(); }
  bool Loaded(const std::string& scene) {
    return world().Subsystem<engine::SceneManager>().GetSceneByPath(scene) != nullptr;
  }
};

TEST_F(AutopilotTest, TheMenuPathLoadsWorldOneAndTheFrameLimitEndsTheGameAsATimeout) {
  Start();
  const app::AutopilotResult result = Fly(600);
  EXPECT_EQ(result.outcome, Outcome::Timeout);
  EXPECT_EQ(result.frames, 600);
  EXPECT_THAT(result.failure, ::testing::StartsWith("frame limit 600 reached "));
  EXPECT_TRUE(Loaded("scenes/world_1"));
  EXPECT_FALSE(Loaded("scenes/main_menu"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Result: timeout after 600 frames");
  // Given to the reporter, the lines stay out of the log; without one, they go to the log.
  for (const std::string& line : lines) EXPECT_FALSE(log.Contains(engine::LogLevel::Info, line)) << line;
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  app::AutopilotOptions unreported;
  unreported.frameLimit = 10;
  app::Autopilot(world(), unreported).Run();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Result: timeout after 10 frames"));
}

TEST_F(AutopilotTest, WithoutTheGameStartedItTimesOutWaitingForTheMenu) {
  // The host is created but not started, so no menu appears, and the failure names what the run
  // was waiting for.
  Create();
  const app::AutopilotResult result = Fly(30);
  EXPECT_EQ(result.outcome, Outcome::Timeout);
  EXPECT_EQ(result.failure, "frame limit 30 reached waiting for the main menu");
  EXPECT_THAT(lines, ::testing::ElementsAre("Result: timeout after 30 frames"));
}

TEST_F(AutopilotTest, ACoveredWorldButtonIsNotPressedThroughTheCover) {
  ReachMenu();
  // A full-screen panel over the menu takes the pointer, as a person's finger would find it.
  engine::GameObject* menu = app::InputScript::FindObject(world(), "Canvas/MainMenuWindow");
  ASSERT_NE(menu, nullptr);
  // The cover is made a sibling of the menu window, which is why the error calls it Canvas/Cover.
  auto* canvas = menu->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform& cover = engine::RectTransform::Create(world(), "Cover", canvas);
  // Anchors in opposite corners with no extra size stretch the panel over the whole canvas, and
  // the image gives the pointer something to hit.
  cover.SetAnchorMin({0, 0});
  cover.SetAnchorMax({1, 1});
  cover.SetSizeDelta({0, 0});
  cover.gameObject().AddComponent<engine::Image>();

  const app::AutopilotResult result = Fly(3000);
  EXPECT_EQ(result.outcome, Outcome::Error);
  EXPECT_EQ(result.failure, std::string("\"") + app::Autopilot::kWorldButton + "\" is covered by \"Canvas/Cover\"");
  EXPECT_FALSE(Loaded("scenes/world_1"));
  // The frame of the failure is taken from the result, because only the wording of the line is
  // fixed.
  EXPECT_EQ(lines.back(), "Result: error after " + std::to_string(result.frames) + " frames (" + result.failure + ")");
}

TEST_F(AutopilotTest, AMissingWorldButtonIsAnError) {
  ReachMenu();
  engine::GameObject* button = app::InputScript::FindObject(world(), app::Autopilot::kWorldButton);
  ASSERT_NE(button, nullptr);
  // Removed at once, so the button is gone before the first frame of the flight.
  world().DestroyImmediate(button);
  const app::AutopilotResult result = Fly(3000);
  EXPECT_EQ(result.outcome, Outcome::Error);
  EXPECT_EQ(result.failure, std::string("no object at \"") + app::Autopilot::kWorldButton + "\"");
}

TEST_F(AutopilotTest, PlaysAgainOnTheSameWorld) {
  Start();
  // The limit is 36000 frames, an upper bound only: a run that wins stops earlier.
  ASSERT_EQ(Fly(60 * 60 * 10).outcome, Outcome::Victory) << testing::PrintToString(lines);
  const std::vector<std::string> first = lines;
  lines.clear();
  ASSERT_EQ(Fly(60 * 60 * 10).outcome, Outcome::Victory) << testing::PrintToString(lines);
  ASSERT_EQ(lines.size(), first.size());
  // The kill count is the run's own.
  EXPECT_EQ(lines[0], first[0]);
}

TEST_F(AutopilotTest, AnIdlePlayerStepsOnceToStartTheFirstWaveThenStandsStill) {
  Start();
  const app::AutopilotResult result = Fly(1500, app::AutopilotOptions::Play::Idle);
  ASSERT_EQ(result.outcome, Outcome::Timeout);
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.front(), ::testing::StartsWith("Wave 1 started: killed 0, "));
  auto* player = world().FindAnyObjectByType<game::EntityManager>()->GetPlayer();
  ASSERT_NE(player, nullptr);
  const engine::Vector3 before = player->transform().position();
  // The wave is already under way, so a new idle run has no step left to take.
  EXPECT_EQ(Fly(120, app::AutopilotOptions::Play::Idle).outcome, Outcome::Timeout);
  const engine::Vector3 after = player->transform().position();
  // Only the distance on the ground counts, x and z, so a change in height does not matter.
  EXPECT_LT(glm::length(engine::Vector2(after.x - before.x, after.z - before.z)), 0.01f);
}

}  // namespace

namespace {

TEST(ShoppingListTest, ReadsItemsAndRepairsAndNamesTheFieldOfAMistake) {
  const app::ShoppingList list = app::ShoppingList::Parse(
      R"({"buy": [{"zone": "Towers/West", "card": "Bolt Tower"}, {"zone": "Zones/Keep", "name": "stronghold"}],
          "repair": [{"zone": "Zones/GateRepair", "name": "gate"}]})",
      "list");
  ASSERT_EQ(list.buy.size(), 2u);
  EXPECT_EQ(list.buy[0].zone, "Towers/West");
  // An item needs a card or a name. A missing card reads as no value, while a missing name beside
  // a card reads as empty text.
  EXPECT_EQ(list.buy[0].card, std::optional<std::string>("Bolt Tower"));
  EXPECT_EQ(list.buy[0].name, "");
  EXPECT_EQ(list.buy[1].card, std::nullopt);
  EXPECT_EQ(list.buy[1].name, "stronghold");
  ASSERT_EQ(list.repair.size(), 1u);
  EXPECT_EQ(list.repair[0].zone, "Zones/GateRepair");
  EXPECT_EQ(list.repair[0].name, "gate");

  // Each text is paired with the start of its error: the source name given to Parse, then the path
  // of the field, such as buy[0].zone. As only the start is compared, the JSON parser's own words
  // after "list: " are left open.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"{", "list: "},
      {R"({"sell": []})", "list: root.sell: unknown field"},
      {R"({"buy": {}})", "list: buy: expected a list"},
      {R"({"buy": [{"name": "tower"}]})", "list: buy[0].zone: missing"},
      {R"({"buy": [{"zone": ""}]})", "list: buy[0].zone: expected a text"},
      {R"({"buy": [{"zone": "Towers/West"}]})", "list: buy[0].name: missing"},
      {R"({"buy": [{"zone": "Towers/West", "card": 3}]})", "list: buy[0].card: expected a text"},
      {R"({"repair": [{"zone": "Zones/GateRepair"}]})", "list: repair[0].name: missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      app::ShoppingList::Parse(c.text, "list");
      // Reached only if nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "parsed";
    } catch (const std::invalid_argument& e) {
      EXPECT_THAT(e.what(), ::testing::StartsWith(c.error));
    }
  }
}

}  // namespace
