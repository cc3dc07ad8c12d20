/*
 * Turns each accepted event into a snapshot kept in memory and, when a log path was given, a JSON
 * line on disk. LogEvent filters and stamps the event, ToJson shapes the line and
 * Files::AppendText writes it.
 */
#include "engine/services/AnalyticsClient.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/FileError.h"
#include "engine/services/Files.h"
#include "engine/tasks/Awaitables.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const AnalyticsClient::LoggedEvent& event) {
  Json line = Json::object();
  line["event"] = event.name;
  line["time"] = event.time;
  Json params = Json::object();
  // Two parameters with the same name share one JSON key, so the later value wins in the line,
  // while the event in memory keeps both.
  for (const AnalyticsClient::Parameter& p : event.parameters) {
    if (const auto* text = std::get_if<std::string>(&p.value))
      params[p.name] = *text;
    else if (const auto* integer = std::get_if<std::int64_t>(&p.value))
      params[p.name] = *integer;
    else if (const auto* real = std::get_if<double>(&p.value))
      params[p.name] = *real;
  }
  line["params"] = std::move(params);
  Json user = Json::object();
  for (const auto& [key, value] : event.userProperties) user[key] = value;
  line["user"] = std::move(user);
  return line;
}

}  // namespace

AnalyticsClient::AnalyticsClient(World& world, const DataDirectory& directory)
    : world_(world), logFile_(directory.PathFor(kFileName)) {}

AnalyticsClient::AnalyticsClient(World& world) : world_(world) {}

Task<DependencyStatus> AnalyticsClient::CheckAndFixDependenciesAsync() {
  co_await NextFrame(world_);
  co_return DependencyStatus::Available;
}

void AnalyticsClient::SetUserProperty(const std::string& name, std::optional<std::string> value) {
  if (value) {
    userProperties_.insert_or_assign(name, std::move(*value));
  } else {
    userProperties_.erase(name);
  }
}

void AnalyticsClient::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsClient::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  if (!collectionEnabled_) return;
  LoggedEvent event;
  event.name = name;
  for (const Parameter& p : parameters) {
    if (!p.empty()) event.parameters.push_back(p);
  }
  // A copy, so a later SetUserProperty does not change events already logged.
  event.userProperties = userProperties_;
  event.time = world_.time().unscaledTime;
  if (logFile_) {
    try {
      // An indent of -1 keeps the object on one line. The replace handler swaps invalid UTF-8 for
      // a substitute character; the default one would throw a JSON exception that the FileError
      // handler below does not catch.
      Files::AppendText(*logFile_, ToJson(event).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
    } catch (const FileError& e) {
      Log::Error("Analytics: event '{}' not written: {}", name, e.what());
    }
  }
  // Reached after a failed write too, so memory can hold events the file lacks. The move comes
  // last because ToJson needs the event intact.
  events_.push_back(std::move(event));
}

}  // namespace engine
