#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

namespace {
// The one piece of mutable static state the engine allows: per thread, so parallel tests never share it.
thread_local std::vector<LogCapture*> captureStack;
}  // namespace

LogCapture::LogCapture(bool print) : passThrough(print) { captureStack.push_back(this); }

LogCapture::~LogCapture() {
  // Normally the top; searching from the back also copes with captures ended out of order.
  const auto it = std::find(captureStack.rbegin(), captureStack.rend(), this);
  if (it != captureStack.rend()) captureStack.erase(std::next(it).base());
}

LogCapture* LogCapture::Current() { return captureStack.empty() ? nullptr : captureStack.back(); }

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
