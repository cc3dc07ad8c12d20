#pragma once

#include "engine/core/Component.h"
#include "game/Generic/SerializableGuid.h"

namespace game {

// The stable identity of a scene object in saved records. Identities are editor data saved with scenes and
// templates; once set, an identity only changes while allowIdChange is set, so a stray write cannot detach
// an object from its saved state.
class PersistentID : public engine::Component {
 public:
  // Lets SetId replace a non-empty identity.
  bool allowIdChange = false;

  const SerializableGuid& Id() const { return _id; }
  // Writes only when the identity is Empty or allowIdChange is set; ignored otherwise.
  void SetId(const SerializableGuid& value);
  // A new random identity, unconditionally.
  void GenerateNewID();
  // A new random identity through SetId with allowIdChange set; allowIdChange ends cleared.
  void ForceRegenerateID();

  template <class V>
  void Reflect(V& v) {
    v("_id", _id);
    v("allowIdChange", allowIdChange);
  }

 private:
  SerializableGuid _id;
};

}  // namespace game
