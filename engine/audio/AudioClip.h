#pragma once

#include "engine/reflect/Asset.h"

namespace engine {

// A sound as the mixer sees it: a name (the asset's name) and a length.
class AudioClip final : public Asset {
 public:
  float length = 0.0f;  // seconds

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("length", length);
  }
};

}  // namespace engine
