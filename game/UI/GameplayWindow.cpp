#include "game/UI/GameplayWindow.h"

#include "engine/core/GameObject.h"
#include "engine/di/Resolver.h"
#include "game/Events/TowerChoiceRequestedChannel.h"

namespace game {

void GameplayWindow::Inject(engine::Resolver& resolver) {
  TowerChoiceRequestedChannel& channel = resolver.Resolve<TowerChoiceRequestedChannel>();
  if (resolver.isChecking()) return;
  // A channel of a level that is gone is never touched again: it was left when the window closed.
  if (waveStartedEventChannel != &channel) subscribed = false;
  waveStartedEventChannel = &channel;
}

void GameplayWindow::OnOpened() {
  if (waveStartedEventChannel == nullptr || subscribed) return;
  waveStartedEventChannel->Subscribe(this, &GameplayWindow::OnTowerSelectionRequested);
  subscribed = true;
}

void GameplayWindow::OnClosed() {
  if (waveStartedEventChannel == nullptr || !subscribed) return;
  waveStartedEventChannel->UnSubscribe(this, &GameplayWindow::OnTowerSelectionRequested);
  subscribed = false;
}

void GameplayWindow::OnTowerSelectionRequested(const TowerChoiceRequestedEvent& data) {
  if (!towerSelection) return;
  towerSelection->Initialize(data.PurchaseChoiceBuildingZone.Get());
  towerSelection->gameObject().SetActive(true);
}

}  // namespace game
