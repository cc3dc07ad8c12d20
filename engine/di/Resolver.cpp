/*
 * Finds, makes, injects and disposes the objects of one container, falling back to its parents.
 * Lookups go from FindLocal through CastTo to InstanceOf, which makes a Created instance on first
 * request and notes it in madeOrder_; disposal and destruction walk that list backwards. Injecting
 * a tree takes two passes over the same components, a check and then the storing, so a failed
 * lookup surfaces before anything is stored. BuildEntries must run before Dispose, since it also
 * puts entry points that were not container-made into madeOrder_.
 */
#include "engine/di/Resolver.h"

#include <algorithm>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Assert.h"
#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/LifetimeScope.h"

namespace engine {

namespace {

const std::type_index kInitializable(typeid(IInitializable));
const std::type_index kDisposable(typeid(IDisposable));

// Untracked registrations have no life token to watch and always count as alive.
bool Alive(const detail::Registration& registration) {
  return !registration.tracked || !registration.lifeToken.expired();
}

}  // namespace

Resolver::~Resolver() {
  for (auto it = madeOrder_.rbegin(); it != madeOrder_.rend(); ++it) {
    // Dependents go before what they depend on: if A's factory resolved B, the order is [B, A] and
    // A is released first. Other kinds hold no instance made here.
    if ((*it)->kind == detail::Registration::Kind::Created) (*it)->instance.reset();
  }
}

detail::Registration* Resolver::FindLocal(std::type_index type) const {
  // Searched backwards so that the latest registration of a type wins.
  for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it) {
    if ((*it)->Find(type) != nullptr) return it->get();
  }
  return nullptr;
}

void* Resolver::InstanceOf(detail::Registration& registration, const std::string& askedFor) {
  if (!registration.missing.empty()) throw ResolveException(askedFor, registration.missing);
  if (!Alive(registration)) throw ResolveException(askedFor, registration.implementationName + " was destroyed");
  if (registration.kind == detail::Registration::Kind::Created && !registration.instance) {
    if (registration.creating) {
      throw ResolveException(askedFor, "circular dependency while making " + registration.implementationName);
    }
    // If A's factory resolves B and B's asks for A again, the second request finds this flag set
    // and throws instead of recursing without end. It is cleared on failure too, so a later
    // request can try again.
    registration.creating = true;
    try {
      registration.instance = registration.factory(*this);
    } catch (...) {
      registration.creating = false;
      throw;
    }
    registration.creating = false;
    if (!registration.instance)
      throw ResolveException(askedFor, "the factory of " + registration.implementationName + " made nothing");
    // Added only after the factory returns, which places everything it resolved from this
    // container earlier in the list.
    madeOrder_.push_back(&registration);
  }
  return registration.instance.get();
}

void* Resolver::CastTo(detail::Registration& registration, std::type_index type, const std::string& askedFor) {
  // The type must already be known to be exposed, as callers establish with Find; the exposure is
  // used without a null check.
  const auto* exposure = registration.Find(type);
  return exposure->cast(InstanceOf(registration, askedFor));
}

void* Resolver::ResolveRaw(std::type_index type, const std::string& name, bool required) {
  // Counted before anything can throw, because CheckAll compares this number around each Inject.
  ++resolutions_;
  if (disposed_) throw ResolveException(name, "its scope was disposed");
  for (std::shared_ptr<Resolver> owner = shared_from_this(); owner; owner = owner->parent_.lock()) {
    if (owner->disposed_) continue;
    detail::Registration* registration = owner->FindLocal(type);
    if (registration == nullptr) continue;
    // An optional service whose component is missing or gone reads as absent.
    if (!required && (!registration->missing.empty() || !Alive(*registration))) return nullptr;
    // Made by the container that owns the registration, so its factory resolves from there upwards
    // and does not see registrations of the child that asked.
    return owner->CastTo(*registration, type, name);
  }
  if (!required) return nullptr;
  throw ResolveException(name, "it is not registered in this scope or its parents");
}

std::vector<void*> Resolver::ResolveAllRaw(std::type_index type, const std::string& name) {
  ++resolutions_;
  if (disposed_) throw ResolveException(name, "its scope was disposed");
  for (std::shared_ptr<Resolver> owner = shared_from_this(); owner; owner = owner->parent_.lock()) {
    // The nearest container with a match answers alone; results are not merged. With one match in
    // the child and three in the parent, the child returns one.
    if (owner->disposed_ || owner->FindLocal(type) == nullptr) continue;
    std::vector<void*> out;
    for (const auto& registration : owner->registrations_) {
      if (registration->Find(type) != nullptr) out.push_back(owner->CastTo(*registration, type, name));
    }
    return out;
  }
  return {};
}

bool Resolver::IsRegisteredRaw(std::type_index type) const {
  for (const Resolver* owner = this; owner != nullptr;) {
    if (!owner->disposed_ && owner->FindLocal(type) != nullptr) return true;
    auto parent = owner->parent_.lock();
    owner = parent.get();
  }
  return false;
}

void Resolver::Inject(Component& component) { component.Inject(*this); }

void Resolver::InjectGameObject(GameObject& object) { InjectTree(object, true); }

void Resolver::InjectTree(GameObject& object, bool includeOnDemand) {
  // A snapshot: Inject may add components or objects, which are not injected here.
  std::vector<Ref<Component>> components;
  object.VisitHierarchy([&](GameObject& go) {
    for (const auto& component : go.components()) {
      if (includeOnDemand || !component->InjectsOnDemand()) components.emplace_back(component.get());
    }
    return true;
  });
  CheckAll(components);
  // Reached only when the check pass did not throw. An earlier Inject may have destroyed a later
  // component, hence the null test.
  for (const auto& component : components) {
    if (Component* c = component.Get()) c->Inject(*this);
  }
}

void Resolver::CheckAll(const std::vector<Ref<Component>>& components) {
  // Restored rather than cleared: an Inject of an outer tree may instantiate another tree while it stores.
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{checking_, std::exchange(checking_, true)};
  for (const auto& component : components) {
    Component* c = component.Get();
    if (c == nullptr) continue;
    // Example: resolutions going from 5 to 7 with the question count unchanged trips the
    // assertion, while an Inject that resolves nothing passes.
    const std::uint64_t resolutions = resolutions_;
    const std::uint64_t questions = checkQuestions_;
    c->Inject(*this);
    REDOUBT_ASSERT(
        resolutions_ == resolutions || checkQuestions_ != questions,
        DemangledName(typeid(*c)) + "::Inject resolves but never asks Resolver::isChecking() before storing");
  }
}

bool Resolver::TryInjectGameObject(GameObject& object, std::string* error) {
  // Catches any std::exception, not just ResolveException, so other errors from an Inject also
  // come back as false.
  try {
    InjectTree(object, true);
    return true;
  } catch (const std::exception& e) {
    if (error != nullptr) *error = e.what();
    return false;
  }
}

GameObject& Resolver::Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                                  Transform* parent) {
  return Build(&source, &position, &rotation, parent, {}, nullptr);
}

GameObject& Resolver::Instantiate(const Template& source, Transform* parent) {
  return Build(&source, nullptr, nullptr, parent, {}, nullptr);
}

GameObject& Resolver::Build(const Template* source, const Vector3* position, const Quaternion* rotation,
                            Transform* parent, const std::string& rootType, bool (*rootCheck)(GameObject&)) {
  REDOUBT_ASSERT(source != nullptr, "Resolver::Instantiate: no template");
  // A parent's world takes precedence over the container's own.
  World* world = parent != nullptr ? &parent->world() : world_;
  REDOUBT_ASSERT(world != nullptr, "Resolver::Instantiate: this container has no world; give a parent");
  GameObject& root = source->InstantiateHeld(*world, parent);
  try {
    if (rootCheck != nullptr && !rootCheck(root)) {
      throw ContentError(AssetDatabase::FileName(source->assetPath()), "root", "has no " + rootType);
    }
    // Components that inject on demand are skipped here, unlike in InjectGameObject.
    InjectTree(root, false);
  } catch (...) {
    // The tree is still held at this point, so a failed instantiation is removed before its
    // lifecycle is released.
    world->DestroyImmediate(&root);
    throw;
  }
  // Placed before the release, so the lifecycle starts with the final pose. Rotation is read
  // whenever position is given; the two must come together.
  if (position != nullptr) root.transform().SetPositionAndRotation(*position, *rotation);
  root.ReleaseLifecycle();
  return root;
}

bool Resolver::WasInjectedAtBuild(const Component& component) const {
  return std::any_of(injectedAtBuild_.begin(), injectedAtBuild_.end(),
                     [&](const Ref<Component>& c) { return c.Get() == &component; });
}

void Resolver::BuildEntries(const std::vector<std::function<void(Resolver&)>>& callbacks) {
  // Registered components first, so that entry points and callbacks find them ready.
  for (const auto& registration : registrations_) {
    Component* component = registration->component;
    // A component registered twice is injected once. There is no check pass here: a throwing
    // Inject ends the build.
    if (component == nullptr || !Alive(*registration) || WasInjectedAtBuild(*component)) continue;
    injectedAtBuild_.emplace_back(component);
    component->Inject(*this);
  }
  for (const auto& registration : registrations_) {
    const bool entry = registration->Find(kInitializable) != nullptr || registration->Find(kDisposable) != nullptr;
    if (!entry) continue;
    if (registration->kind == detail::Registration::Kind::Created) {
      // Does nothing new if an earlier factory already made this one, so it keeps its earlier
      // place in madeOrder_.
      InstanceOf(*registration, registration->implementationName);  // entry points exist from the build on
    } else if (Alive(*registration) && registration->missing.empty()) {
      // Not made here, but listed so that Dispose reaches it in turn.
      madeOrder_.push_back(registration.get());
    }
  }
  // A separate loop, so all Created entry points exist before the first Initialize runs. A missing
  // or destroyed initializable throws here.
  for (const auto& registration : registrations_) {
    if (registration->Find(kInitializable) == nullptr) continue;
    static_cast<IInitializable*>(CastTo(*registration, kInitializable, "engine::IInitializable"))->Initialize();
  }
  for (const auto& callback : callbacks) callback(*this);
}

void Resolver::Dispose() {
  if (disposed_) return;
  // Set before the loop: a Dispose that resolves from this container gets an exception, and a
  // nested call returns at once.
  disposed_ = true;
  for (auto it = madeOrder_.rbegin(); it != madeOrder_.rend(); ++it) {
    detail::Registration& registration = **it;
    if (!registration.instance || !Alive(registration)) continue;
    IDisposable* disposable = nullptr;
    // The exposed interface is preferred; the fallback covers container-made objects that
    // implement IDisposable without being registered as it. Either way the instance stays held
    // until the destructor.
    if (const auto* exposure = registration.Find(kDisposable)) {
      disposable = static_cast<IDisposable*>(exposure->cast(registration.instance.get()));
    } else if (registration.asDisposable != nullptr) {
      disposable = registration.asDisposable(registration.instance.get());
    }
    if (disposable != nullptr) {
      InvokeGuarded("Disposing " + registration.implementationName, [&] { disposable->Dispose(); });
    }
  }
}

}  // namespace engine
