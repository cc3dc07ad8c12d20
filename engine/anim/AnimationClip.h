#pragma once

#include "engine/reflect/Asset.h"

namespace engine {

// A piece of animation as the state machine sees it: a name (the asset's name) and a length. The curves
// themselves belong to the renderer's side.
class AnimationClip final : public Asset {
 public:
  float length = 1.0f;  // seconds
  bool loop = false;    // a looping clip wraps its state's time instead of holding the last pose

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("length", length);
    v("loop", loop);
  }
};

}  // namespace engine
