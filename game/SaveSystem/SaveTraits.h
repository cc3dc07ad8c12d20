#pragma once

#include <string>
#include <type_traits>

#include "engine/reflect/FieldTraits.h"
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

namespace save_detail {

// String-keyed maps in entry order (a wallet's items).
template <class T>
struct IsStringMap : std::false_type {};
template <class V>
struct IsStringMap<InsertionOrderedMap<std::string, V>> : std::true_type {
  using Value = V;
};

}  // namespace save_detail
}  // namespace game
