/*
 * Checks Preferences as a set of typed values held in memory and backed by preferences.json.
 * Construction and Reload read the file, setters and deletions change memory, and Save writes the
 * whole set. Many tests save through one object and build another on the same directory to see
 * what reached the disk. Bad content does not stop construction: it costs the bad entry or the
 * whole set and logs a warning. Interrupted saves are covered too: their temporaries go at the
 * next start that can read the file, or at the next Save.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/FileError.h"
#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
#include "tests/support/KillDuringWrites.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  testing::TempDirectory temp;
  DataDirectory data{temp.path()};
};

TEST_F(PreferencesTest, ValuesSurviveAReloadFromDisk) {
  {
    Preferences prefs(data);
    EXPECT_FALSE(prefs.HasKey("TargetFramerate"));
    prefs.SetInt("TargetFramerate", 30);
    prefs.SetFloat("TargetVolume", 0.35f);
    prefs.SetFloat("Whole", 2.0f);
    prefs.SetString("PlayerName", "Ada \"the\" builder");
    prefs.Save();
  }
  EXPECT_TRUE(Files::Exists(temp / "preferences.json"));

  Preferences reloaded(data);
  EXPECT_TRUE(reloaded.HasKey("TargetFramerate"));
  EXPECT_EQ(reloaded.GetInt("TargetFramerate", 60), 30);
  // The comparison is exact, so the text form must keep enough digits for 0.35f to come back as
  // the same float.
  EXPECT_EQ(reloaded.GetFloat("TargetVolume", 1.0f), 0.35f);
  // A float that happens to be whole is still a float.
  EXPECT_EQ(reloaded.GetFloat("Whole"), 2.0f);
  // Types are not converted: the entry is a float, so the int getter returns its default.
  EXPECT_EQ(reloaded.GetInt("Whole", -1), -1);
  EXPECT_EQ(reloaded.GetString("PlayerName"), "Ada \"the\" builder");
}

TEST_F(PreferencesTest, UnsavedChangesStayInMemoryUntilSaved) {
  Preferences prefs(data);
  prefs.SetInt("A", 1);
  prefs.Save();
  prefs.SetInt("A", 2);
  prefs.SetInt("B", 3);
  EXPECT_EQ(prefs.GetInt("A"), 2);
  // Reload discards what is in memory: A goes back from 2 to the saved 1, and B, which was not
  // saved, disappears.
  prefs.Reload();
  EXPECT_EQ(prefs.GetInt("A"), 1);
  EXPECT_FALSE(prefs.HasKey("B"));
}

TEST_F(PreferencesTest, DefaultsForMissingKeysAndOtherTypes) {
  Preferences prefs(data);
  prefs.SetString("Name", "x");
  EXPECT_EQ(prefs.GetInt("Missing", 60), 60);
  EXPECT_EQ(prefs.GetFloat("Missing", 1.0f), 1.0f);
  EXPECT_EQ(prefs.GetString("Missing", "none"), "none");
  EXPECT_EQ(prefs.GetInt("Name", 7), 7);
  prefs.SetInt("Name", 5);  // a set replaces the type too
  EXPECT_EQ(prefs.GetInt("Name"), 5);
  EXPECT_EQ(prefs.GetString("Name", "gone"), "gone");
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
  Preferences prefs(data);
  prefs.SetInt("A", 1);
  prefs.SetInt("B", 2);
  prefs.DeleteKey("A");
  // Deleting a key that does not exist does nothing.
  prefs.DeleteKey("Nope");
  EXPECT_FALSE(prefs.HasKey("A"));
  EXPECT_TRUE(prefs.HasKey("B"));
  prefs.Save();
  // This clears memory; the file keeps B until the Save below, and the fresh object at the end
  // confirms that it is gone from disk.
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("B"));
  prefs.Save();
  EXPECT_FALSE(Preferences(data).HasKey("B"));
}

TEST_F(PreferencesTest, FloatsWithoutAJsonFormSurviveToo) {
  {
    Preferences prefs(data);
    // JSON has no number for NaN or infinity, so the file has to hold them in some other form. NaN
    // is not equal to itself, which is why it is checked with isnan.
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
    prefs.SetFloat("tiny", 1e-30f);
    prefs.Save();
  }
  Preferences reloaded(data);
  EXPECT_TRUE(std::isnan(reloaded.GetFloat("nan")));
  EXPECT_EQ(reloaded.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(reloaded.GetFloat("tiny"), 1e-30f);
}

TEST_F(PreferencesTest, ACorruptFileStartsEmptyWithAWarning) {
  Files::WriteAllText(temp / "preferences.json", "{ not json");
  // The capture has to start before the constructor, since that is where the file is read and the
  // warning logged.
  LogCapture capture;
  Preferences prefs(data);
  EXPECT_FALSE(prefs.HasKey("anything"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(PreferencesTest, MalformedEntriesAreSkippedAndTheRestKept) {
  // An entry is kept when it is an object with one type name and a value that fits that type. Four
  // entries break this, with one warning each: text under int, a number past the int range, two
  // types at once, and a bare number.
  Files::WriteAllText(temp / "preferences.json",
                      R"({"good": {"int": 4}, "wrongType": {"int": "four"}, "huge": {"int": 9999999999},
                          "twoTypes": {"int": 1, "float": 2.0}, "bare": 5, "name": {"string": "ok"}})");
  LogCapture capture;
  Preferences prefs(data);
  EXPECT_EQ(prefs.GetInt("good"), 4);
  EXPECT_EQ(prefs.GetString("name"), "ok");
  EXPECT_FALSE(prefs.HasKey("wrongType"));
  EXPECT_FALSE(prefs.HasKey("huge"));
  EXPECT_FALSE(prefs.HasKey("twoTypes"));
  EXPECT_FALSE(prefs.HasKey("bare"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4);
}

TEST_F(PreferencesTest, ASaveThatCannotBeWrittenReachesTheCaller) {
  // A directory with something in it cannot be replaced by a file, so the save fails. Construction
  // still succeeds with the same obstacle in place.
  std::filesystem::create_directories(temp / "preferences.json" / "blocked");
  Preferences prefs(data);
  prefs.SetInt("A", 1);
  EXPECT_THROW(prefs.Save(), FileError);
}

// Sorted because directory iteration has no fixed order, so that results can be compared with a
// written list.
std::vector<std::string> FileNames(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A child writes the preferences in a loop, alternating two sets of values, and is killed at seeded random
// moments inside a write: the file always holds one whole set, and the next start leaves no temporary file.
// The sets are as small as the game's, so a write is mostly the file's own work, where the kills should land.
TEST_F(PreferencesTest, AKilledWriteLeavesOneWholeFileAndNoTemporaryAfterTheNextStart) {
  // Only the second set has PlayerName, so the presence of that key tells which set was loaded.
  const auto fillFirst = [](Preferences& prefs) {
    prefs.SetInt("TargetFramerate", 30);
    prefs.SetFloat("TargetVolume", 0.25f);
  };
  const auto fillSecond = [](Preferences& prefs) {
    prefs.SetInt("TargetFramerate", 60);
    prefs.SetFloat("TargetVolume", 1.0f);
    prefs.SetString("PlayerName", "Ada");
  };
  // The two files as a whole write gives them, written elsewhere.
  testing::TempDirectory scratch;
  // The reference texts come from a real Save in a separate directory. DeleteAll drops what an
  // earlier call saved there, so the order of calls does not matter; without it, filling the first
  // set after the second would keep PlayerName.
  const auto textOf = [&](const auto& fill) {
    Preferences elsewhere(scratch / "preferences.json");
    elsewhere.DeleteAll();
    fill(elsewhere);
    elsewhere.Save();
    return Files::ReadAllText(scratch / "preferences.json");
  };
  const std::string firstText = textOf(fillFirst);
  const std::string secondText = textOf(fillSecond);
  // Both objects are built and filled before any write to this directory, so neither picks up the
  // other's keys, and each round of the child has nothing to do but Save.
  Preferences first(data);
  fillFirst(first);
  Preferences second(data);
  fillSecond(second);

  constexpr int kKills = 100;
  int leftTemporaries = 0;
  int sawSecond = 0;
  // The first callback does one write and picks the set to save. The second checks the directory
  // after a kill, and it runs in the test's own process, or its counters would not be visible
  // below.
  const auto writeTime = testing::KillDuringWrites(
      kKills, 2424, [&](bool useSecond) { (useSecond ? second : first).Save(); },
      [&](int kill) {
        // The file is read and the directory listed before a Preferences object is built. Building
        // one removes the temporary, so the count of left temporaries would otherwise stay at
        // zero.
        const std::string held = Files::ReadAllText(temp / "preferences.json");
        ASSERT_TRUE(held == firstText || held == secondText) << "kill " << kill;
        sawSecond += held == secondText ? 1 : 0;
        leftTemporaries += FileNames(temp.path()).size() > 1 ? 1 : 0;

        // Construction alone plays the next start: it loads the surviving set and clears the
        // leftover, with no Save needed.
        const Preferences next(data);
        EXPECT_EQ(next.HasKey("PlayerName"), held == secondText) << "kill " << kill;
        ASSERT_EQ(FileNames(temp.path()), std::vector<std::string>{"preferences.json"}) << "kill " << kill;
      });
  // The kills did land inside writes, and both sets were seen.
  EXPECT_GT(leftTemporaries, 0);
  // Without these bounds the test could pass when each kill missed a write or when one set was
  // never on disk.
  EXPECT_GT(sawSecond, 0);
  EXPECT_LT(sawSecond, kKills);
  std::cout << kKills << " kills, " << leftTemporaries << " left a temporary file, one write takes "
            << writeTime.count() << " us\n";
}

TEST_F(PreferencesTest, StaleTemporariesStayBesideAnUnreadableFileAndGoWithTheNextSave) {
  Files::WriteAllText(temp / "preferences.json", "{ not json");
  Files::WriteAllText(temp / "preferences.json.tmp-a1B2c3", "{\"cut");
  Files::WriteAllText(temp / "other.json.tmp-a1B2c3", "keep");
  LogCapture quiet;
  // The main file cannot be parsed, so construction leaves its temporary alone instead of clearing
  // it as usual.
  Preferences prefs(data);
  EXPECT_EQ(FileNames(temp.path()).size(), 3u) << "they may be all that is left of the preferences";
  // Once a good file is written the old temporary has no more use and is removed. The one that
  // belongs to other.json stays.
  prefs.Save();
  EXPECT_EQ(FileNames(temp.path()), (std::vector<std::string>{"other.json.tmp-a1B2c3", "preferences.json"}));
}

// Opening brackets followed by as many closing ones: Nested(2) is "[[]]".
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// One case: the exact bytes put in the file and the one warning they must cause.
struct BadPreferences {
  // Becomes part of the test's name, so it must be unique among the cases and made of characters
  // GoogleTest accepts there.
  const char* name;
  std::string file;
  // "{file}" stands for the file's path.
  std::string warning;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BadPreferences.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const BadPreferences& c, std::ostream* os) { *os << c.name; }

class BadPreferencesFile : public ::testing::TestWithParam<BadPreferences> {
 protected:
  testing::TempDirectory temp;
  DataDirectory data{temp.path()};
};

// Whatever the file holds, the preferences start empty (or without the bad entry) with one plain warning,
// and the file stays as it is until the next Save.
TEST_P(BadPreferencesFile, StartsWithAWarningAndLeavesTheFile) {
  const BadPreferences& c = GetParam();
  const std::filesystem::path file = temp / "preferences.json";
  Files::WriteAllText(file, c.file);
  std::string warning = c.warning;
  // 6 is the length of "{file}". One occurrence is replaced, so a warning can name the path once.
  if (const auto at = warning.find("{file}"); at != std::string::npos) warning.replace(at, 6, file.string());

  LogCapture capture;
  Preferences prefs(data);
  EXPECT_FALSE(prefs.HasKey("a"));
  // Comparing the whole list makes an additional warning fail as well.
  EXPECT_EQ(capture.Messages(LogLevel::Warning), std::vector<std::string>{warning});
  EXPECT_EQ(Files::ReadAllText(file), c.file);
}

// Text that does not parse, or holds no object at the top, costs the whole file; a value that
// parses but does not fit its type costs its entry. Thus 1e400 overflows a double and stops the
// parse, while 1e300 fits a double but not a float and is skipped. In TooDeep the object is level
// 1 and six characters precede the brackets, so the 256th bracket, at column 262, opens level 257.
// The integer lies one below the lowest 32-bit int. Parser messages are matched word for word, so
// a change in their wording breaks these cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPreferencesFile,
    ::testing::Values(
        BadPreferences{"NotJson", "{ not json",
                       "Preferences: cannot read '{file}', starting empty: parse error at line 1, column 4: syntax "
                       "error while parsing object key - invalid literal; last read: '{ no'; expected string literal"},
        BadPreferences{"Empty", "",
                       "Preferences: cannot read '{file}', starting empty: parse error at line 1, column 1: syntax "
                       "error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
        BadPreferences{"TooDeep", "{\"a\": " + Nested(100000) + "}",
                       "Preferences: cannot read '{file}', starting empty: line 1, column 262: nested deeper than "
                       "256 levels"},
        BadPreferences{"NumberTooLargeForADouble", R"({"a": {"float": 1e400}})",
                       "Preferences: cannot read '{file}', starting empty: number overflow parsing '1e400'"},
        BadPreferences{"IllFormedUtf8", "{\"a\": {\"string\": \"\xC0\"}}",
                       "Preferences: cannot read '{file}', starting empty: parse error at line 1, column 19: syntax "
                       "error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xC0'"},
        BadPreferences{"NotAnObject", "[1, 2]", "Preferences: '{file}' does not hold an object, starting empty"},
        BadPreferences{"FloatPastTheFloatRange", R"({"a": {"float": 1e300}})",
                       "Preferences: skipping malformed entry 'a' in '{file}'"},
        BadPreferences{"IntegerPastTheIntRange", R"({"a": {"int": -2147483649}})",
                       "Preferences: skipping malformed entry 'a' in '{file}'"}),
    [](const ::testing::TestParamInfo<BadPreferences>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
