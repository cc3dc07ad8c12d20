#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// The objects shown while one named visual state is entered.
struct StateVisuals {
  std::string state;
  std::vector<engine::Ref<engine::GameObject>> visualList;

  template <class V>
  void Reflect(V& v) {
    v("state", state);
    v("visualList", visualList);
  }
};

}  // namespace game
