#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/LogCapture.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/FileError.h"
#include "engine/services/Files.h"
#include "engine/services/Preferences.h"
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
  EXPECT_EQ(reloaded.GetFloat("TargetVolume", 1.0f), 0.35f);
  // A float that happens to be whole is still a float.
  EXPECT_EQ(reloaded.GetFloat("Whole"), 2.0f);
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
  prefs.DeleteKey("Nope");
  EXPECT_FALSE(prefs.HasKey("A"));
  EXPECT_TRUE(prefs.HasKey("B"));
  prefs.Save();
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("B"));
  prefs.Save();
  EXPECT_FALSE(Preferences(data).HasKey("B"));
}

TEST_F(PreferencesTest, FloatsWithoutAJsonFormSurviveToo) {
  {
    Preferences prefs(data);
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
  LogCapture capture;
  Preferences prefs(data);
  EXPECT_FALSE(prefs.HasKey("anything"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(PreferencesTest, MalformedEntriesAreSkippedAndTheRestKept) {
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
  std::filesystem::create_directories(temp / "preferences.json" / "blocked");
  Preferences prefs(data);
  prefs.SetInt("A", 1);
  EXPECT_THROW(prefs.Save(), FileError);
}

}  // namespace
}  // namespace engine
