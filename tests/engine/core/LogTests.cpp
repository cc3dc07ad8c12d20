/*
 * Checks the text and level that logging calls produce, and where the messages go. A LogCapture
 * takes the messages of its own thread for as long as it is in scope, the innermost one winning,
 * and with none alive the message is printed to stderr. Most tests open a capture, log, and
 * compare the recorded entries exactly.
 */
#include "engine/core/Log.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogEntry;
using engine::LogLevel;

TEST(LogCapture, RecordsExactMessagesWithTheirLevels) {
  LogCapture capture;
  Log::Info("wave 1 started");
  Log::Warning("low gold");
  Log::Error("missing asset");
  Log::Info(std::string("from a string"));
  EXPECT_EQ(capture.entries(), (std::vector<LogEntry>{{LogLevel::Info, "wave 1 started"},
                                                      {LogLevel::Warning, "low gold"},
                                                      {LogLevel::Error, "missing asset"},
                                                      {LogLevel::Info, "from a string"}}));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "low gold"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "low gold"));
  // Contains compares the whole message, so a leading part is not a match.
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "low"));
  EXPECT_EQ(capture.Count(LogLevel::Info), 2);
  EXPECT_EQ(capture.Messages(LogLevel::Info), (std::vector<std::string>{"wave 1 started", "from a string"}));
  capture.Clear();
  EXPECT_TRUE(capture.entries().empty());
}

TEST(LogCapture, FormattedOverloadsFormatAndPlainOnesKeepBraces) {
  LogCapture capture;
  Log::Info("{} + {} = {}", 1, 2, 3);
  Log::Warning("{:.1f}s left", 2.46);
  Log::Error("no tower '{}'", std::string("ballista"));
  // Without arguments the text is not read as a format, so braces that name no valid field pass
  // through.
  Log::Info("literal {braces} stay");
  EXPECT_EQ(capture.entries(), (std::vector<LogEntry>{{LogLevel::Info, "1 + 2 = 3"},
                                                      {LogLevel::Warning, "2.5s left"},
                                                      {LogLevel::Error, "no tower 'ballista'"},
                                                      {LogLevel::Info, "literal {braces} stay"}}));
}

TEST(LogCapture, FormattedArgumentsKeepTheirKindsAndSpecs) {
  LogCapture capture;
  const std::string name = "ballista";
  // The unsigned char prints as the number 7 and not as a character, and 0.1f keeps its short
  // float form instead of the longer digits it would show as a double.
  Log::Info("{} {} {} {} {}", true, 'x', static_cast<unsigned char>(7), 0.1f, 0.1);
  // 3.142 takes five characters, so a width of 8 with zero fill puts three zeros in front; -3 gets
  // two spaces to fill four.
  Log::Info("{:>4}|{:<5}|{:08.3f}|{:x}", -3LL, std::string_view("ab"), 3.14159, 255u);
  Log::Info("{1} before {0}", name, "gate");
  // Doubled braces stand for single ones, so the outer pairs frame the field and give {1}. A null
  // C string prints as (null).
  Log::Info("{{{}}} {}", 1, static_cast<const char*>(nullptr));
  EXPECT_EQ(capture.Messages(LogLevel::Info), (std::vector<std::string>{"true x 7 0.1 0.1", "  -3|ab   |0003.142|ff",
                                                                        "gate before ballista", "{1} (null)"}));
}

TEST(LogCapture, AFieldThatDoesNotSuitItsArgumentIsNotedInsteadOfThrown) {
  LogCapture capture;
  Log::Warning("{:d} towers", "seven");
  // Stops the test if nothing was recorded, since the next line indexes the first message.
  ASSERT_EQ(capture.Count(LogLevel::Warning), 1);
  // rfind from position 0 matches only at the start. The reason that follows is left unchecked.
  EXPECT_EQ(capture.Messages(LogLevel::Warning)[0].rfind("{:d} towers [format error: ", 0), 0u);
}

TEST(LogCapture, ExceptionIsPrefixedByItsContext) {
  LogCapture capture;
  const std::runtime_error error("file not found");
  Log::Exception(error, "Loading save");
  Log::Exception(error);
  EXPECT_EQ(capture.Messages(LogLevel::Exception),
            (std::vector<std::string>{"Loading save: file not found", "file not found"}));
  // Exceptions have a level of their own and do not count as errors.
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST(LogCapture, TheInnermostCaptureRecords) {
  LogCapture outer;
  Log::Info("one");
  {
    // Takes over until the end of this block, so the outer capture misses "two".
    LogCapture inner;
    Log::Info("two");
    EXPECT_EQ(inner.Messages(LogLevel::Info), (std::vector<std::string>{"two"}));
  }
  Log::Info("three");
  EXPECT_EQ(outer.Messages(LogLevel::Info), (std::vector<std::string>{"one", "three"}));
}

TEST(LogCapture, OnlyRecordsItsOwnThread) {
  LogCapture mine;
  std::vector<std::string> workerMessages;
  std::thread worker([&] {
    LogCapture theirs;
    Log::Info("from worker");
    // Copied out before the worker's capture ends; the join below makes it safe to read here.
    workerMessages = theirs.Messages(LogLevel::Info);
  });
  worker.join();
  Log::Info("from main");
  EXPECT_EQ(workerMessages, (std::vector<std::string>{"from worker"}));
  EXPECT_EQ(mine.Messages(LogLevel::Info), (std::vector<std::string>{"from main"}));
}

TEST(LogOutput, PrintsOneLineUnlessCaptured) {
  ::testing::internal::CaptureStderr();
  {
    LogCapture quiet;
    Log::Warning("kept quiet");
  }
  {
    // Passing true makes the capture record the message and print it too.
    LogCapture loud(true);
    Log::Warning("passed through");
    EXPECT_EQ(loud.Count(LogLevel::Warning), 1);
  }
  // Both captures have ended, so this goes straight to stderr.
  Log::Error("printed");
  const std::string output = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(output.find("kept quiet"), std::string::npos);
  EXPECT_NE(output.find("[warning] passed through\n"), std::string::npos);
  EXPECT_NE(output.find("[error] printed\n"), std::string::npos);
}

}  // namespace
