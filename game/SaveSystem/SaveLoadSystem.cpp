#include "game/SaveSystem/SaveLoadSystem.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "game/SaveSystem/IDataPersistence.h"

namespace game {
namespace {

// One snapshot: a Load may create participants, which must not join the visit under way.
std::vector<engine::Ref<IDataPersistence>> CollectParticipants(const engine::World& world) {
  std::vector<engine::Ref<IDataPersistence>> participants;
  for (IDataPersistence* participant : world.FindObjectsByType<IDataPersistence>(true)) {
    participants.emplace_back(participant);
  }
  return participants;
}

}  // namespace

void SaveLoadSystem::Inject(engine::Resolver& resolver) {
  IDataService& dataService = resolver.Resolve<IDataService>();
  ICurrentSceneIdSource& sceneIds = resolver.Resolve<ICurrentSceneIdSource>();
  if (resolver.isChecking()) return;
  SetServices(&dataService, &sceneIds);
}

void SaveLoadSystem::SetServices(IDataService* dataService, ICurrentSceneIdSource* sceneLoader) {
  this->dataService = dataService;
  this->sceneLoader = sceneLoader;
}

void SaveLoadSystem::LoadGame(const std::string& gameName) { GameData = RequireDataService().Load(gameName); }

void SaveLoadSystem::NewGame() {
  GameData = std::make_shared<game::GameData>();
  GameData->Name = "Player";
}

void SaveLoadSystem::SaveGame() {
  const std::shared_ptr<game::GameData> data = RequireGameData();
  RequireDataService().Save(*data);
}

void SaveLoadSystem::ResetAllData() {
  const std::shared_ptr<game::GameData> data = RequireGameData();
  if (!data->Name) throw std::logic_error("The save record has no name to delete");
  RequireDataService().Delete(*data->Name);
}

bool SaveLoadSystem::HasActiveRun() const { return GameData && GameData->ActiveRunData; }

void SaveLoadSystem::SaveGameWithActiveRun() {
  // Held here so a participant that replaces the record cannot pull it away mid-visit.
  const std::shared_ptr<game::GameData> data = RequireGameData();
  if (!data->ActiveRunData) throw std::logic_error("There is no active run to save");
  for (const engine::Ref<IDataPersistence>& participant : CollectParticipants(world())) {
    if (participant) participant->Save(*data);
  }
  SaveGame();
}

void SaveLoadSystem::InitializeCurrentScenePersistentObjects() {
  const std::shared_ptr<game::GameData> data = RequireGameData();
  if (!data->ActiveRunData) {
    data->ActiveRunData = std::make_shared<game::ActiveRunData>();
  } else {
    if (!sceneLoader) throw std::logic_error("The save system has no scene loader");
    // A run can only belong to a loaded level; the file keeps the old run until the next save.
    const std::optional<std::string> sceneId = sceneLoader->CurrentSceneID();
    if (!sceneId || data->ActiveRunData->LevelId != sceneId) {
      data->ActiveRunData = std::make_shared<game::ActiveRunData>();
    }
  }
  for (const engine::Ref<IDataPersistence>& participant : CollectParticipants(world())) {
    if (participant) participant->Load(*data);
  }
}

void SaveLoadSystem::SaveLevelAsCleared(const std::string& levelId) {
  std::vector<std::string>& cleared = RequireGameData()->clearedLevelIds;
  if (std::find(cleared.begin(), cleared.end(), levelId) == cleared.end()) cleared.push_back(levelId);
}

void SaveLoadSystem::RemoveActiveRun(bool save) {
  const std::shared_ptr<game::GameData> data = RequireGameData();
  data->ActiveRunData = nullptr;
  if (save) RequireDataService().Save(*data);
}

void SaveLoadSystem::SetTutorialCompleted(const ITutorialIdentity& tutorial) {
  const std::shared_ptr<game::GameData> data = RequireGameData();
  const std::string tutorialId = tutorial.TutorialIdValue();
  auto entry = std::find_if(data->tutorials.begin(), data->tutorials.end(),
                            [&](const TutorialData& t) { return t.tutorialId == tutorialId; });
  if (entry != data->tutorials.end()) {
    entry->isCompleted = true;
  } else {
    data->tutorials.emplace_back(tutorialId, true);
  }
  SaveGame();
}

std::optional<TutorialData> SaveLoadSystem::GetTutorialData(std::string_view tutorialId) const {
  if (!GameData) return std::nullopt;
  for (const TutorialData& entry : GameData->tutorials) {
    if (entry.tutorialId && *entry.tutorialId == tutorialId) return entry;
  }
  return std::nullopt;
}

std::shared_ptr<game::GameData> SaveLoadSystem::RequireGameData() const {
  if (!GameData) throw std::logic_error("The save record is not loaded");
  return GameData;
}

IDataService& SaveLoadSystem::RequireDataService() const {
  if (!dataService) throw std::logic_error("The save system has no data service");
  return *dataService;
}

}  // namespace game
