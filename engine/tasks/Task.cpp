/*
 * Tells cancellations from other exceptions and logs the latter for tasks whose outcome nobody
 * read.
 */
#include "engine/tasks/Task.h"

#include "engine/core/Log.h"
#include "engine/core/OperationCanceledException.h"

namespace engine::detail {

bool IsCancellation(const std::exception_ptr& error) noexcept {
  if (!error) return false;
  try {
    // An exception_ptr does not expose its type, so it is rethrown and sorted by the catch
    // clauses.
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportUnobservedTask(const std::exception_ptr& error) noexcept {
  if (IsCancellation(error)) return;
  Log::ExceptionNoThrow(error, "A forgotten task ended with an exception that is not a std::exception");
}

}  // namespace engine::detail
