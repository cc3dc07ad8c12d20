/*
 * Puts the source's name in front of JSON errors: Parse rewraps the engine's syntax errors, while
 * Fail serves callers that check fields, as ShoppingList::Parse does.
 */
#include "app/JsonInput.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/reflect/JsonText.h"

namespace app::JsonInput {

engine::Json Parse(std::string_view text, const std::string& source) {
  try {
    return engine::ParseJsonText(text);
  } catch (const engine::JsonTextError& e) {
    throw std::invalid_argument(fmt::format("{}: {}", source, e.what()));
  }
}

void Fail(const std::string& source, const std::string& where, const std::string& what) {
  throw std::invalid_argument(fmt::format("{}: {}: {}", source, where, what));
}

}  // namespace app::JsonInput
