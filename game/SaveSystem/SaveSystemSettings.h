#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/Asset.h"

namespace game {

// Content settings of the save system. The key only obfuscates the save file: anyone holding the build can
// read it, so it keeps casual edits out and nothing more. Files written with one key do not read with
// another, so changing it orphans every existing save.
class SaveSystemSettings : public engine::Asset {
 public:
  static constexpr std::string_view kDefaultObfuscationKey = "Redoubt-save-obfuscation-key-2024";

  // XOR-ed over the UTF-8 bytes of the save text; must not be empty.
  std::string obfuscationKey{kDefaultObfuscationKey};

  SaveSystemSettings() = default;

  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("obfuscationKey", obfuscationKey);
  }
};

static_assert(SaveSystemSettings::kDefaultObfuscationKey.size() == 33, "the default key is 33 ASCII characters");

}  // namespace game
