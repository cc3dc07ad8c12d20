/*
 * Keeps one shared save record in memory and moves it between the data service and the scene's
 * participants. The services must be set and a record loaded or created before the record can be
 * saved or handed out. Starting a level first settles which run the record holds, then lets each
 * participant load from it; saving a run goes the other way, from the participants into the record
 * and then to the service. Methods that visit participants or go on to save hold their own shared
 * pointer to the record, so replacing the member meanwhile does not destroy the one in use.
 */
#include "game/SaveSystem/SaveLoadSystem.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Check.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "game/SaveSystem/IDataPersistence.h"

namespace game {
namespace {

// One snapshot: a Load may create participants, which must not join the visit under way.
std::vector<engine::Ref<IDataPersistence>> CollectParticipants(const engine::World& world) {
  std::vector<engine::Ref<IDataPersistence>> participants;
  for (IDataPersistence* participant : world.FindObjectsByType<IDataPersistence>(true)) {
    // Held as a Ref so that the visiting loops can test each participant just before its turn and
    // pass over one destroyed by an earlier one.
    participants.emplace_back(participant);
  }
  return participants;
}

}  // namespace

void SaveLoadSystem::Inject(engine::Resolver& resolver) {
  IDataService& dataService = resolver.Resolve<IDataService>();
  ICurrentSceneIdSource& sceneIds = resolver.Resolve<ICurrentSceneIdSource>();
  // Both services are resolved before this return, so a checking pass still asks for each of them
  // but leaves the stored pointers alone.
  if (resolver.isChecking()) return;
  SetServices(&dataService, &sceneIds);
}

void SaveLoadSystem::SetServices(IDataService* dataService, ICurrentSceneIdSource* sceneLoader) {
  this->dataService = dataService;
  this->sceneLoader = sceneLoader;
}

// The member is assigned only after Load returns, so a load that throws leaves the previous record
// in place.
void SaveLoadSystem::LoadGame(const std::string& gameName) { GameData = DataService().Load(gameName); }

void SaveLoadSystem::NewGame() {
  // The type is qualified because inside this class the plain name means the member.
  GameData = std::make_shared<game::GameData>();
  GameData->Name = "Player";
}

void SaveLoadSystem::SaveGame() {
  REDOUBT_FAIL_IF(!GameData, "SaveGame: the save record is not loaded");
  // Writes the record as it stands; participants are not asked for their state here.
  DataService().Save(*GameData);
}

void SaveLoadSystem::ResetAllData() {
  REDOUBT_FAIL_IF(!GameData, "ResetAllData: the save record is not loaded");
  REDOUBT_FAIL_IF(!GameData->Name, "ResetAllData: the save record has no name to delete");
  DataService().Delete(*GameData->Name);
}

bool SaveLoadSystem::HasActiveRun() const { return GameData && GameData->ActiveRunData; }

void SaveLoadSystem::SaveGameWithActiveRun() {
  REDOUBT_FAIL_IF(!GameData, "SaveGameWithActiveRun: the save record is not loaded");
  REDOUBT_FAIL_IF(!GameData->ActiveRunData, "SaveGameWithActiveRun: there is no active run to save");
  // Held here so a participant that replaces the record cannot pull it away mid-visit.
  const std::shared_ptr<game::GameData> data = GameData;
  // A failed attempt leaves the record as it was: participants assign the run's members (the live wallet and
  // stat holders are the record's own by design), so copies of the two records put everything back.
  const game::GameData recordBefore = *data;
  // Copying the record copies only its pointer to the run, so the run's members need a copy of
  // their own.
  const ActiveRunData runBefore = *data->ActiveRunData;
  try {
    for (const engine::Ref<IDataPersistence>& participant : CollectParticipants(world())) {
      if (participant) participant->Save(*data);
    }
    // Writes the record that was visited, even if a participant has put another one in GameData
    // meanwhile.
    DataService().Save(*data);
  } catch (...) {
    *data = recordBefore;
    *data->ActiveRunData = runBefore;
    // The restore above runs in a fixed order: the record first, which brings back the pointer to
    // the original run, then that run's contents. Reversed, the contents could go into a run that
    // a participant had swapped in. The error then goes on to the caller.
    throw;
  }
}

void SaveLoadSystem::InitializeCurrentScenePersistentObjects() {
  REDOUBT_FAIL_IF(!GameData, "InitializeCurrentScenePersistentObjects: the save record is not loaded");
  const std::shared_ptr<game::GameData> data = GameData;
  if (!data->ActiveRunData) {
    data->ActiveRunData = std::make_shared<game::ActiveRunData>();
  } else {
    // Asserted only on this path: without a run to compare, the scene loader is not needed.
    REDOUBT_ASSERT(sceneLoader != nullptr, "The save system has no scene loader");
    // A run can only belong to a loaded level; the file keeps the old run until the next save.
    const std::optional<std::string> sceneId = sceneLoader->CurrentSceneID();
    // With no scene id the run is replaced without comparing. Otherwise a run of level "A" is kept
    // while "A" is the current scene and replaced by an empty one when it is "B".
    if (!sceneId || data->ActiveRunData->LevelId != sceneId) {
      data->ActiveRunData = std::make_shared<game::ActiveRunData>();
    }
  }
  // Visited after the run is settled, so participants find a run in the record, possibly an empty
  // one.
  for (const engine::Ref<IDataPersistence>& participant : CollectParticipants(world())) {
    if (participant) participant->Load(*data);
  }
}

void SaveLoadSystem::SaveLevelAsCleared(const std::string& levelId) {
  REDOUBT_FAIL_IF(!GameData, "SaveLevelAsCleared: the save record is not loaded");
  std::vector<std::string>& cleared = GameData->clearedLevelIds;
  if (std::find(cleared.begin(), cleared.end(), levelId) == cleared.end()) cleared.push_back(levelId);
}

void SaveLoadSystem::RemoveActiveRun(bool save) {
  REDOUBT_FAIL_IF(!GameData, "RemoveActiveRun: the save record is not loaded");
  const std::shared_ptr<game::GameData> data = GameData;
  // Only the record lets go of the run; whoever else shares it keeps it alive. Without `save`, the
  // stored record is not updated here.
  data->ActiveRunData = nullptr;
  if (save) DataService().Save(*data);
}

void SaveLoadSystem::SetTutorialCompleted(const ITutorialIdentity& tutorial) {
  REDOUBT_FAIL_IF(!GameData, "SetTutorialCompleted: the save record is not loaded");
  const std::shared_ptr<game::GameData> data = GameData;
  const std::string tutorialId = tutorial.TutorialIdValue();
  // An entry without an id matches no tutorial and is left alone.
  auto entry = std::find_if(data->tutorials.begin(), data->tutorials.end(),
                            [&](const TutorialData& t) { return t.tutorialId == tutorialId; });
  if (entry != data->tutorials.end()) {
    entry->isCompleted = true;
  } else {
    data->tutorials.emplace_back(tutorialId, true);
  }
  // Saves even when the entry was already completed. If saving throws, the mark stays in memory.
  SaveGame();
}

std::optional<TutorialData> SaveLoadSystem::GetTutorialData(std::string_view tutorialId) const {
  if (!GameData) return std::nullopt;
  for (const TutorialData& entry : GameData->tutorials) {
    // The id is tested before it is dereferenced, so an entry without one is passed over even when
    // the caller asks for an empty id.
    if (entry.tutorialId && *entry.tutorialId == tutorialId) return entry;
  }
  return std::nullopt;
}

IDataService& SaveLoadSystem::DataService() const {
  REDOUBT_ASSERT(dataService != nullptr, "The save system has no data service");
  return *dataService;
}

}  // namespace game
