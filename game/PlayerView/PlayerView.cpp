/*
 * Answers questions about the user interface by searching the world afresh each time and copying
 * what it finds into plain values. Most window questions go through ShownWindow(), which treats a
 * current window that is inactive as no window. Level() hands over to a LevelView for what happens
 * inside a level.
 */
#include "game/PlayerView/PlayerView.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/ContinueRunOverlay.h"
#include "game/UI/GameResultWindow.h"
#include "game/UI/GameplayWindow.h"
#include "game/UI/MainMenuWindow.h"
#include "game/UI/TowerSelection.h"
#include "game/UI/UIManager.h"
#include "game/UI/WorldSelection.h"

namespace game {

namespace {

const Window* ShownWindow(const engine::World& world) {
  const auto* ui = world.FindAnyObjectByType<UIManager>();
  const Window* current = ui != nullptr ? ui->CurrentWindow() : nullptr;
  return current != nullptr && current->gameObject().activeInHierarchy() ? current : nullptr;
}

}  // namespace

std::string PlayerView::CurrentWindow() const {
  const Window* shown = ShownWindow(*world);
  return shown != nullptr ? shown->gameObject().name() : std::string();
}

// With no window shown this is false even for an empty name, although CurrentWindow() then returns
// an empty string.
bool PlayerView::IsWindowShown(std::string_view window) const {
  const Window* shown = ShownWindow(*world);
  return shown != nullptr && shown->gameObject().name() == window;
}

std::optional<PlayerView::RunOffer> PlayerView::OfferedRun() const {
  const auto* ui = world->FindAnyObjectByType<UIManager>();
  if (ui == nullptr) return std::nullopt;
  const bool open = std::any_of(ui->openedOverlays.begin(), ui->openedOverlays.end(), [](const auto& overlay) {
    // The cast gives null for an empty reference as well as for another overlay, so the second
    // test never follows a null.
    return dynamic_cast<const ContinueRunOverlay*>(overlay.Get()) != nullptr &&
           overlay->gameObject().activeInHierarchy();
  });
  if (!open) return std::nullopt;
  RunOffer offer;
  // The open overlay alone makes the offer. Missing save data only leaves the level id unset.
  const auto* save = world->FindAnyObjectByType<SaveLoadSystem>(true);
  if (save != nullptr && save->GameData && save->GameData->ActiveRunData) {
    offer.levelId = save->GameData->ActiveRunData->LevelId;
  }
  return offer;
}

std::optional<PlayerView::Result> PlayerView::ShownResult() const {
  // Casting null gives null, so no window and a different window both end in none.
  const auto* window = dynamic_cast<const GameResultWindow*>(ShownWindow(*world));
  if (window == nullptr) return std::nullopt;
  // Anything but active victory visuals reads as a defeat, including visuals that are not set.
  const bool victory = window->gameResultVictoryVisuals && window->gameResultVictoryVisuals->gameObject().activeSelf();
  return victory ? Result::Victory : Result::Defeat;
}

std::vector<PlayerView::TowerCard> PlayerView::TowerCards() const {
  std::vector<TowerCard> cards;
  const auto* window = dynamic_cast<const GameplayWindow*>(ShownWindow(*world));
  const TowerSelection* panel = window != nullptr ? window->towerSelection.Get() : nullptr;
  if (panel == nullptr || !panel->gameObject().activeInHierarchy()) return cards;
  for (const engine::Ref<TowerSelectionItem>& item : panel->Items()) {
    if (!item || !item->gameObject().activeInHierarchy()) continue;
    // A card without a title object is still listed, with an empty title, because it can still be
    // pressed.
    cards.push_back({item->title ? item->title->text() : std::string(), &item->gameObject()});
  }
  return cards;
}

std::vector<PlayerView::WorldEntry> PlayerView::Worlds() const {
  std::vector<WorldEntry> worlds;
  // The menu is searched for with inactive objects included, so the worlds can be read while
  // another window is shown.
  const auto* menu = world->FindAnyObjectByType<MainMenuWindow>(true);
  const auto* list = menu != nullptr ? menu->gameObject().GetComponentInChildren<WorldSelection>(true) : nullptr;
  if (list == nullptr) return worlds;
  for (const engine::Ref<WorldSelectionItem>& item : list->availableWorlds) {
    if (!item) continue;
    WorldEntry entry;
    // An item without a scene stays in the list with an empty title and id.
    if (const GameSceneSO* scene = item->GameScene()) {
      entry.title = scene->worldName;
      entry.sceneId = scene->sceneID;
    }
    entry.unlocked = item->Info().IsUnlocked();
    entry.completed = item->completedVisuals && item->completedVisuals->activeSelf();
    entry.widget = &item->gameObject();
    worlds.push_back(std::move(entry));
  }
  return worlds;
}

std::optional<LevelView> PlayerView::Level() const {
  const auto* loop = world->FindAnyObjectByType<GameplayLoopManager>();
  if (loop == nullptr) return std::nullopt;
  // Making the view runs all its world searches, so a caller with many questions does better to
  // keep it and compare levels with IsSameLevel().
  return LevelView(*world, *loop);
}

}  // namespace game
