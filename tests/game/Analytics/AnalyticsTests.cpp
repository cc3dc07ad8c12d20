/*
 * Checks how analytics parameters travel from typed values to recorded events: how an automatic
 * type is decided, how the provider converts each type for the service, and which names and
 * parameters the manager sends. The manager tests go through a real service provider into a client
 * and read back the last event it recorded. A last test covers the text that the empty provider
 * builds for logs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/services/AnalyticsClient.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Analytics/AnalyticsParameter.h"
#include "game/Analytics/EmptyAnalyticsProvider.h"
#include "game/Analytics/ServiceAnalyticsProvider.h"

namespace game {
namespace {

using Service = engine::AnalyticsClient::Parameter;

// One value and the type it must resolve to; the name also becomes the suffix of the generated
// test's name.
struct AutoCase {
  const char* name;
  AnalyticsParameter::Value value;
  ParameterType expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when it fails, so
// it has to stay in the struct's namespace.
void PrintTo(const AutoCase& c, std::ostream* os) { *os << c.name; }

class AutoTypeTest : public ::testing::TestWithParam<AutoCase> {};

// The constructor given Auto and the static function must come to the same decision.
TEST_P(AutoTypeTest, IsDecidedFromTheValue) {
  EXPECT_EQ(AnalyticsParameter("k", GetParam().value, ParameterType::Auto).type, GetParam().expected);
  EXPECT_EQ(AnalyticsParameter::DetermineType(GetParam().value), GetParam().expected);
}

// Only int, float and bool get a type of their own here; a double is decided as String although a
// Double type exists, and so is an absent value. GoogleTest needs the names to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Values, AutoTypeTest,
                         ::testing::Values(AutoCase{"Int", 5, ParameterType::Integer},
                                           AutoCase{"Float", 5.0f, ParameterType::Float},
                                           AutoCase{"Bool", true, ParameterType::Boolean},
                                           AutoCase{"None", std::monostate{}, ParameterType::String},
                                           AutoCase{"Double", 2.5, ParameterType::String},
                                           AutoCase{"Text", std::string("x"), ParameterType::String}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ServiceAnalyticsProviderTest, ConvertsEveryTypeAndLeavesNoEmptySlotForDoublesAndVectors) {
  const std::vector<AnalyticsParameter> parameters = {
      {"s", std::string("hi"), ParameterType::String},
      {"i", 7, ParameterType::Integer},
      {"f", 0.5f, ParameterType::Float},
      {"b", false, ParameterType::Boolean},
      {"d", 1.25, ParameterType::Double},
      {"v", engine::Vector3(1.0f, 2.0f, 3.0f), ParameterType::Vector3},
      // Auto of a double is decided as String and sent as its text, not as an empty slot.
      {"auto", 1.5, ParameterType::Auto},
  };
  // Seven parameters become nine because the vector is split into three numbers with the suffixes
  // _x, _y and _z. A bool is sent as the integer 0 or 1 and a float as a double. 0.5 is exact in
  // binary, so widening it still compares equal. The order of the input is kept.
  EXPECT_THAT(
      ServiceAnalyticsProvider::ConvertToServiceParameters(parameters),
      ::testing::ElementsAre(Service::Text("s", "hi"), Service::Int64("i", 7), Service::Double("f", 0.5),
                             Service::Int64("b", 0), Service::Double("d", 1.25), Service::Double("v_x", 1.0),
                             Service::Double("v_y", 2.0), Service::Double("v_z", 3.0), Service::Text("auto", "1.5")));
}

// The manager is declared last and so destroyed first, which takes its provider away before the
// client that the provider was built on.
class AnalyticsManagerTest : public ::testing::Test {
 protected:
  engine::EngineWorld world;
  engine::AnalyticsClient client{world};
  AnalyticsManager manager;

  void SetUp() override {
    client.SetAnalyticsCollectionEnabled(true);
    manager.provider = std::make_unique<ServiceAnalyticsProvider>(client);
  }
  // Call this only after an event has been recorded, since back() on an empty list is undefined.
  const engine::AnalyticsClient::LoggedEvent& Last() const { return client.events().back(); }
};

// A lost run must still carry its result: false is sent as 0 and not left out.
TEST_F(AnalyticsManagerTest, RunFinishedOfALostRunSendsTheResultAsZero) {
  manager.OnRunFinished(2, 4, false);
  EXPECT_EQ(Last().name, "run_finished");
  EXPECT_THAT(Last().parameters, ::testing::ElementsAre(Service::Int64("world_number", 2),
                                                        Service::Int64("wave_number", 4), Service::Int64("result", 0)));
}

TEST_F(AnalyticsManagerTest, EventsCarryTheirFixedNamesAndParameters) {
  manager.LogWaveStarted(1, 3);
  EXPECT_EQ(Last().name, "wave_start");
  EXPECT_THAT(Last().parameters,
              ::testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("wave_number", 3)));
  // World 0 is a real value and must be sent, as must step number 0 below.
  manager.OnRunStarted(0, true);
  EXPECT_EQ(Last().name, "run_start");
  EXPECT_THAT(Last().parameters,
              ::testing::ElementsAre(Service::Int64("world_number", 0), Service::Int64("is_continued", 1)));
  manager.LogTutorialStep("intro", {std::string("Move"), 0});
  EXPECT_EQ(Last().name, "tutorial_step_cleared");
  EXPECT_THAT(Last().parameters,
              ::testing::ElementsAre(Service::Text("tutorial_id", "intro"), Service::Text("tutorial_step_name", "Move"),
                                     Service::Int64("tutorial_step_number", 0)));
  // An unset step name is passed on as no text: an empty slot, left out.
  manager.LogTutorialStep("intro", {std::nullopt, 1});
  EXPECT_THAT(Last().parameters,
              ::testing::ElementsAre(Service::Text("tutorial_id", "intro"), Service::Int64("tutorial_step_number", 1)));
}

TEST(EmptyAnalyticsProviderTest, DescribesParametersForDevelopmentLogs) {
  // The three cases show the formats: an absent value reads null, a float is cut to two decimals
  // (1/3 gives 0.33), and an int is printed plain. Entries are joined by a comma and a space.
  EXPECT_EQ(EmptyAnalyticsProvider::Describe({{"a", std::monostate{}, ParameterType::Auto},
                                              {"b", 1.0f / 3.0f, ParameterType::Auto},
                                              {"c", 4, ParameterType::Auto}}),
            "<color=yellow>a</color>=<color=white>null</color>, <color=yellow>b</color>=<color=white>0.33</color>, "
            "<color=yellow>c</color>=<color=white>4</color>");
}

}  // namespace
}  // namespace game
