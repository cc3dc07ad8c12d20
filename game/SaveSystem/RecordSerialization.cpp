#include "game/SaveSystem/RecordSerialization.h"

#include "engine/reflect/JsonText.h"
#include "game/SaveSystem/RecordReadException.h"

namespace game {

std::string RecordSerialization::CanonicalText(SaveReader::Buffers& buffers, std::string_view text,
                                               std::string_view rootName) {
  return CanonicalText(SaveReader::ReadTree(buffers, text, rootName));
}

std::string RecordSerialization::CanonicalText(const engine::Json& json) {
  return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

void RecordSerialization::CanonicalRefused(std::string_view rootName) {
  // The library's own text is always JSON, so only the depth of a tree made in code can be refused.
  throw RecordReadException(std::string(rootName),
                            "nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
}

}  // namespace game
