#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class IDisposable;
class Resolver;
class Scene;

namespace detail {

// One registration of a container: how its single instance is obtained, and the types it answers to.
struct Registration {
  enum class Kind { Created, Instance, Component, ComponentInHierarchy };

  struct Exposure {
    std::type_index type;
    void* (*cast)(void* implementation);  // implementation pointer -> exposed type's pointer
  };

  Kind kind = Kind::Created;
  std::type_index implementation = typeid(void);
  std::string implementationName;
  std::vector<Exposure> exposures;
  bool explicitExposure = false;  // As/AsSelf called; otherwise it answers to its own type only

  std::function<std::shared_ptr<void>(Resolver&)> factory;  // Created
  // ComponentInHierarchy: the first T in the scene's hierarchy, inactive objects included, or null.
  std::function<Component*(Scene&)> findInScene;
  std::function<void*(Component*)> componentToImplementation;
  IDisposable* (*asDisposable)(void*) = nullptr;  // Created: implements IDisposable

  std::shared_ptr<void> instance;       // owning for Created; non-owning alias otherwise
  std::weak_ptr<const void> lifeToken;  // engine objects: expires when the target is destroyed
  bool tracked = false;
  Component* component = nullptr;  // Component kinds: the component, for injection
  bool creating = false;           // cycle guard
  std::string missing;             // why the instance cannot be had ("" when it can)

  const Exposure* Find(std::type_index type) const {
    for (const auto& e : exposures) {
      if (e.type == type) return &e;
    }
    return nullptr;
  }
};

}  // namespace detail
}  // namespace engine
