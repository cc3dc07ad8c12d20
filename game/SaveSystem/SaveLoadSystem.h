#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/ICurrentSceneIdSource.h"
#include "game/SaveSystem/IDataService.h"
#include "game/SaveSystem/ITutorialIdentity.h"
#include "game/SaveSystem/TutorialData.h"

namespace game {

// Owns the one save record for the life of the application and is the only user of the data service. It
// collects the active run from every persistence participant, hands the saved run back to them when a level
// starts, and keeps the cleared levels and completed tutorials.
//
// Participants are every IDataPersistence component of every loaded scene, inactive ones included, taken as
// one snapshot before the first is visited: participants made during a visit are not visited, destroyed
// ones are skipped. Errors of a participant, of the data service or of the file system are not caught:
// they reach the caller and the remaining participants are not visited.
//
// Every operation but LoadGame, NewGame, HasActiveRun and GetTutorialData needs a loaded record: without one
// it logs an error and changes nothing; the two queries answer "none" then. The data service and the scene
// loader are the scope's to provide: without them the set-up is broken and it asserts.
class SaveLoadSystem : public engine::Component {
 public:
  // The current record; none until loaded.
  std::shared_ptr<game::GameData> GameData;

  // Resolves IDataService and ICurrentSceneIdSource (the scene loader); both are required.
  void Inject(engine::Resolver& resolver) override;
  // The same services handed over directly.
  // Services of the scope that injects this component, which outlives it.
  void SetServices(IDataService* dataService, ICurrentSceneIdSource* sceneLoader);

  // GameData = the record kept under `gameName` (a fresh one when there is none).
  void LoadGame(const std::string& gameName);
  // GameData = a new record named "Player"; nothing is written.
  void NewGame();
  void SaveGame();
  // Deletes the kept record; the one in memory stays as it is.
  void ResetAllData();
  bool HasActiveRun() const;
  // Every participant saves into GameData (whose fresh ActiveRunData the caller has set), then SaveGame.
  // Without an active run to save into it logs an error, before visiting anyone, and writes nothing.
  void SaveGameWithActiveRun();
  // Gives every participant the saved run of the current level: without an active run, or with one of
  // another level, or while no level is loaded, a new empty run record takes its place first (in memory).
  void InitializeCurrentScenePersistentObjects();
  // Appends the level unless it is already there; nothing is written.
  void SaveLevelAsCleared(const std::string& levelId);
  // Drops the active run; when `save`, writes the record.
  void RemoveActiveRun(bool save);
  // Marks the tutorial completed (adding its entry when it has none), then SaveGame.
  void SetTutorialCompleted(const ITutorialIdentity& tutorial);
  // A copy of the first entry with that tutorialId, or none.
  std::optional<TutorialData> GetTutorialData(std::string_view tutorialId) const;

 private:
  IDataService& DataService() const;

  IDataService* dataService = nullptr;
  ICurrentSceneIdSource* sceneLoader = nullptr;
};

}  // namespace game
