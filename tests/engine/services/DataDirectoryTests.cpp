/*
 * Checks how DataDirectory chooses its path and prepares it on disk. Resolve reads variables
 * through a lookup function, so a map can take the place of the process environment. The other
 * tests work under a temporary directory, where EnsureExists either leaves a directory behind or
 * throws FileError.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/services/DataDirectory.h"
#include "engine/services/FileError.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

// The lambda holds its own copy of the map, so it stays valid after the argument is gone. A
// missing variable gives nullopt and an empty one gives an empty string; Resolve has to pass over
// both.
DataDirectory::EnvironmentLookup From(std::map<std::string, std::string> variables) {
  return [variables](std::string_view name) -> std::optional<std::string> {
    const auto it = variables.find(std::string(name));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataDirectoryTest, ResolvesFromTheEnvironmentInOrder) {
  struct Case {
    std::map<std::string, std::string> variables;
    std::string expected;
  };
  // REDOUBT_DATA_DIR is used as given, while the other two get a subdirectory appended. A relative
  // XDG_DATA_HOME is skipped, so "relative/xdg" falls through to HOME.
  const Case cases[] = {
      {{{"REDOUBT_DATA_DIR", "/data/r"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/data/r"},
      {{{"REDOUBT_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/redoubt"},
      {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home/p"}}, "/home/p/.local/share/redoubt"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/redoubt"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/redoubt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DataDirectory::Resolve(From(c.variables)), std::filesystem::path(c.expected)) << c.expected;
  }
  EXPECT_THROW(DataDirectory::Resolve(From({})), FileError);
}

TEST(DataDirectoryTest, NamesFilesInsideAndCreatesItself) {
  testing::TempDirectory temp;
  const DataDirectory dir(temp / "a/b");
  EXPECT_EQ(dir.PathFor("preferences.json"), temp.path() / "a/b/preferences.json");
  dir.EnsureExists();
  EXPECT_TRUE(std::filesystem::is_directory(temp / "a/b"));
}

TEST(DataDirectoryTest, APlainFileInItsPlaceIsAnErrorAndStaysAsItWas) {
  testing::TempDirectory temp;
  std::filesystem::create_directories(temp / "parent");
  { std::ofstream(temp / "parent/data") << "plain"; }
  EXPECT_THROW(DataDirectory(temp / "parent/data").EnsureExists(), FileError);
  // The plain file may also sit in the middle of the path, where no directory can be made beneath
  // it.
  EXPECT_THROW(DataDirectory(temp / "parent/data/inner").EnsureExists(), FileError);
  EXPECT_TRUE(std::filesystem::is_regular_file(temp / "parent/data"));
}

}  // namespace
}  // namespace engine
