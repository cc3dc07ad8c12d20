#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterTutorialsContentTypes(engine::TypeRegistry& types);

}  // namespace game
