#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;

  friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

// Records what is logged on the constructing thread while it is alive, so tests can assert exact messages.
// Captures nest: the innermost one records. By default a captured message is not printed.
// Not copyable or movable: the thread's capture stack refers to it.
class LogCapture final : private LogSink {
 public:
  explicit LogCapture(bool passThrough = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return recorded; }
  bool Contains(LogLevel level, std::string_view exactMessage) const;
  int Count(LogLevel level) const;
  std::vector<std::string> Messages(LogLevel level) const;
  void Clear() { recorded.clear(); }

 private:
  bool Receive(LogLevel level, std::string_view message) override;

  std::vector<LogEntry> recorded;
  bool passThrough;
};

}  // namespace engine
