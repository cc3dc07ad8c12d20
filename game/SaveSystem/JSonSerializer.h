#pragma once

#include <functional>
#include <string>

#include "game/SaveSystem/ISerializer.h"

namespace game {

// Indented JSON: two spaces per level, "name": value, "\n" line breaks, no trailing line break, UTF-8 written
// as is (ill-formed sequences from content strings replaced). Other builds of the game read this form.
class JSonSerializer : public ISerializer {
 public:
  std::string WriteText(const std::function<void(SaveWriter&)>& write) const override;
};

}  // namespace game
