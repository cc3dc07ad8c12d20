/*
 * Registers the pile component and the visualizer that fills such piles with the type registry,
 * each under its own class name.
 */
#include "game/Gameplay/Gathering/WalletStackContentTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/Gameplay/Gathering/WalletVisualizer.h"
#include "game/Gameplay/Gathering/WalletVisualizerStack.h"

namespace game {

void RegisterWalletStackContentTypes(engine::TypeRegistry& types) {
  types.RegisterComponent<WalletVisualizerStack>("WalletVisualizerStack");
  types.RegisterComponent<WalletVisualizer>("WalletVisualizer");
}

}  // namespace game
