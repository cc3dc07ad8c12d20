#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Resolver;
class RoutineRunner;
class Collider;
struct Collision;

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

  template <class T>
  T* GetComponent() const;
  template <class T>
  bool TryGetComponent(T*& out) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Cancelled when this component is destroyed.
  CancellationToken destroyCancellationToken();

  // Routines stop when the object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Receives services from the injection scope before Awake.
  virtual void Inject(Resolver& resolver);
  // True for components that need services of a scope that may not exist when their scene loads (windows of
  // the persistent scene that use a level's services): scene loading and Instantiate skip them, and their
  // owner injects them when needed (LifetimeScopeRegistry::TryInjectFromLoadedScopes). Such an Inject
  // resolves everything before it stores anything, so a failed attempt leaves the component as it was.
  virtual bool InjectsOnDemand() const { return false; }

  // Physics messages, sent to every component of both objects of a pair.
  virtual void OnTriggerEnter(Collider& other);
  virtual void OnTriggerExit(Collider& other);
  virtual void OnCollisionEnter(const Collision& collision);
  virtual void OnCollisionExit(const Collision& collision);

 protected:
  Component() = default;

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

  void HandleActivated();
  void HandleDeactivated();
  void HandleTeardown();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyRequested_ = false;
  bool tornDown_ = false;
  std::size_t behaviourSlot_ = SIZE_MAX;
  std::unique_ptr<CancellationTokenSource> destroySource_;
  std::unique_ptr<RoutineRunner> routines_;
};

}  // namespace engine

// Component's template members are defined at the end of GameObject.h.
#include "engine/core/GameObject.h"
