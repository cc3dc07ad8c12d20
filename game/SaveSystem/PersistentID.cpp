/*
 * Sets and regenerates an object's identity; SetId guards an existing one, and forced regeneration
 * lifts that guard briefly.
 */
#include "game/SaveSystem/PersistentID.h"

namespace game {

void PersistentID::SetId(const SerializableGuid& value) {
  if (_id == SerializableGuid::Empty || allowIdChange) _id = value;
}

void PersistentID::GenerateNewID() { _id = SerializableGuid::NewGuid(); }

void PersistentID::ForceRegenerateID() {
  allowIdChange = true;
  SetId(SerializableGuid::NewGuid());
  allowIdChange = false;
}

}  // namespace game
