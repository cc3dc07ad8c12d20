/*
 * Wraps resolver injection so that a failure becomes a false result and a warning. The component
 * overload shares InjectOrWarn with the template in the header, while the game object version
 * builds its own message, which names the resolver through DescribeResolver.
 */
#include "game/Utility/SafeInjectionExtensions.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/di/LifetimeScope.h"
#include "engine/reflect/TypeName.h"

namespace game::SafeInjectionExtensions {

namespace detail {
void WarnInjectFailure(const std::type_info& type, const char* message) {
  engine::Log::Warning("Failed to inject into " + engine::DemangledName(type) + ": " + message);
}
}  // namespace detail

bool TryInject(engine::Resolver& resolver, engine::Component& instance) {
  return detail::InjectOrWarn(resolver, instance);
}

bool TryInjectGameObject(engine::Resolver& resolver, engine::GameObject& object, bool showLog) {
  // Copied out of the handler because the text from what() may die with the exception.
  std::string message;
  try {
    resolver.InjectGameObject(object);
    return true;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "unknown exception";
  }
  if (showLog) {
    engine::Log::Warning("Failed to inject GameObject '{}': {} using resolver {}.", object.name(), message,
                         DescribeResolver(resolver));
  }
  return false;
}

std::string DescribeResolver(const engine::Resolver& resolver) {
  // A resolver with a scope reads as "<scope type> of <object name>"; one without gives just its
  // own type name.
  if (const engine::LifetimeScope* scope = resolver.scope()) {
    return fmt::format("{} of {}", engine::DemangledName(typeid(*scope)), scope->gameObject().name());
  }
  return engine::DemangledName(typeid(resolver));
}

}  // namespace game::SafeInjectionExtensions
