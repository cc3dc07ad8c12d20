/*
 * Drives AnalyticsClient and checks both places where an event ends up: the list in memory and the
 * analytics.jsonl file in the data directory. An event takes its time from the world's clock, its
 * parameters from the call and its user properties from what was set earlier. Collection starts
 * switched off, and LogEvent keeps nothing until it is turned on, so the tests that expect events
 * enable it first. A client built without a directory has no log file and keeps its events in
 * memory.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/Files.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

using Parameter = AnalyticsClient::Parameter;

// Splits as getline does: a final newline adds no empty entry, so "a\nb\n" gives two lines and
// empty text gives none. The result cannot show whether the last line was terminated, which has to
// be checked on the raw text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

class AnalyticsClientTest : public ::testing::Test {
 protected:
  testing::TempDirectory temp;
  engine::EngineWorld world;
  // Declared last because it is built from the world and the directory's path, and so it is also
  // destroyed before them.
  AnalyticsClient client{world, DataDirectory(temp.path())};

  std::string LogText() const { return Files::ReadAllText(temp / "analytics.jsonl"); }
};

TEST_F(AnalyticsClientTest, AnEventIsWrittenAsOneJsonLine) {
  client.SetAnalyticsCollectionEnabled(true);
  client.SetUserProperty("build_environment", "production");
  // Two frames of 0.25 make the 0.5 expected as the event's time.
  world.StepFrames(2, 0.25f);
  client.LogEvent("run_finished", {Parameter::Int64("world_number", 2), Parameter::Int64("wave_number", 4),
                                   Parameter::Int64("result", 0), Parameter::Text("note", "line\nbreak"),
                                   Parameter::Double("ratio", 0.5)});

  // The note holds a real newline. Written unescaped, it would split the event and Lines would
  // return two entries.
  const std::string text = LogText();
  ASSERT_EQ(Lines(text).size(), 1u);
  EXPECT_EQ(text.back(), '\n');
  // In these raw strings \n is a backslash and an n, the escaped form. The comparison is on exact
  // text, so parameters must keep the order of the call and are not sorted by name.
  EXPECT_EQ(Lines(text)[0],
            R"({"event":"run_finished","time":0.5,"params":{"world_number":2,"wave_number":4,"result":0,)"
            R"("note":"line\nbreak","ratio":0.5},"user":{"build_environment":"production"}})");
  const auto parsed = nlohmann::json::parse(Lines(text)[0]);
  // An Int64 has to stay an integer in the file; written as 2.0 it would parse as a floating-point
  // number.
  EXPECT_TRUE(parsed["params"]["world_number"].is_number_integer());

  ASSERT_EQ(client.events().size(), 1u);
  EXPECT_EQ(client.events()[0].name, "run_finished");
  EXPECT_EQ(client.events()[0].parameters[1], Parameter::Int64("wave_number", 4));
  EXPECT_EQ(client.events()[0].userProperties.at("build_environment"), "production");
}

TEST_F(AnalyticsClientTest, EventsAppendOneLineEachAndEmptySlotsAreLeftOut) {
  client.SetAnalyticsCollectionEnabled(true);
  // The second parameter has a name but no value. It is dropped from the written line and from the
  // kept event alike, which leaves one in each.
  client.LogEvent("wave_start", {Parameter::Int64("wave_number", 1), Parameter{"unsupported", {}}});
  client.LogEvent("tutorial_step_cleared");
  const std::vector<std::string> lines = Lines(LogText());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["params"].size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "tutorial_step_cleared");
  EXPECT_EQ(client.events()[0].parameters.size(), 1u);
}

TEST_F(AnalyticsClientTest, NothingIsKeptWhileCollectionIsOff) {
  EXPECT_FALSE(client.isCollectionEnabled());
  client.LogEvent("run_start");
  client.SetAnalyticsCollectionEnabled(true);
  // Switching collection on and off with no event in between must not create the file either.
  client.SetAnalyticsCollectionEnabled(false);
  client.LogEvent("run_start");
  EXPECT_TRUE(client.events().empty());
  EXPECT_FALSE(Files::Exists(temp / "analytics.jsonl"));
}

TEST_F(AnalyticsClientTest, UserPropertiesCanBeRemoved) {
  client.SetUserProperty("a", "1");
  // Passing nullopt erases the key, so the event carries an empty map, not a blank value.
  client.SetUserProperty("a", std::nullopt);
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("e");
  EXPECT_TRUE(client.events()[0].userProperties.empty());
}

TEST_F(AnalyticsClientTest, TheDependencyCheckAnswersAvailableOnTheNextFrame) {
  Task<DependencyStatus> check = client.CheckAndFixDependenciesAsync();
  EXPECT_FALSE(check.IsCompleted());
  // The answer is delivered by the world's frame, so the task cannot complete before this step.
  world.Step(0.25f);
  ASSERT_TRUE(check.IsCompleted());
  EXPECT_EQ(check.GetResult(), DependencyStatus::Available);
  EXPECT_EQ(EnumToName(DependencyStatus::Available), "Available");
}

TEST_F(AnalyticsClientTest, AWriteFailureIsLoggedAndTheEventStillKept) {
  // A directory that takes the log file's name makes the append fail.
  std::filesystem::create_directories(temp / "analytics.jsonl");
  client.SetAnalyticsCollectionEnabled(true);
  LogCapture capture;
  client.LogEvent("run_start");
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_EQ(client.events().size(), 1u);
}

TEST(AnalyticsClientMemoryTest, AClientWithoutADirectoryKeepsEventsInMemoryOnly) {
  engine::EngineWorld world;
  AnalyticsClient client(world);
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("run_start", {Parameter::Int64("is_continued", 1)});
  EXPECT_FALSE(client.logFile().has_value());
  EXPECT_EQ(client.events().size(), 1u);
}

}  // namespace
}  // namespace engine
