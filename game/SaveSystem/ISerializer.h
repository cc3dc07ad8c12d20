#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/Json.h"
#include "game/SaveSystem/RecordSerialization.h"

namespace game {

// The text form of the save records. The record-to-JSON mapping is RecordSerialization's; an implementation
// decides only how the JSON is written out and read back.
class ISerializer {
 public:
  virtual ~ISerializer() = default;

  template <class T>
  std::string Serialize(const T& obj) const {
    return WriteText(RecordSerialization::ToJson(obj));
  }
  // A T made with its argument-free constructor and filled from the text.
  template <class T>
  T Deserialize(std::string_view json) const {
    T obj;
    RecordSerialization::FromJson(ReadText(json), obj);
    return obj;
  }

  virtual std::string WriteText(const engine::Json& value) const = 0;
  // Throws on text that is not JSON.
  virtual engine::Json ReadText(std::string_view text) const = 0;
};

}  // namespace game
