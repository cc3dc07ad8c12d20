#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/ModuleGraph.h"
#include "tests/support/TempDirectory.h"

namespace {

using test::ModuleGraph;

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(ModuleGraphTest, EngineAndGameModulesIncludeEachOtherOneWay) {
  const ModuleGraph graph = ModuleGraph::Scan(REDOUBT_SOURCE_DIR, {"engine", "game"});
  EXPECT_THAT(graph.Cycles(), testing::IsEmpty()) << Join(graph.Cycles());
  EXPECT_THAT(graph.DetailLeaks(), testing::IsEmpty()) << Join(graph.DetailLeaks());
  EXPECT_THAT(graph.HeaderLoops(), testing::IsEmpty()) << Join(graph.HeaderLoops());
  EXPECT_THAT(graph.Includes("engine", "game"), testing::IsEmpty()) << Join(graph.Includes("engine", "game"));
}

TEST(ModuleGraphTest, GameIncludesNoPhysicsNavigationOrWindowLibrary) {
  const std::regex foreign(R"(^\s*#\s*include\s*<(bullet/|Bt|bt|Recast|Detour|DetourCrowd|SDL)[^>]*>)");
  std::vector<std::string> hits;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::filesystem::path(REDOUBT_SOURCE_DIR) / "game")) {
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
  Write(tree.path() / "engine/side/D.h", "#pragma once\n#include \"engine/low/A.h\"\n");

  const std::vector<std::string> cycles = ModuleGraph::Scan(tree.path(), {"engine"}).Cycles();
  ASSERT_EQ(cycles.size(), 1u);
  EXPECT_EQ(cycles[0],
            "engine/high -> engine/mid -> engine/low -> engine/high\n"
            "    engine/high/B.h:2 includes engine/mid/C.h\n"
            "    engine/mid/C.h:3 includes engine/low/A.h\n"
            "    engine/low/A.h:2 includes engine/high/B.h");
}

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
  EXPECT_THAT(graph.Cycles(), testing::IsEmpty());
  EXPECT_THAT(graph.DetailLeaks(), testing::ElementsAre("engine/ai/Agent.cpp:1 includes engine/nav/detail/Data.h"));
}

}  // namespace
