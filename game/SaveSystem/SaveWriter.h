#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/SaveSystem/SaveForm.h"
#include "game/SaveSystem/SaveNull.h"
#include "game/SaveSystem/SaveTraits.h"

namespace game {

// Writes save records as JSON text straight from their Reflect: every member under its own name in the order
// Reflect names it, unset strings and references as null, lists as arrays, string-keyed maps as objects. The
// layout is the JSON library's dump with `indent` spaces per level (a negative indent: all on one line), byte
// for byte, so files written before and by other builds compare equal.
class SaveWriter {
 public:
  explicit SaveWriter(int indent = 2) : indent_(indent) {}

  template <class T>
  void Write(const T& value);
  // The visitor a record's Reflect calls.
  template <class T>
  void operator()(std::string_view name, const T& field, SaveNull = SaveNull::kClears) {
    Key(name);
    Write(field);
  }

  // The text written so far; the writer starts empty again.
  std::string Take();

  // The pieces, for save forms. Inside an object every value follows a Key; inside an array an Element.
  void BeginObject() { Open('{'); }
  void Key(std::string_view name);
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void Element() { NextEntry(); }
  void EndArray() { Close(']'); }
  void Null() { out_.append("null"); }
  void Bool(bool value) { out_.append(value ? "true" : "false"); }
  void Signed(std::int64_t value);
  void Unsigned(std::uint64_t value);
  void String(std::string_view text);

 private:
  void Open(char bracket);
  void Close(char bracket);
  void NextEntry();
  void Indent(std::size_t depth);

  std::string out_;
  int indent_;
  // Per open container: whether it has an entry yet.
  std::vector<bool> hasEntries_;
};

template <class T>
void SaveWriter::Write(const T& value) {
  using namespace save_detail;
  if constexpr (HasSaveForm<T>) {
    SaveForm<T>::Write(*this, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    Bool(value);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    Signed(value);
  } else if constexpr (std::is_integral_v<T>) {
    Unsigned(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    String(value);
  } else if constexpr (engine::SpecializationOf<T, std::optional> || engine::SpecializationOf<T, std::shared_ptr>) {
    if (value) {
      Write(*value);
    } else {
      Null();
    }
  } else if constexpr (engine::SpecializationOf<T, std::vector>) {
    BeginArray();
    for (const auto& element : value) {
      Element();
      Write(element);
    }
    EndArray();
  } else if constexpr (IsStringMap<T>::value) {
    BeginObject();
    for (const auto& [key, entry] : value) {
      Key(key);
      Write(entry);
    }
    EndObject();
  } else if constexpr (engine::ReflectsWith<T, SaveWriter>) {
    BeginObject();
    // Reflect names members for reading and writing alike; the writer only reads them.
    const_cast<T&>(value).Reflect(*this);
    EndObject();
  } else {
    static_assert(!sizeof(T*), "no save form: give the record a Reflect, or specialise SaveForm");
  }
}

}  // namespace game
