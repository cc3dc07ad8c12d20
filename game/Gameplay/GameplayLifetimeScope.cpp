#include "game/Gameplay/GameplayLifetimeScope.h"

#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/Events/TowerChoiceRequestedChannel.h"
#include "game/Events/WaveStartedEventChannel.h"

namespace game {

void GameplayLifetimeScope::Configure(engine::ContainerBuilder& builder) {
  builder.Register<WaveStartedEventChannel>();
  builder.Register<HighlightGatherableResourcesChannel>();
  builder.Register<TowerChoiceRequestedChannel>();
}

}  // namespace game
