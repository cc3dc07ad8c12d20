#include "game/SaveSystem/JSonSerializer.h"

namespace game {

std::string JSonSerializer::WriteText(const engine::Json& value) const {
  // Replacing ill-formed UTF-8 (from content strings) keeps a save from failing over one bad character.
  return value.dump(2, ' ', false, engine::Json::error_handler_t::replace);
}

engine::Json JSonSerializer::ReadText(std::string_view text) const { return engine::Json::parse(text); }

}  // namespace game
