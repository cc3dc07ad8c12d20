#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/RoutineRunner.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
  if (this == gameObject_->transform_ || enabled_ == value) return;
  enabled_ = value;
  if (tornDown_) return;
  if (value) {
    if (gameObject_->activeInHierarchy()) HandleActivated();
  } else {
    HandleDeactivated();
  }
}

void Component::HandleActivated() {
  if (tornDown_ || gameObject_->tearingDown_) return;
  if (!awoken_) {
    awoken_ = true;
    if (this == gameObject_->transform_) return;
    InvokeGuarded(name(), [this] { Awake(); });
  }
  if (enabled_ && !enableCalled_ && !tornDown_ && gameObject_->activeInHierarchy()) {
    enableCalled_ = true;
    world().RegisterEnabled(*this);
    InvokeGuarded(name(), [this] { OnEnable(); });
  }
}

void Component::HandleDeactivated() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  world().UnregisterEnabled(*this);
  InvokeGuarded(name(), [this] { OnDisable(); });
}

void Component::HandleTeardown() {
  if (tornDown_) return;
  HandleDeactivated();
  if (routines_) routines_->StopAll();
  if (destroySource_) destroySource_->Cancel();
  if (awoken_ && this != gameObject_->transform_) InvokeGuarded(name(), [this] { OnDestroy(); });
  if (routines_) routines_->StopAll();
  tornDown_ = true;
}

CancellationToken Component::destroyCancellationToken() {
  if (!destroySource_) {
    destroySource_ = std::make_unique<CancellationTokenSource>();
    if (tornDown_) destroySource_->Cancel();
  }
  return destroySource_->Token();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy() || tornDown_) {
    Log::Error(fmt::format("Routine couldn't be started because the game object '{}' is inactive", name()));
    return {};
  }
  if (!routines_) routines_ = std::make_unique<RoutineRunner>(world().tasks());
  return routines_->Start(std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (routines_) routines_->Stop(handle);
}

void Component::StopAllRoutines() {
  if (routines_) routines_->StopAll();
}

void Component::Inject(Resolver& resolver) { (void)resolver; }
void Component::OnTriggerEnter(Collider& other) { (void)other; }
void Component::OnTriggerExit(Collider& other) { (void)other; }
void Component::OnCollisionEnter(const Collision& collision) { (void)collision; }
void Component::OnCollisionExit(const Collision& collision) { (void)collision; }

}  // namespace engine
