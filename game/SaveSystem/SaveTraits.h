#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Generic/InsertionOrderedMap.h"

namespace game {

class SaveReader;
class SaveWriter;

// A type whose save form is not a Reflect description of its members: the wallets and stat holders (Stats
// keeps their state behind its own API) and SerializableGuid. A specialization (see SaveForm.h) reads and
// writes the type in one place:
//   static void Write(SaveWriter& out, const T& value);
//   static void Read(SaveReader& in, T& value);   // fills the value in place
//   static std::shared_ptr<T> Make();             // optional: a new one for a reference the record lacks
// It must be declared before a reader or writer meets the type, so it belongs in a header the record includes.
template <class T>
struct SaveForm;

template <class T>
concept HasSaveForm = requires(SaveWriter& out, SaveReader& in, const T& value, T& target) {
  SaveForm<T>::Write(out, value);
  SaveForm<T>::Read(in, target);
};

// A record that names its members with `template <class V> void Reflect(V& v)`.
template <class T, class Visitor>
concept SaveRecord = requires(T& record, Visitor& visitor) {
  record.Reflect(visitor);
};

namespace save_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// String-keyed maps in entry order (a wallet's items).
template <class T>
struct IsStringMap : std::false_type {};
template <class V>
struct IsStringMap<InsertionOrderedMap<std::string, V>> : std::true_type {
  using Value = V;
};

}  // namespace save_detail
}  // namespace game
