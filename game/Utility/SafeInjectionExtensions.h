#pragma once

#include <exception>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"

// Injection that reports failure instead of throwing: the UI tries each loaded scope in turn.
namespace game::SafeInjectionExtensions {

// On any exception: the warning "Failed to inject into <type>: <message>", and false.
bool TryInject(engine::Resolver& resolver, engine::Component& instance);
// The same for a plain object with `void Inject(engine::Resolver&)`.
template <class T>
requires(!std::is_base_of_v<engine::Component, T>) && requires(T& t, engine::Resolver& r) { t.Inject(r); }
bool TryInject(engine::Resolver& resolver, T& instance);

// Injects the object and its components; on any exception, when showLog is set, the warning
// "Failed to inject GameObject '<name>': <message> using resolver <resolver>.", and false.
bool TryInjectGameObject(engine::Resolver& resolver, engine::GameObject& object, bool showLog);

// The resolver's text form in those messages.
std::string DescribeResolver(const engine::Resolver& resolver);

namespace detail {
void WarnInjectFailure(const std::type_info& type, const char* message);

// Both TryInject overloads: resolver.Inject, with any exception turned into the warning and false.
template <class T>
bool InjectOrWarn(engine::Resolver& resolver, T& instance) {
  try {
    resolver.Inject(instance);
    return true;
  } catch (const std::exception& e) {
    WarnInjectFailure(typeid(instance), e.what());
  } catch (...) {
    WarnInjectFailure(typeid(instance), "unknown exception");
  }
  return false;
}
}  // namespace detail

template <class T>
requires(!std::is_base_of_v<engine::Component, T>) && requires(T& t, engine::Resolver& r) { t.Inject(r); }
bool TryInject(engine::Resolver& resolver, T& instance) { return detail::InjectOrWarn(resolver, instance); }

}  // namespace game::SafeInjectionExtensions
