/*
 * Turns one pass over a class's Reflect into either one callable method or a list of method names.
 * Both visitors accept the calls a field visitor gets, so the same Reflect template can drive
 * them; field calls do nothing and Method calls do the work. A match is wrapped in a BoundMethod
 * whose callable holds a raw pointer to the target, so the target must outlive the binding.
 */
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/reflect/BoundMethod.h"

namespace engine {

// Reflect visitor that looks for one method listed with `v.Method("OnClick", &Foo::OnClick)` and binds it to
// the visited object. Fields are ignored.
template <class Owner>
class MethodFinder {
 public:
  MethodFinder(Owner& target, std::string_view name) : target_(target), name_(name) {}

  template <class T>
  void operator()(std::string_view, T&) {}
  template <class T>
  void operator()(std::string_view, T&, std::initializer_list<std::string_view>) {}

  template <class C, class R>
  void Method(std::string_view name, R (C::*method)()) {
    // The first match wins: when a subclass runs its base's Reflect first and both list one name,
    // the base's entry is bound. A virtual method still dispatches to the override.
    if (found_ || name != name_) return;
    // C can be a base of Owner when an inherited Reflect lists the method; the cast makes any
    // pointer adjustment. The lambda captures this pointer, not the finder, so the binding can
    // outlive the finder.
    C* self = &static_cast<C&>(target_);
    found_ = BoundMethod{std::string(name), std::nullopt, [self, method](const void*) { (self->*method)(); }};
  }
  template <class C, class R, class A>
  void Method(std::string_view name, R (C::*method)(A)) {
    if (found_ || name != name_) return;
    using Arg = std::remove_cvref_t<A>;
    C* self = &static_cast<C&>(target_);
    // The argument is read as Arg with no check here, so the caller must pass a pointer to exactly
    // the recorded type. For A = const std::string& that type is std::string.
    found_ = BoundMethod{std::string(name), std::type_index(typeid(Arg)),
                         [self, method](const void* argument) { (self->*method)(*static_cast<const Arg*>(argument)); }};
  }

  // Pointers to const methods are a distinct type that the overloads above do not match.
  template <class C, class R>
  void Method(std::string_view name, R (C::*method)() const) {
    if (found_ || name != name_) return;
    const C* self = &static_cast<const C&>(target_);
    found_ = BoundMethod{std::string(name), std::nullopt, [self, method](const void*) { (self->*method)(); }};
  }
  template <class C, class R, class A>
  void Method(std::string_view name, R (C::*method)(A) const) {
    if (found_ || name != name_) return;
    using Arg = std::remove_cvref_t<A>;
    const C* self = &static_cast<const C&>(target_);
    found_ = BoundMethod{std::string(name), std::type_index(typeid(Arg)),
                         [self, method](const void* argument) { (self->*method)(*static_cast<const Arg*>(argument)); }};
  }

  std::optional<BoundMethod>& found() { return found_; }

 private:
  Owner& target_;
  std::string_view name_;
  std::optional<BoundMethod> found_;
};

// Reflect visitor that lists the names of the bindable methods.
class MethodLister {
 public:
  template <class T>
  void operator()(std::string_view, T&) {}
  template <class T>
  void operator()(std::string_view, T&, std::initializer_list<std::string_view>) {}
  template <class M>
  void Method(std::string_view name, M) {
    // Duplicates are kept: a name listed by both base and subclass appears twice.
    names.emplace_back(name);
  }

  std::vector<std::string> names;
};

}  // namespace engine
