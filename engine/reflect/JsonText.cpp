/*
 * Parses text into Json in two steps: a flat character scan refuses excessive nesting, then the
 * library parses what passed. Both failures leave as JsonTextError, with the library's bracketed
 * tag cut from its message.
 */
#include "engine/reflect/JsonText.h"

namespace engine {
namespace {

std::string WithoutLibraryPrefix(std::string message) {
  // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> "parse error at line ..."
  if (!message.empty() && message.front() == '[') {
    const auto end = message.find("] ");
    if (end != std::string::npos) message.erase(0, end + 2);
  }
  return message;
}

}  // namespace

std::string FindExcessiveNesting(std::string_view text, int maxDepth) {
  int depth = 0;
  int line = 1;
  int column = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    ++column;
    if (c == '\n') {
      ++line;
      column = 0;
    }
    if (inString) {
      // The character after a backslash is skipped, so in "a\"[" the escaped quote does not end
      // the string.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > maxDepth) return "line " + std::to_string(line) + ", column " + std::to_string(column);
        break;
      case ']':
      case '}':
        --depth;
        break;
      default:
        break;
    }
  }
  return {};
}

Json ParseJsonText(std::string_view text) {
  if (const std::string where = FindExcessiveNesting(text); !where.empty()) {
    throw JsonTextError(where + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    throw JsonTextError(WithoutLibraryPrefix(e.what()));
  }
}

}  // namespace engine
