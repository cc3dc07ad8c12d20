#pragma once

#include <type_traits>

// What every reflection visitor (content JSON, the save format) asks of a field's type.
namespace engine {

// T is Template<...>: std::vector<int> is a SpecializationOf<std::vector>. For class templates of type
// parameters only.
template <class T, template <class...> class Template>
struct IsSpecializationOf : std::false_type {};
template <template <class...> class Template, class... Args>
struct IsSpecializationOf<Template<Args...>, Template> : std::true_type {};

template <class T, template <class...> class Template>
concept SpecializationOf = IsSpecializationOf<T, Template>::value;

// A record that names its fields once, with `template <class V> void Reflect(V& v)`, for the visitor V.
template <class T, class Visitor>
concept ReflectsWith = requires(T& record, Visitor& visitor) {
  record.Reflect(visitor);
};

}  // namespace engine
