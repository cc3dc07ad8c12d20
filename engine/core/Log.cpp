#include "engine/core/Log.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace engine {

namespace {

// The one piece of mutable static state the engine allows: per thread, so parallel tests never share it.
thread_local std::vector<LogSink*> sinks;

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

void Log::ExceptionNoThrow(const std::exception_ptr& error, std::string_view unknownMessage) noexcept {
  if (!error) return;
  try {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      Exception(e);
    } catch (...) {
      Error(unknownMessage);
    }
  } catch (...) {}
}

std::string Log::Format(std::string_view format, std::initializer_list<LogArg> args) {
  fmt::dynamic_format_arg_store<fmt::format_context> store;
  store.reserve(args.size(), 0);
  for (const LogArg& arg : args) {
    switch (arg.kind()) {
      case LogArg::Kind::Bool:
        store.push_back(arg.boolValue());
        break;
      case LogArg::Kind::Char:
        store.push_back(arg.charValue());
        break;
      case LogArg::Kind::Signed:
        store.push_back(arg.signedValue());
        break;
      case LogArg::Kind::Unsigned:
        store.push_back(arg.unsignedValue());
        break;
      case LogArg::Kind::Float:
        store.push_back(arg.floatValue());
        break;
      case LogArg::Kind::Double:
        store.push_back(arg.doubleValue());
        break;
      case LogArg::Kind::LongDouble:
        store.push_back(arg.longDoubleValue());
        break;
      case LogArg::Kind::String:
        store.push_back(fmt::string_view(arg.stringValue().data(), arg.stringValue().size()));
        break;
      case LogArg::Kind::Pointer:
        store.push_back(arg.pointerValue());
        break;
    }
  }
  try {
    return fmt::vformat(fmt::string_view(format.data(), format.size()), store);
  } catch (const fmt::format_error& e) {
    // The field count is checked when compiling; a field that does not suit its argument ("{:d}" for a string) is
    // only found here, and a log line should not throw.
    std::string text(format);
    text.append(" [format error: ").append(e.what()).append("]");
    return text;
  }
}

void Log::Write(LogLevel level, std::string_view message) {
  if (!sinks.empty() && !sinks.back()->Receive(level, message)) return;
  Output().log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}

void Log::InstallSink(LogSink& sink) { sinks.push_back(&sink); }

void Log::RemoveSink(LogSink& sink) {
  // Normally the top; searching from the back also copes with sinks removed out of order.
  const auto it = std::find(sinks.rbegin(), sinks.rend(), &sink);
  if (it != sinks.rend()) sinks.erase(std::next(it).base());
}

}  // namespace engine
