#pragma once

#include <string_view>

namespace engine {

// A broken invariant: a bug in our code, never bad data (that throws) or a caller's misuse (that logs and
// returns). The handler is called with the failed condition and where it failed; the default one logs and
// aborts. Tests install a handler that throws so they can watch an assertion fire.
struct AssertionFailure {
  std::string_view condition;
  std::string_view message;
  // __FILE__ and __LINE__ rather than std::source_location, which clang 14 cannot provide with libstdc++.
  const char* file;
  int line;
};
using AssertionHandler = void (*)(const AssertionFailure&);

// Returns the handler it replaces. Process-wide: the one piece of global state, set only by tests and the app.
AssertionHandler SetAssertionHandler(AssertionHandler handler);
[[noreturn]] void AssertionFailed(const AssertionFailure& failure);

// Restores the previous handler when it goes out of scope.
class ScopedAssertionHandler {
 public:
  explicit ScopedAssertionHandler(AssertionHandler handler) : previous_(SetAssertionHandler(handler)) {}
  ~ScopedAssertionHandler() { SetAssertionHandler(previous_); }
  ScopedAssertionHandler(const ScopedAssertionHandler&) = delete;
  ScopedAssertionHandler& operator=(const ScopedAssertionHandler&) = delete;

 private:
  AssertionHandler previous_;
};

}  // namespace engine

// Checked in every build type: the cost is a branch, and a broken invariant must never run on silently.
#define REDOUBT_ASSERT(condition, message)                                  \
  do {                                                                      \
    if (!(condition)) [[unlikely]]                                          \
      ::engine::AssertionFailed({#condition, message, __FILE__, __LINE__}); \
  } while (false)
