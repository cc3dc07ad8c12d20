#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the content classes of stats and the economy: base-stat, level-table and upgrade assets, and the
// scene managers. Needs the identifier assets first.
void RegisterStatsContentTypes(engine::TypeRegistry& types);

}  // namespace game
