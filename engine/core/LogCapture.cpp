/*
 * Copies the log lines that reach this sink into a list, in arrival order, and answers queries by
 * scanning it.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture(bool print) : passThrough(print) { Log::InstallSink(*this); }

// The sink list is per thread, so this must run on the constructing thread, or that thread keeps a
// dangling pointer.
LogCapture::~LogCapture() { Log::RemoveSink(*this); }

bool LogCapture::Receive(LogLevel level, std::string_view message) {
  // The view may refer to a caller's temporary, so the text is copied.
  recorded.push_back(LogEntry{level, std::string(message)});
  return passThrough;
}

bool LogCapture::Contains(LogLevel level, std::string_view exactMessage) const {
  return std::any_of(recorded.begin(), recorded.end(),
                     [&](const LogEntry& e) { return e.level == level && e.message == exactMessage; });
}

int LogCapture::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(recorded.begin(), recorded.end(), [&](const LogEntry& e) { return e.level == level; }));
}

std::vector<std::string> LogCapture::Messages(LogLevel level) const {
  std::vector<std::string> messages;
  for (const LogEntry& e : recorded) {
    if (e.level == level) messages.push_back(e.message);
  }
  return messages;
}

}  // namespace engine
