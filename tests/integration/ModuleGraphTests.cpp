/*
 * Holds the source tree to its layering by judging the include lines of its files. The first three
 * tests run over the real tree under REDOUBT_SOURCE_DIR and print the offending includes when they
 * fail. The others write a few tiny files into a temporary directory and compare the exact text
 * and module names that come back. A scan takes a root, the top-level folders to read and, if
 * wanted, the deeper folders to be judged as modules of their own; the real run takes those from
 * the architecture document.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/ModuleGraph.h"
#include "tests/support/TempDirectory.h"

namespace {

using test::ModuleGraph;

// Gives an empty string for an empty list, so it can be streamed into an expectation whether or
// not there is something to report.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

// The parent folders come first because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends and a scan right after it
// reads the full text.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Modules deeper than a folder below engine/ or game/ that the architecture document lists.
std::set<std::string> SubModules(const std::set<std::string>& modules) {
  std::set<std::string> deep;
  for (const std::string& module : modules) {
    // "game/Gameplay" has one slash and is skipped, as a scan finds such folders by itself;
    // "game/Gameplay/Gathering" has two and must be named to count as a module.
    if (std::count(module.begin(), module.end(), '/') > 1) deep.insert(module);
  }
  return deep;
}

TEST(ModuleGraphTest, EngineAndGameModulesIncludeEachOtherOneWay) {
  const std::set<std::string> documented =
      test::DocumentedModules(std::filesystem::path(REDOUBT_SOURCE_DIR) / "docs/architecture.md");
  // The document decides where a module is split: a deep folder it does not list is judged as part
  // of the folder above it.
  const ModuleGraph graph = ModuleGraph::Scan(REDOUBT_SOURCE_DIR, {"engine", "game"}, SubModules(documented));
  EXPECT_THAT(graph.Cycles(), testing::IsEmpty()) << Join(graph.Cycles());
  EXPECT_THAT(graph.DetailLeaks(), testing::IsEmpty()) << Join(graph.DetailLeaks());
  EXPECT_THAT(graph.HeaderLoops(), testing::IsEmpty()) << Join(graph.HeaderLoops());
  // A lone include from engine to game need not close a cycle, so the direction is checked
  // separately.
  EXPECT_THAT(graph.Includes("engine", "game"), testing::IsEmpty()) << Join(graph.Includes("engine", "game"));
  // docs/architecture.md lists the modules exactly as they are judged here.
  EXPECT_EQ(graph.Modules(), documented);
}

// The presentation sits beside the game: only the app includes it, and it includes nothing of the game.
TEST(ModuleGraphTest, OnlyTheAppIncludesTheWindowAndTheWindowKnowsOnlyTheEngine) {
  const ModuleGraph graph = ModuleGraph::Scan(REDOUBT_SOURCE_DIR, {"engine", "game", "window"});
  for (const char* from : {"engine", "game"}) {
    SCOPED_TRACE(from);
    EXPECT_THAT(graph.Includes(from, "window"), testing::IsEmpty()) << Join(graph.Includes(from, "window"));
  }
  EXPECT_THAT(graph.Includes("window", "game"), testing::IsEmpty()) << Join(graph.Includes("window", "game"));
}

TEST(ModuleGraphTest, GameIncludesNoPhysicsNavigationOrWindowLibrary) {
  // Matches only angle-bracket includes at the start of a line, with spaces allowed around the
  // hash. A line such as "#include <btFoo.h>" is a hit, while a quoted include or one behind a
  // comment sign is not.
  const std::regex foreign(R"(^\s*#\s*include\s*<(bullet/|Bt|bt|Recast|Detour|DetourCrowd|SDL)[^>]*>)");
  std::vector<std::string> hits;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(REDOUBT_SOURCE_DIR) / "game")) {
    // The recursive iterator yields folders as well as files, and only files have lines to read.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (std::regex_search(line, foreign)) hits.push_back(entry.path().generic_string() + ": " + line);
    }
  }
  EXPECT_THAT(hits, testing::IsEmpty()) << Join(hits);
}

TEST(ModuleGraphTest, APlantedLoopIsNamedWithTheIncludesThatMakeIt) {
  engine::testing::TempDirectory tree;
  Write(tree.path() / "engine/low/A.h", "#pragma once\n#include \"engine/high/B.h\"\n");
  Write(tree.path() / "engine/high/B.h", "#pragma once\n#include \"engine/mid/C.h\"\n");
  Write(tree.path() / "engine/mid/C.h", "#pragma once\n\n#include \"engine/low/A.h\"\n");
  // Side includes a member of the loop but nothing includes side, so it must stay out of the
  // report.
  Write(tree.path() / "engine/side/D.h", "#pragma once\n#include \"engine/low/A.h\"\n");

  const std::vector<std::string> cycles = ModuleGraph::Scan(tree.path(), {"engine"}).Cycles();
  ASSERT_EQ(cycles.size(), 1u);
  // The path follows the includes and ends where it began: high needs mid, mid needs low, low
  // needs high. Below it stands one include for each arrow, in the same order.
  EXPECT_EQ(cycles[0],
            "engine/high -> engine/mid -> engine/low -> engine/high\n"
            "    engine/high/B.h:2 includes engine/mid/C.h\n"
            "    engine/mid/C.h:3 includes engine/low/A.h\n"
            "    engine/low/A.h:2 includes engine/high/B.h");
}

TEST(ModuleGraphTest, AGameModuleIsATopLevelFolderWithEverythingBelowIt) {
  engine::testing::TempDirectory tree;
  Write(tree.path() / "game/UI/PauseWindow.cpp", "#include \"game/Gameplay/Run.h\"\n");
  Write(tree.path() / "game/Gameplay/Run.h", "#pragma once\n");
  // game/UI/PauseWindow.h is never written here, yet the include counts, so the target module
  // follows from the path in the include line. The including file lies in Loading but is charged
  // to game/Gameplay.
  Write(tree.path() / "game/Gameplay/Loading/Loader.cpp", "\n#include \"game/UI/PauseWindow.h\"\n");
  // Sub-folders of one module may include each other.
  Write(tree.path() / "game/Gameplay/Gathering/Drop.h", "#pragma once\n#include \"game/Gameplay/Spawning/Wave.h\"\n");
  Write(tree.path() / "game/Gameplay/Spawning/Wave.h", "#pragma once\n#include \"game/Gameplay/Gathering/Drop.h\"\n");

  const ModuleGraph graph = ModuleGraph::Scan(tree.path(), {"game"});
  EXPECT_EQ(graph.Modules(), (std::set<std::string>{"game/Gameplay", "game/UI"}));
  EXPECT_THAT(graph.Cycles(),
              testing::ElementsAre("game/Gameplay -> game/UI -> game/Gameplay\n"
                                   "    game/Gameplay/Loading/Loader.cpp:2 includes game/UI/PauseWindow.h\n"
                                   "    game/UI/PauseWindow.cpp:1 includes game/Gameplay/Run.h"));

  // A sub-folder named a module of its own is judged on its own.
  const ModuleGraph split = ModuleGraph::Scan(tree.path(), {"game"}, {"game/Gameplay/Gathering"});
  EXPECT_EQ(split.Modules(), (std::set<std::string>{"game/Gameplay", "game/Gameplay/Gathering", "game/UI"}));
  // The loop between game/Gameplay and game/UI is still in this tree, so the split graph holds
  // more than the new loop and the test asks only that this one is among them.
  EXPECT_THAT(split.Cycles(),
              testing::Contains("game/Gameplay -> game/Gameplay/Gathering -> game/Gameplay\n"
                                "    game/Gameplay/Spawning/Wave.h:2 includes game/Gameplay/Gathering/Drop.h\n"
                                "    game/Gameplay/Gathering/Drop.h:2 includes game/Gameplay/Spawning/Wave.h"));
}

TEST(ModuleGraphTest, TheArchitectureDocumentListsModulesInItsTables) {
  engine::testing::TempDirectory tree;
  Write(tree.path() / "architecture.md",
        "Modules are folders; `ignored` here.\n\nEngine:\n\n| module | holds |\n|---|---|\n| `math` | vectors |\n"
        "| `physics`, `nav` | features, `not` a module |\n| `engine/EngineModule` | registration |\n\n"
        "Text after the table, `ignored`.\n\nGame:\n\n| module | holds |\n|---|---|\n| `Gameplay` | the level |\n"
        "| `Gameplay/Gathering` | gathering |\n");
  // Under Engine `math` becomes engine/math, the row with `physics` and `nav` gives two modules,
  // and `engine/EngineModule` gives plain engine, the folder it lies in. Backticked words in the
  // prose or in the second column add nothing.
  EXPECT_EQ(test::DocumentedModules(tree.path() / "architecture.md"),
            (std::set<std::string>{"engine", "engine/math", "engine/nav", "engine/physics", "game/Gameplay",
                                   "game/Gameplay/Gathering"}));
}

// All files lie in one module, where a graph between modules has no edge to show. The way back may
// be indirect: Component.h reaches itself through Ref.h and Object.h, so each of the three is
// named once. Component.cpp is not, since no file includes it.
TEST(ModuleGraphTest, AHeaderThatIncludesItsIncluderBackIsNamed) {
  engine::testing::TempDirectory tree;
  Write(tree.path() / "engine/core/Component.h", "#pragma once\n#include \"engine/core/Ref.h\"\n");
  Write(tree.path() / "engine/core/Ref.h", "#pragma once\n#include \"engine/core/Object.h\"\n");
  Write(tree.path() / "engine/core/Object.h", "#pragma once\n\n#include \"engine/core/Component.h\"\n");
  Write(tree.path() / "engine/core/Component.cpp", "#include \"engine/core/Component.h\"\n");

  EXPECT_THAT(ModuleGraph::Scan(tree.path(), {"engine"}).HeaderLoops(),
              testing::ElementsAre("engine/core/Component.h:2 includes engine/core/Ref.h, which includes it back",
                                   "engine/core/Object.h:3 includes engine/core/Component.h, which includes it back",
                                   "engine/core/Ref.h:2 includes engine/core/Object.h, which includes it back"));
}

TEST(ModuleGraphTest, ADetailHeaderIsPrivateToItsModule) {
  engine::testing::TempDirectory tree;
  Write(tree.path() / "engine/nav/detail/Data.h", "#pragma once\n");
  Write(tree.path() / "engine/nav/NavMesh.cpp", "#include \"engine/nav/detail/Data.h\"\n");
  Write(tree.path() / "engine/ai/Agent.cpp", "#include \"engine/nav/detail/Data.h\"\n");

  const ModuleGraph graph = ModuleGraph::Scan(tree.path(), {"engine"});
  // ai includes nav but not the other way round, so the leak is found without a cycle. The include
  // from NavMesh.cpp is allowed because it stays inside engine/nav.
  EXPECT_THAT(graph.Cycles(), testing::IsEmpty());
  EXPECT_THAT(graph.DetailLeaks(), testing::ElementsAre("engine/ai/Agent.cpp:1 includes engine/nav/detail/Data.h"));
}

}  // namespace
