/*
 * Runs a condition's hooks so that an exception one throws is logged instead of reaching the
 * owning node, and lets OnEnd run only after a start.
 */
#include "engine/behaviour/Condition.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {
namespace {

template <class F>
bool Guarded(const std::string& context, F&& hook) {
  try {
    hook();
    return true;
  } catch (const std::exception& e) {
    Log::Exception(e, context);
  } catch (...) {
    Log::Error(context + ": unknown exception");
  }
  return false;
}

}  // namespace

void Condition::Start() {
  if (started_) End();
  // Set before the hook, so End still calls OnEnd after an OnStart that threw.
  started_ = true;
  Guarded(LogContext(), [this] { OnStart(); });
}

bool Condition::Evaluate() {
  bool answer = false;
  if (!Guarded(LogContext(), [&] { answer = IsTrue(); })) answer = false;
  // A throwing IsTrue counts as false before negation, so with negate_ set it yields true.
  return answer != negate_;
}

void Condition::End() {
  if (!started_) return;
  started_ = false;
  Guarded(LogContext(), [this] { OnEnd(); });
}

}  // namespace engine
