#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/reflect/MethodFinder.h"

namespace engine {

class World;

// Delayed calls of a component's operation by name, in scaled time, cancellable by name:
//
//   world().Subsystem<InvokeScheduler>().Invoke(*this, "PlayNextRandomWalkingSound", clip->length);
//
// The name finds a method the component lists in its Reflect with `v.Method("Name", &T::Name)`. A call made
// during a frame counts from the next frame, like a Delay: it runs at frame step 5 of the first frame by
// whose end `delaySeconds` of scaled time have passed. It is dropped when its component is destroyed, and
// still runs while the component is disabled or its object inactive. Calls due in the same frame run in the
// order they were made; one that throws is logged and the others still run.
class InvokeScheduler final : public WorldSubsystem {
 public:
  explicit InvokeScheduler(World& world);

  // False (and an error logged) when T lists no such method without arguments.
  template <class T>
  bool Invoke(T& target, std::string_view methodName, float delaySeconds);
  // The same with the operation given directly; methodName is what CancelInvoke and IsInvoking match.
  void Invoke(Component& target, std::string methodName, float delaySeconds, std::function<void()> method);

  void CancelInvoke(const Component& target);
  void CancelInvoke(const Component& target, std::string_view methodName);
  bool IsInvoking(const Component& target) const;
  bool IsInvoking(const Component& target, std::string_view methodName) const;
  int pendingCount() const;

  void Advance(float deltaTime) override;

 private:
  struct Pending {
    Ref<Component> target;
    const Component* targetAddress = nullptr;  // for matching; never dereferenced
    std::string methodName;
    double delay = 0.0;
    double elapsed = 0.0;
    std::int64_t madeInFrame = 0;
    std::function<void()> call;
    bool dropped = false;
  };

  template <class Match>
  void Drop(Match&& match);

  World& world_;
  std::vector<Pending> pending_;
  bool advancing_ = false;
};

template <class T>
bool InvokeScheduler::Invoke(T& target, std::string_view methodName, float delaySeconds) {
  MethodFinder<T> finder(target, methodName);
  target.Reflect(finder);
  std::optional<BoundMethod>& found = finder.found();
  if (!found || found->TakesArgument()) {
    Log::Error("Invoke: '{}' has no method '{}' without arguments", target.gameObject().name(), methodName);
    return false;
  }
  Invoke(target, std::string(methodName), delaySeconds, [method = std::move(*found)] { method.Invoke(); });
  return true;
}

}  // namespace engine
