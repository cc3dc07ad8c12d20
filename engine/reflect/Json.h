#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// Content JSON keeps the author's key order, so files written by tools diff cleanly.
using Json = nlohmann::ordered_json;

}  // namespace engine
