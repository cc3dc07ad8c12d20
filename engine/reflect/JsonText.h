#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/reflect/Json.h"

namespace engine {

// How deeply any JSON from outside (content, settings, saves, preferences) may nest. Deeper text is refused
// before it is parsed, so no reader recurses past this on the default stack.
inline constexpr int kMaxJsonDepth = 256;

// Text that is not JSON this engine accepts. The message is plain ("line 3, column 7: ..."), without the JSON
// library's own prefixes, so a caller can put its file and member path in front of it.
class JsonTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses `text`; every failure (syntax, a number too large for a double, nesting past kMaxJsonDepth) is a
// JsonTextError.
Json ParseJsonText(std::string_view text);

// The first place where `text` nests deeper than `maxDepth`, as "line L, column C", or empty.
std::string FindExcessiveNesting(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
