#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// Readable C++ name of a type ("game::IEnemyFactory"), for messages.
inline std::string DemangledName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
inline std::string DemangledName(const std::type_info& type) { return DemangledName(type.name()); }
inline std::string DemangledName(std::type_index type) { return DemangledName(type.name()); }

template <class T>
std::string TypeName() {
  return DemangledName(typeid(T));
}

// Without namespaces ("Element" for "game::(anonymous namespace)::Element"), for content messages; template
// names are left whole.
inline std::string ShortTypeName(const std::string& full) {
  if (full.find('<') != std::string::npos) return full;
  const auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
