#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Fwd.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Resolver;
class Collider;
struct Collision;
struct ComponentExtras;

// A behaviour attached to one GameObject. Lifecycle, in order: Awake once (when its object is first active
// in the hierarchy, after injection), OnEnable each time it becomes enabled and active, Start once before its
// first Update, FixedUpdate/Update/LateUpdate, OnDisable, OnDestroy (only if it woke).
class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return enableCalled_; }
  bool hasAwoken() const { return awoken_; }
  bool hasStarted() const { return started_; }

  // The same as on gameObject(); defined in GameObject.h, which a caller includes.
  template <class T>
  inline T* GetComponent() const;
  template <class T>
  inline bool TryGetComponent(T*& out) const;
  template <class T>
  inline T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  inline T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  inline std::vector<T*> GetComponents() const;
  template <class T>
  inline std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Cancelled when this component is destroyed.
  CancellationToken destroyCancellationToken();

  // Routines stop when the object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Receives services from the injection scope before Awake. It resolves everything first, and returns before
  // storing any of it while resolver.isChecking(): a tree is injected all or nothing (see Resolver.h).
  virtual void Inject(Resolver& resolver);
  // True for components that need services of a scope that may not exist when their scene loads (windows of
  // the persistent scene that use a level's services): scene loading and Instantiate skip them, and their
  // owner injects them when needed (LifetimeScopeRegistry::TryInjectFromLoadedScopes), which leaves their whole
  // tree as it was when it fails.
  virtual bool InjectsOnDemand() const { return false; }

  // Physics messages, sent to every component of both objects of a pair.
  virtual void OnTriggerEnter(Collider& other);
  virtual void OnTriggerExit(Collider& other);
  virtual void OnCollisionEnter(const Collision& collision);
  virtual void OnCollisionExit(const Collision& collision);

 protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;

  // The frame passes a component can override; the world keeps one list per pass.
  enum Pass : std::uint8_t { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };
  static constexpr std::uint32_t kNoSlot = UINT32_MAX;

  void HandleActivated();
  void HandleDeactivated();
  void HandleTeardown();
  // Which passes this object's class overrides, as bits by Pass.
  std::uint8_t OverriddenPasses();
  // Overrides exactly one pass: its slot there is kept here, with no record in the world.
  bool hasOnePass() const { return passes_ != 0 && (passes_ & (passes_ - 1)) == 0; }
  ComponentExtras& extras();

  // The flags first, beside the vtable pointer: the frame loop reads both for every component it visits.
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool enableCalled_ : 1 = false;
  bool started_ : 1 = false;
  bool startPending_ : 1 = false;  // in the world's pending starts
  bool destroyRequested_ : 1 = false;
  bool tearingDown_ : 1 = false;  // OnDisable/OnDestroy of the teardown are running
  bool tornDown_ : 1 = false;
  std::uint8_t passes_ : 3 = 0;
  bool hasExtras_ : 1 = false;
  // With one pass, the slot in that pass's list (kNoSlot when not in it). With more, the index of the world's
  // record of its slots, from its first enabling until its teardown: kept there, not here, so a component stays
  // small enough to share a cache line with its fields. A component that overrides no pass has no slot; the
  // Transform keeps the index of its world-pose cache entry here instead.
  std::uint32_t slot_ = kNoSlot;
  GameObject* gameObject_ = nullptr;
};

}  // namespace engine
