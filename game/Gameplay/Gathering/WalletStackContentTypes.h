#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The piles that show a wallet's contents, registered apart from the rest of gathering.
void RegisterWalletStackContentTypes(engine::TypeRegistry& types);

}  // namespace game
