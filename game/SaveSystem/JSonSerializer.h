#pragma once

#include <string>
#include <string_view>

#include "game/SaveSystem/ISerializer.h"

namespace game {

// Indented JSON: two spaces per level, "name": value, "\n" line breaks, no trailing line break, UTF-8 written
// as is. Other builds of the game read this form.
class JSonSerializer : public ISerializer {
 public:
  std::string WriteText(const engine::Json& value) const override;
  // Throws nlohmann::json::parse_error on text that is not JSON.
  engine::Json ReadText(std::string_view text) const override;
};

}  // namespace game
