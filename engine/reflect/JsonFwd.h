#pragma once

// The content JSON type by name only, for headers that pass it by reference; what reads or builds JSON
// includes engine/reflect/Json.h. Keeps the JSON library's full header out of widely included headers.
#include <nlohmann/json_fwd.hpp>

namespace engine {

// Content JSON keeps the author's key order, so files written by tools diff cleanly.
using Json = nlohmann::ordered_json;

}  // namespace engine
