/*
 * Plays JSON input scripts against the shipped game and checks what the scenes, windows, log and
 * save files show afterwards. A fixture test calls Start to build a host over a temporary data
 * directory, then hands script text to Run, which parses it and plays it in that host's world. A
 * script that cannot go on reports a failure text naming the step, which the tests compare word
 * for word. The last two tests need no host, since they look only at the parser's messages and
 * limits.
 */
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "app/InputScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Loading/SaveSystemLoadingStep.h"
#include "game/Loading/SceneLoader.h"
#include "game/Managers/SceneRegistry.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/UIManager.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

class ShellScriptTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the directory and the log, declared before the
  // host, both outlive it.
  engine::testing::TempDirectory data;
  engine::LogCapture log;
  // Null until Start has run. Run, world and Save dereference it unchecked, so a test calls Start
  // before them.
  std::unique_ptr<app::GameHost> host;

  // The new host is built before the assignment drops an old one. A test that starts twice over
  // the same directory therefore resets host first, or two hosts would overlap.
  void Start() {
    host = app::testing::MakeShippedHost(data.path(), app::testing::FirstLaunch::AtTheMenu);
    host->Start();
  }
  // A step that fails comes back in the Result, while malformed script text throws
  // std::invalid_argument out of Parse and fails the test at once.
  app::InputScript::Result Run(const std::string& json) {
    return app::InputScript::Parse(json, "script").Run(host->world());
  }
  engine::World& world() { return host->world(); }
  game::SaveLoadSystem& Save() { return *world().FindAnyObjectByType<game::SaveLoadSystem>(true); }
};

TEST_F(ShellScriptTest, ALockedWorldIgnoresThePressAndAnUnlockedOneStartsItsLevel) {
  Start();
  const auto script = app::InputScript::Load(REDOUBT_FIXTURES_DIR "/scripts/play_first_world.json");
  // The press on the locked world reaches its lock, not the world: nothing loads.
  auto partial = script;
  // Steps 0 to 3 run here and the rest further down in the same world, which leaves a pause to
  // check the state in between. The script must keep its press on the locked world within its
  // first four steps; when steps are added before it, both fours have to change.
  partial.steps.resize(4);
  ASSERT_TRUE(partial.Run(world()).completed);
  engine::GameObject* riverside =
      app::InputScript::FindObject(world(), "Canvas/MainMenuWindow/WorldList/Content/Riverside");
  const engine::Rect r = riverside->GetComponent<engine::RectTransform>()->screenRect();
  // Aims at the centre of the world's rectangle: with x 100 and width 300 the ray goes through x
  // 250. The lock has to be what is hit there, as a press lands on what the ray finds.
  const auto hit = world().Subsystem<engine::EventSystem>().Raycast({r.x + r.width / 2, r.y + r.height / 2});
  ASSERT_TRUE(hit.isValid());
  EXPECT_EQ(hit.gameObject->name(), "Lock");
  EXPECT_EQ(world().Subsystem<engine::SceneManager>().GetSceneByPath("scenes/world_2"), nullptr);
  EXPECT_TRUE(app::InputScript::IsWindowShown(world(), "MainMenuWindow"));

  auto rest = script;
  rest.steps.erase(rest.steps.begin(), rest.steps.begin() + 4);
  const app::InputScript::Result result = rest.Run(world());
  ASSERT_TRUE(result.completed) << result.failure;
  // By the end of the script the level has been left again, so its scene is gone and the menu's is
  // loaded.
  EXPECT_EQ(world().Subsystem<engine::SceneManager>().GetSceneByPath("scenes/world_1"), nullptr);
  EXPECT_NE(world().Subsystem<engine::SceneManager>().GetSceneByPath("scenes/main_menu"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ShellScriptTest, EveryWorldOfTheRegistryLoadsAndReturnsToTheMenu) {
  Start();
  ASSERT_TRUE(Run(R"([{"waitFor": {"window": "MainMenuWindow"}}])").completed);
  auto* loader = world().FindAnyObjectByType<game::SceneLoader>(true);
  for (const auto& scene : loader->GetSceneRegistry()->Scenes()) {
    // The menu is in the registry too, but it is where each round ends and has no gameplay window
    // to wait for.
    if (scene->sceneID == "MainMenu") continue;
    SCOPED_TRACE(scene->sceneID);
    // Goes straight to the loader instead of pressing in the menu, so worlds that are still locked
    // there are loaded as well. The script then steps the world until the gameplay window is up.
    loader->LoadGameplayScene(scene.Get());
    const auto result = Run(R"([{"waitFor": {"window": "GameplayWindow"}}, {"wait": 1},
                                {"press": "Canvas/GameplayWindow/Menu"}, {"waitFor": {"window": "MainMenuWindow"}}])");
    ASSERT_TRUE(result.completed) << result.failure;
    EXPECT_EQ(loader->CurrentlyLoadedScene()->sceneID, "MainMenu");
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ShellScriptTest, BackNavigationGoesThroughTheHistoryAndHiddenButtonsDoNotReact) {
  Start();
  ASSERT_TRUE(Run(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1}])").completed);
  auto* ui = world().FindAnyObjectByType<game::UIManager>(true);
  // Kept from before the second window opens, to compare with the window that Return brings back.
  game::Window* menu = ui->CurrentWindow();
  // A second window with a back button, in the persistent scene next to the menu.
  engine::RectTransform& canvas =
      *menu->gameObject().transform().parent()->gameObject().GetComponent<engine::RectTransform>();
  engine::RectTransform& details = engine::RectTransform::Create(world(), "Details", &canvas);
  // Inactive before it gets its window component, so it stays out of sight until OpenWindow shows
  // it.
  details.gameObject().SetActive(false);
  auto* detailsWindow = details.gameObject().AddComponent<game::Window>();
  engine::RectTransform& back = engine::RectTransform::Create(world(), "Back", &details);
  back.SetSizeDelta({200, 100});
  back.SetAnchoredPosition({0, -800});  // where the menu's reset button would be
  back.gameObject().AddComponent<engine::Image>();
  back.gameObject().AddComponent<engine::Button>()->onClick.AddListener([ui] { ui->Return(); });
  // The menu becomes the one entry of the history and Details the current window. Return later
  // takes that entry out again, which is why the history ends empty.
  ui->OpenWindow(detailsWindow, true);
  ASSERT_EQ(ui->windowHistory.size(), 1u);

  // The menu's play button is hidden with the menu: the press fails the script and reaches nothing.
  auto result = Run(R"([{"press": "Canvas/MainMenuWindow/Play"}, {"wait": 0.5}])");
  EXPECT_FALSE(result.completed);
  EXPECT_EQ(result.failure, "step 0: \"Canvas/MainMenuWindow/Play\" is inactive");
  EXPECT_EQ(ui->CurrentWindow(), detailsWindow);
  EXPECT_FALSE(world().FindAnyObjectByType<game::SceneLoader>(true)->IsLoading());

  result = Run(R"([{"press": "Canvas/Details/Back"}, {"waitFor": {"window": "MainMenuWindow"}}])");
  ASSERT_TRUE(result.completed) << result.failure;
  EXPECT_EQ(ui->CurrentWindow(), menu);
  EXPECT_TRUE(ui->windowHistory.empty());
  EXPECT_FALSE(details.gameObject().activeSelf());
}

TEST_F(ShellScriptTest, APressOnWhatThePlayerCannotPressFailsTheScriptAndReachesNothing) {
  Start();
  ASSERT_TRUE(Run(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1}])").completed);
  engine::GameObject* play = app::InputScript::FindObject(world(), "Canvas/MainMenuWindow/Play");
  ASSERT_NE(play, nullptr);
  // Off for the second case of the table, and switched on again before the raycast at the end.
  play->GetComponent<engine::Button>()->SetInteractable(false);

  // The failure texts leave out the step prefix, which the loop adds: the last case becomes step
  // 0: no object at "Canvas/MainMenuWindow/Nothing".
  const struct {
    const char* path;
    const char* failure;
  } cases[] = {
      // The third world lies below the list's viewport, over the play button.
      {"Canvas/MainMenuWindow/WorldList/Content/Highlands",
       "\"Canvas/MainMenuWindow/WorldList/Content/Highlands\" lies outside its scroll view's viewport"},
      {"Canvas/MainMenuWindow/Play", "\"Canvas/MainMenuWindow/Play\" is not interactable"},
      {"Canvas/MainMenuWindow/Nothing", "no object at \"Canvas/MainMenuWindow/Nothing\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // The path goes into the JSON unescaped, so a path in the table must not hold quotes or
    // backslashes.
    const auto result = Run(std::string(R"([{"press": ")") + c.path + R"("}, {"wait": 0.5}])");
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(result.failure, std::string("step 0: ") + c.failure);
  }
  EXPECT_TRUE(app::InputScript::IsWindowShown(world(), "MainMenuWindow"));
  EXPECT_FALSE(world().FindAnyObjectByType<game::SceneLoader>(true)->IsLoading());

  // A finger where the third world would be, were nothing clipped, lands on what shows there: the play button.
  play->GetComponent<engine::Button>()->SetInteractable(true);
  const engine::Rect hidden = app::InputScript::FindObject(world(), "Canvas/MainMenuWindow/WorldList/Content/Highlands")
                                  ->GetComponent<engine::RectTransform>()
                                  ->screenRect();
  const auto hit = world().Subsystem<engine::EventSystem>().Raycast(hidden.center());
  ASSERT_TRUE(hit.isValid());
  EXPECT_EQ(hit.gameObject.Get(), play);
}

TEST_F(ShellScriptTest, ACorruptSaveIsKeptAsideAndTheMenuIsReached) {
  const std::string corrupt = "this is not a save file {{{";
  // Has to be in place before Start, because the save is read during the loading sequence.
  engine::Files::WriteAllText(data / "PlayerData.save", corrupt);
  Start();
  const auto result = Run(R"([{"waitFor": {"window": "MainMenuWindow"}}, {"wait": 1}])");
  ASSERT_TRUE(result.completed) << result.failure;
  EXPECT_THAT(log.Messages(engine::LogLevel::Info), ::testing::Contains("Loading sequence finished"));
  const std::filesystem::path kept = data / "PlayerData.save.unreadable";
  ASSERT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(engine::Files::ReadAllText(kept), corrupt);
  // The bad file was moved, not copied: nothing is left under the save's own name until the next
  // save.
  EXPECT_FALSE(std::filesystem::exists(data / "PlayerData.save"));
  const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.back(), ::testing::HasSubstr(kept.string()));

  // A later save writes a fresh, readable file and leaves the kept one alone.
  Save().SaveLevelAsCleared("World1");
  Save().SaveGame();
  ASSERT_TRUE(std::filesystem::exists(data / "PlayerData.save"));
  EXPECT_EQ(engine::Files::ReadAllText(kept), corrupt);

  // A second corrupt file does not overwrite the first one kept.
  host.reset();
  engine::Files::WriteAllText(data / "PlayerData.save", "second bad file");
  Start();
  ASSERT_TRUE(Run(R"([{"waitFor": {"window": "MainMenuWindow"}}])").completed);
  EXPECT_EQ(engine::Files::ReadAllText(kept), corrupt);
  // The plain name is already taken by the first file, so the second one gets a numbered suffix.
  EXPECT_EQ(engine::Files::ReadAllText(data / "PlayerData.save.unreadable-2"), "second bad file");
}

// Each message starts with the name given to Parse, here "s", followed by the path to the bad
// value. Steps count from 0, so a fault in the second step reads steps[1].
TEST(InputScriptTest, ErrorsNameTheStep) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"([{"jump": 1}])", "s: steps[0]: unknown step \"jump\""},
      {R"({"frameLimit": 0, "steps": []})", "s: frameLimit: expected a whole number"},
      {R"([{"drag": {"from": [1], "to": [2, 3]}}])", "s: steps[0].drag.from: expected a point"},
      {R"([{"waitFor": {"level": "x"}}])", "s: steps[0].waitFor: unknown kind \"level\""},
      {R"([{"press": 3}])", "s: steps[0].press: expected an object path"},
      // Longer than the longest frame limit: its frames would not fit an int.
      {R"([{"wait": 1e10}])", "s: steps[0].wait: expected seconds from 0 to 1666667"},
      {R"([{"wait": 1666668}])", "s: steps[0].wait: expected seconds from 0 to 1666667"},
      {R"([{"wait": -1}])", "s: steps[0].wait: expected seconds from 0 to 1666667"},
      {R"([{"wait": 1}, {"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1e10}}])",
       "s: steps[1].drag.seconds: expected seconds from 0 to 1666667"},
      {R"([{"stick": {"move": [0, 1], "seconds": 1e300}}])", "s: steps[0].stick.seconds: expected seconds from 0"},
      {"[", "s: parse error at line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      app::InputScript::Parse(c.text, "s");
      // Reached only when Parse accepts the text. An exception of another type is not caught here
      // and fails the whole test.
      ADD_FAILURE() << "parsed";
    } catch (const std::invalid_argument& e) {
      // Only the start is compared, so a message may go on with details, such as the JSON parser's
      // own words after the line number.
      EXPECT_THAT(e.what(), ::testing::StartsWith(c.error));
    }
  }
}

// The limits on seconds and on frames have to agree. At 60 frames a second, 1666666 seconds make
// 99999960 frames, just within the limit of 100000000, while one second more would make 100000020.
// Changing one constant without the other breaks the last check.
TEST(InputScriptTest, TheLongestStepIsTheLongestFrameLimit) {
  const app::InputScript script =
      app::InputScript::Parse(R"({"frameLimit": 100000000, "steps": [{"wait": 1666666}]})", "s");
  EXPECT_EQ(script.frameLimit, app::InputScript::kMaxFrameLimit);
  EXPECT_EQ(app::InputScript::FramesFor(app::InputScript::kMaxSeconds), app::InputScript::kMaxFrameLimit);
}

}  // namespace
