#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Runs one engine callback into user code. A failing callback is logged and the frame goes on, so one broken
// component cannot stop the others.
template <class F>
void InvokeGuarded(std::string_view context, F&& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Exception(e, context);
  } catch (...) {
    Log::Error(std::string(context) + ": unknown exception");
  }
}

// The same, with the context made by context() only when the callback fails: the frame loop runs this for
// every component, and looking up a name there would cost more than the call.
template <class C, class F>
void InvokeGuardedLazy(C&& context, F&& callback) {
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Exception(e, context());
  } catch (...) {
    Log::Error(std::string(context()) + ": unknown exception");
  }
}

}  // namespace engine
