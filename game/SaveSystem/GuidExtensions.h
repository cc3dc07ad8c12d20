#pragma once

#include <array>
#include <cstdint>

#include "game/Generic/SerializableGuid.h"

namespace game {

// A system GUID in its 16-byte array form (first three groups least significant byte first).
using SystemGuid = std::array<std::uint8_t, 16>;

// Conversions between system GUIDs and SerializableGuid, with SerializableGuid's word layout.
class GuidExtensions {
 public:
  static SerializableGuid ToSerializableGuid(const SystemGuid& guid) { return SerializableGuid(guid); }
  static SystemGuid ToSystemGuid(const SerializableGuid& guid) { return guid.ToGuid(); }
};

}  // namespace game
