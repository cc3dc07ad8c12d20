#include "engine/core/Log.h"

#include <memory>
#include <string>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/core/LogCapture.h"

namespace engine {

namespace {

spdlog::logger& Output() {
  // Created on first use; initialisation of a function-local static is thread-safe. Not registered with
  // spdlog's registry, so it cannot clash with loggers made elsewhere.
  static const std::shared_ptr<spdlog::logger> logger = [] {
    auto created = std::make_shared<spdlog::logger>("redoubt", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    created->set_pattern("[%H:%M:%S.%e] [%l] %v");
    created->set_level(spdlog::level::info);
    return created;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
    case LogLevel::Exception:
      return spdlog::level::err;
  }
  return spdlog::level::err;
}

}  // namespace

void Log::Exception(const std::exception& e, std::string_view context) {
  const char* what = e.what();
  const std::string_view whatText = what != nullptr ? what : "";
  if (context.empty()) {
    Write(LogLevel::Exception, whatText);
    return;
  }
  std::string message;
  message.reserve(context.size() + 2 + whatText.size());
  message.append(context).append(": ").append(whatText);
  Write(LogLevel::Exception, message);
}

void Log::Write(LogLevel level, std::string_view message) {
  if (LogCapture* capture = LogCapture::Current()) {
    capture->recorded.push_back(LogEntry{level, std::string(message)});
    if (!capture->passThrough) return;
  }
  Output().log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}

}  // namespace engine
