#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/SaveSystem/RecordSerialization.h"
#include "game/SaveSystem/SaveReader.h"
#include "game/SaveSystem/SaveWriter.h"

namespace game {

// The text form of the save records. What a record holds is its Reflect's (RecordSerialization); an
// implementation decides only how the text is laid out. Any JSON layout reads back.
class ISerializer {
 public:
  virtual ~ISerializer() = default;

  template <class T>
  std::string Serialize(const T& obj) const {
    return WriteText([&obj](SaveWriter& out) { out.Write(obj); });
  }
  // A T made with its argument-free constructor and filled from the text (RecordSerialization::FromText).
  template <class T>
  T Deserialize(std::string_view json) const {
    return RecordSerialization::FromText<T>(json, readBuffers_);
  }

  // The text of the record that `write` puts into the writer it is given.
  virtual std::string WriteText(const std::function<void(SaveWriter&)>& write) const = 0;

 private:
  // Kept from one read to the next; reading changes nothing a caller sees.
  mutable SaveReader::Buffers readBuffers_;
};

}  // namespace game
