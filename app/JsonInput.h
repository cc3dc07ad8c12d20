#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/Json.h"

// Reading the JSON files the app takes from outside (input scripts, the autopilot's shopping list): every
// mistake is a std::invalid_argument naming the file and where in it.
namespace app::JsonInput {

// The text as JSON; text that is not is named by `source`.
engine::Json Parse(std::string_view text, const std::string& source);
// "source: where: what".
[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what);

}  // namespace app::JsonInput
