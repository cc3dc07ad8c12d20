/*
 * Holds delayed calls in a vector and runs those that have come due each time Advance is called.
 * Entries leave in two stages, first marked as dropped and then erased, because a running call may
 * add or cancel entries while Advance is still walking the vector. Cancelling and querying find
 * entries by the component's address.
 */
#include "engine/tasks/InvokeScheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/Callbacks.h"
#include "engine/core/World.h"

namespace engine {

InvokeScheduler::InvokeScheduler(World& world) : world_(world) {}

void InvokeScheduler::Invoke(Component& target, std::string methodName, float delaySeconds,
                             std::function<void()> method) {
  if (!method) return;
  Pending pending;
  pending.target = Ref<Component>(&target);
  pending.targetAddress = &target;
  pending.methodName = std::move(methodName);
  // Negative and NaN delays become zero, which still waits for a later frame because of the
  // madeInFrame check in Advance.
  pending.delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
  pending.madeInFrame = world_.time().frameCount;
  pending.call = std::move(method);
  pending_.push_back(std::move(pending));
}

template <class Match>
void InvokeScheduler::Drop(Match&& match) {
  for (Pending& pending : pending_) {
    if (!pending.dropped && match(pending)) pending.dropped = true;
  }
  // Erasing during Advance would shift the entries under its index, so then they are only marked
  // and Advance erases them at its end.
  if (!advancing_) std::erase_if(pending_, [](const Pending& p) { return p.dropped; });
}

void InvokeScheduler::CancelInvoke(const Component& target) {
  Drop([&](const Pending& p) { return p.targetAddress == &target; });
}

void InvokeScheduler::CancelInvoke(const Component& target, std::string_view methodName) {
  Drop([&](const Pending& p) { return p.targetAddress == &target && p.methodName == methodName; });
}

bool InvokeScheduler::IsInvoking(const Component& target) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
    // A new component can be made at the address of a destroyed one; the Ref check keeps the old
    // one's calls from answering for it.
    return !p.dropped && p.targetAddress == &target && p.target.Get() != nullptr;
  });
}

bool InvokeScheduler::IsInvoking(const Component& target, std::string_view methodName) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return !p.dropped && p.targetAddress == &target && p.target.Get() != nullptr && p.methodName == methodName;
  });
}

int InvokeScheduler::pendingCount() const {
  return static_cast<int>(std::count_if(pending_.begin(), pending_.end(),
                                        [](const Pending& p) { return !p.dropped && p.target.Get() != nullptr; }));
}

void InvokeScheduler::Advance(float deltaTime) {
  const std::int64_t frame = world_.time().frameCount;
  advancing_ = true;
  // Calls made while running append to pending_, so walk by index and stop at the count taken now.
  const std::size_t count = pending_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Pending& pending = pending_[i];
    if (pending.dropped) continue;
    if (!pending.target) {
      pending.dropped = true;
      continue;
    }
    if (pending.madeInFrame == frame) continue;
    // With a delay of 0.05 and frames of 0.02, elapsed goes 0.02, 0.04, 0.06, and the call runs in
    // the third counted frame.
    pending.elapsed += deltaTime;
    if (pending.elapsed < pending.delay) continue;
    // Marked before the call runs, so inside it IsInvoking no longer counts this entry, and
    // invoking the same name again adds a new one.
    pending.dropped = true;
    std::function<void()> call = std::move(pending.call);
    const std::string context = "Invoke '" + pending.methodName + "'";
    // pending may move if the call appends, so nothing of it is touched after this.
    InvokeGuarded(context, call);
  }
  advancing_ = false;
  std::erase_if(pending_, [](const Pending& p) { return p.dropped; });
}

}  // namespace engine
