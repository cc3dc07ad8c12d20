#pragma once

#include <exception>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

// Engine and game logging: one plain-text line per message on stderr, through spdlog.
// While a LogCapture is alive on the calling thread, messages go to it instead (see LogCapture.h).
// The plain overloads log their text as is; braces are only interpreted when arguments follow.
class Log {
public:
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  // Printed at error level as "<context>: <what>", or "<what>" without a context.
  static void Exception(const std::exception& e, std::string_view context = {});

  template <class... A>
  static void Info(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
  }
  template <class... A>
  static void Error(fmt::format_string<A...> format, A&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);
};

}  // namespace engine
