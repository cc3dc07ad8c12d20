#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/reflect/EnumName.h"
#include "engine/services/DataDirectory.h"
#include "engine/tasks/Task.h"

namespace engine {

class World;

enum class DependencyStatus { Available, Unavailable };

inline std::span<const EnumName<DependencyStatus>> EnumNames(DependencyStatus) {
  static constexpr EnumName<DependencyStatus> names[] = {{DependencyStatus::Available, "Available"},
                                                         {DependencyStatus::Unavailable, "Unavailable"}};
  return names;
}

// The analytics service client. Nothing leaves the machine: while collection is on, each event is appended
// as one JSON line to "analytics.jsonl" in the data directory and kept in memory (events()), with the user
// properties set at that moment. While collection is off (the start), events are dropped.
//
//   {"event":"run_finished","time":12.5,"params":{"world_number":2,"result":0},"user":{"build_environment":"x"}}
//
// "time" is the world's unscaled time. A line that cannot be written is logged as an error; the game goes on.
class AnalyticsClient {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  // One parameter of an event: text, a 64-bit integer or a double. A parameter without a value is an empty
  // slot and is left out.
  struct Parameter {
    std::string name;
    std::variant<std::monostate, std::string, std::int64_t, double> value;

    static Parameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static Parameter Int64(std::string name, std::int64_t value) { return {std::move(name), value}; }
    static Parameter Double(std::string name, double value) { return {std::move(name), value}; }
    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    friend bool operator==(const Parameter&, const Parameter&) = default;
  };

  struct LoggedEvent {
    std::string name;
    std::vector<Parameter> parameters;  // empty slots removed
    std::map<std::string, std::string> userProperties;
    double time = 0.0;
  };

  // Writes to the directory's "analytics.jsonl".
  AnalyticsClient(World& world, const DataDirectory& directory);
  // Memory only.
  explicit AnalyticsClient(World& world);

  // Answers on the next frame; there is nothing to install, so the answer is Available.
  Task<DependencyStatus> CheckAndFixDependenciesAsync();

  void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
  bool isCollectionEnabled() const { return collectionEnabled_; }

  // nullopt removes the property.
  void SetUserProperty(const std::string& name, std::optional<std::string> value);
  const std::map<std::string, std::string>& userProperties() const { return userProperties_; }

  void LogEvent(const std::string& name);
  void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

  const std::vector<LoggedEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  const std::optional<std::filesystem::path>& logFile() const { return logFile_; }

 private:
  World& world_;
  std::optional<std::filesystem::path> logFile_;
  bool collectionEnabled_ = false;
  std::map<std::string, std::string> userProperties_;
  std::vector<LoggedEvent> events_;
};

}  // namespace engine
