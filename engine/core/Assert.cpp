/*
 * Keeps one process-wide handler in an atomic; a failed assertion loads and calls it, then aborts
 * if it returns.
 */
#include "engine/core/Assert.h"

#include <atomic>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

void LogAndAbort(const AssertionFailure& failure) {
  Log::Error("Assertion failed: " + std::string(failure.condition) + " (" + std::string(failure.message) + ") at " +
             failure.file + ":" + std::to_string(failure.line));
  std::abort();
}

std::atomic<AssertionHandler> gHandler{&LogAndAbort};

}  // namespace

AssertionHandler SetAssertionHandler(AssertionHandler handler) {
  // A null handler selects the default, so gHandler never holds null and AssertionFailed can call
  // it unchecked.
  return gHandler.exchange(handler != nullptr ? handler : &LogAndAbort);
}

void AssertionFailed(const AssertionFailure& failure) {
  gHandler.load()(failure);
  // A handler that returns would let the broken state run on.
  std::abort();
}

}  // namespace engine
