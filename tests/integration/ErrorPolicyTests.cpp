#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/EngineModule.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/LogCapture.h"
#include "engine/scenes/SceneManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "tests/support/AssertionFired.h"
#include "tests/support/ShippedHost.h"
#include "tests/support/TempDirectory.h"

namespace {

using ::test::AssertionFired;

// The standard exceptions that mean "a bug in the calling code": a broken set-up asserts and a caller's
// mistake logs and returns, so none of them is thrown.
constexpr const char* kLogicErrors = "logic_error|invalid_argument|out_of_range|domain_error|length_error";

// "file:line: text" for every line of a .h or .cpp below root/<top> that throws std::<one of types>.
std::vector<std::string> ThrowSites(const std::filesystem::path& root, const std::vector<std::string>& tops,
                                    const std::string& types) {
  const std::regex thrown(R"(\bthrow\s+std::()" + types + R"()\b)");
  const std::regex comment(R"(^\s*//)");
  std::vector<std::string> sites;
  for (const std::string& top : tops) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        if (std::regex_search(line, thrown) && !std::regex_search(line, comment)) {
          sites.push_back(std::filesystem::relative(entry.path(), root).generic_string() + ":" +
                          std::to_string(number) + ": " + line);
        }
      }
    }
  }
  return sites;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST(ErrorPolicyTest, NoLogicErrorIsThrownInEngineOrGame) {
  const std::vector<std::string> logicErrors = ThrowSites(REDOUBT_SOURCE_DIR, {"engine", "game"}, "logic_error");
  EXPECT_THAT(logicErrors, testing::IsEmpty())
      << "a broken set-up is REDOUBT_ASSERT, a caller's mistake REDOUBT_FAIL_IF (engine/core/Check.h):\n"
      << Join(logicErrors);
  // The game keeps std::invalid_argument for save text it refuses; the engine throws none of the family.
  const std::vector<std::string> inEngine = ThrowSites(REDOUBT_SOURCE_DIR, {"engine"}, kLogicErrors);
  EXPECT_THAT(inEngine, testing::IsEmpty()) << Join(inEngine);
}

TEST(ErrorPolicyTest, APlantedThrowIsNamedWithItsLine) {
  engine::testing::TempDirectory tree;
  std::filesystem::create_directories(tree.path() / "engine/low");
  std::filesystem::create_directories(tree.path() / "game/high");
  std::ofstream(tree.path() / "engine/low/A.cpp") << "// a caller may throw std::logic_error at us\n"
                                                  << "void F(bool b) {\n"
                                                  << "  if (b) throw std::logic_error(\"no\");\n"
                                                  << "}\n";
  std::ofstream(tree.path() / "game/high/B.h") << "inline void G() { throw std::out_of_range(\"far\"); }\n";
  std::ofstream(tree.path() / "game/high/notes.txt") << "throw std::logic_error\n";

  EXPECT_THAT(ThrowSites(tree.path(), {"engine", "game"}, "logic_error"),
              testing::ElementsAre("engine/low/A.cpp:3:   if (b) throw std::logic_error(\"no\");"));
  EXPECT_THAT(ThrowSites(tree.path(), {"game"}, kLogicErrors),
              testing::ElementsAre("game/high/B.h:1: inline void G() { throw std::out_of_range(\"far\"); }"));
}

// A broken set-up: a stronghold placed in a scene without its level scope has no stats factory to start with.
TEST(ErrorPolicyTest, AStrongholdOutsideItsLevelScopeAsserts) {
  engine::ScopedAssertionHandler throwing(&AssertionFired::Throw);
  engine::EngineWorld world;
  auto* stronghold = world.CreateGameObject("Keep")->AddComponent<game::Stronghold>();
  try {
    stronghold->Initialize();
    FAIL() << "no assertion";
  } catch (const AssertionFired& fired) {
    EXPECT_EQ(fired.message, "Stronghold Keep was started without its level services");
  }
  EXPECT_EQ(stronghold->Stats, nullptr);
}

// A caller's mistake: asking for a scene the build list does not hold is logged, and the operation fails at
// the next frame's end without unloading what the Single mode would have replaced.
TEST(ErrorPolicyTest, AskingForASceneOutsideTheBuildListLogsAndLeavesTheGameAsItWas) {
  engine::testing::TempDirectory data;
  auto host = app::testing::MakeShippedHost(data.path());
  host->Start();
  host->world().StepFrames(600, 1.0f / 60.0f);
  auto& scenes = host->world().Subsystem<engine::SceneManager>();
  const std::vector<engine::Scene*> loaded = scenes.loadedScenes();
  engine::Scene* active = scenes.activeScene();
  ASSERT_NE(active, nullptr);

  engine::LogCapture capture;
  const int past = host->content().settings().buildSceneCount();
  engine::SceneOperation load = scenes.LoadSceneAsync(past, engine::LoadSceneMode::Single);
  host->world().StepFrames(2, 1.0f / 60.0f);

  EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"Loading a scene failed: no scene has build index " + std::to_string(past)});
  EXPECT_EQ(load.status(), engine::SceneOperationStatus::Failed);
  EXPECT_EQ(load.error(), "no scene has build index " + std::to_string(past));
  EXPECT_EQ(scenes.loadedScenes(), loaded);
  EXPECT_EQ(scenes.activeScene(), active);
}

}  // namespace
