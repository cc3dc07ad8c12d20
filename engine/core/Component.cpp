#include "engine/core/Component.h"

#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// What only some components use, kept out of every component's own size.
struct ComponentExtras {
  std::unique_ptr<CancellationTokenSource> destroySource;
  std::unique_ptr<RoutineRunner> routines;
};

namespace {

// By component, for the few that have them. Never destroyed, like the life tokens' table.
std::unordered_map<const Component*, ComponentExtras>& AllExtras() {
  static auto* extras = new std::unordered_map<const Component*, ComponentExtras>();
  return *extras;
}

#if defined(__GNUC__) && !defined(__clang__)
using PassFunction = void (*)(Component*);
using PassMember = void (Component::*)();

// GCC reads the final overrider out of the object's vtable when a bound pointer to a virtual member function
// is converted to a plain function pointer (a documented extension), so an override is never missed: the
// answer comes from the object's own class, however deep it derives.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
PassFunction FinalOverrider(Component& component, PassMember pass) { return (PassFunction)(component.*pass); }
#pragma GCC diagnostic pop
#endif

}  // namespace

Component::Component() = default;

Component::~Component() {
  // Normally done by the teardown; a component freed without one must not leave itself in the world's lists.
  if (enableCalled_ || startPending_ || (!hasOnePass() && slot_ != kNoSlot)) {
    World& w = world();
    if (enableCalled_) w.UnregisterEnabled(*this);
    w.CancelStart(*this);
    w.ReleaseRegistration(*this);
  }
  if (hasExtras_) auto gone = AllExtras().extract(this);  // freed once out of the table
}

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool value) {
  if (this == &gameObject_->transform() || enabled_ == value) return;
  enabled_ = value;
  if (tornDown_) return;
  if (value) {
    if (gameObject_->activeInHierarchy()) HandleActivated();
  } else {
    HandleDeactivated();
  }
}

std::uint8_t Component::OverriddenPasses() {
#if defined(__GNUC__) && !defined(__clang__)
  // The object's Transform is final and overrides no pass, so it gives the base versions.
  Component& plain = gameObject_->transform();
  const PassMember passes[kPassCount] = {&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
  std::uint8_t overridden = 0;
  for (int pass = 0; pass < kPassCount; ++pass) {
    if (FinalOverrider(*this, passes[pass]) != FinalOverrider(plain, passes[pass])) overridden |= 1u << pass;
  }
  return overridden;
#else
  // No way to read the vtable: every component takes part in every pass.
  return (1u << kPassCount) - 1;
#endif
}

ComponentExtras& Component::extras() {
  hasExtras_ = true;
  return AllExtras()[this];
}

void Component::HandleActivated() {
  if (tornDown_ || gameObject_->tearingDown_) return;
  const auto context = [this]() -> const std::string& { return name(); };
  if (!awoken_) {
    awoken_ = true;
    if (this == &gameObject_->transform()) return;
    InvokeGuardedLazy(context, [this] { Awake(); });
  }
  if (enabled_ && !enableCalled_ && !tornDown_ && gameObject_->activeInHierarchy()) {
    enableCalled_ = true;
    world().RegisterEnabled(*this);
    InvokeGuardedLazy(context, [this] { OnEnable(); });
  }
}

void Component::HandleDeactivated() {
  if (!enableCalled_) return;
  enableCalled_ = false;
  world().UnregisterEnabled(*this);
  InvokeGuardedLazy([this]() -> const std::string& { return name(); }, [this] { OnDisable(); });
}

void Component::HandleTeardown() {
  // Also when a callback of this teardown destroys an ancestor, whose teardown comes back here.
  if (tornDown_ || tearingDown_) return;
  tearingDown_ = true;
  HandleDeactivated();
  StopAllRoutines();
  if (hasExtras_ && extras().destroySource) extras().destroySource->Cancel();
  if (awoken_ && this != &gameObject_->transform()) {
    InvokeGuardedLazy([this]() -> const std::string& { return name(); }, [this] { OnDestroy(); });
  }
  StopAllRoutines();
  // The world must not keep a component it is about to free, even one that OnDestroy enabled again.
  if (enableCalled_) {
    enableCalled_ = false;
    world().UnregisterEnabled(*this);
  }
  world().CancelStart(*this);
  world().ReleaseRegistration(*this);
  tornDown_ = true;
}

CancellationToken Component::destroyCancellationToken() {
  ComponentExtras& e = extras();
  if (!e.destroySource) {
    e.destroySource = std::make_unique<CancellationTokenSource>();
    if (tornDown_) e.destroySource->Cancel();
  }
  return e.destroySource->Token();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_->activeInHierarchy() || tornDown_) {
    Log::Error(fmt::format("Routine couldn't be started because the game object '{}' is inactive", name()));
    return {};
  }
  ComponentExtras& e = extras();
  if (!e.routines) e.routines = std::make_unique<RoutineRunner>(world().tasks());
  return e.routines->Start(std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (hasExtras_ && extras().routines) extras().routines->Stop(handle);
}

void Component::StopAllRoutines() {
  if (hasExtras_ && extras().routines) extras().routines->StopAll();
}

void Component::Inject(Resolver& resolver) { (void)resolver; }
void Component::OnTriggerEnter(Collider& other) { (void)other; }
void Component::OnTriggerExit(Collider& other) { (void)other; }
void Component::OnCollisionEnter(const Collision& collision) { (void)collision; }
void Component::OnCollisionExit(const Collision& collision) { (void)collision; }

}  // namespace engine
