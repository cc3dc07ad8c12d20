/*
 * Connects the window to the level's tower-choice channel: injection binds the channel, opening
 * subscribes the handler and closing takes it off again. A request hands its building zone to the
 * tower selection panel and shows the panel. The subscribed flag keeps the handler from being
 * added twice.
 */
#include "game/UI/GameplayWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Events/TowerChoiceRequestedChannel.h"

namespace game {

void GameplayWindow::Inject(engine::Resolver& resolver) {
  TowerChoiceRequestedChannel& channel = resolver.Resolve<TowerChoiceRequestedChannel>();
  if (resolver.isChecking()) return;
  // A channel of a level that is gone is never touched again: it was left when the window closed.
  if (waveStartedEventChannel.Get() != &channel) subscribed = false;
  waveStartedEventChannel.Bind(channel, resolver);
}

void GameplayWindow::OnOpened() {
  TowerChoiceRequestedChannel* channel = waveStartedEventChannel.Get();
  if (channel == nullptr || subscribed) return;
  channel->Subscribe(this, &GameplayWindow::OnTowerSelectionRequested);
  subscribed = true;
}

void GameplayWindow::OnClosed() {
  TowerChoiceRequestedChannel* channel = waveStartedEventChannel.Get();
  if (channel == nullptr || !subscribed) return;
  channel->UnSubscribe(this, &GameplayWindow::OnTowerSelectionRequested);
  subscribed = false;
}

void GameplayWindow::OnTowerSelectionRequested(const TowerChoiceRequestedEvent& data) {
  if (!towerSelection) return;
  // The panel gets its zone before it is activated, so code that runs on activation already finds
  // the zone set.
  towerSelection->Initialize(data.PurchaseChoiceBuildingZone.Get());
  towerSelection->gameObject().SetActive(true);
}

}  // namespace game
