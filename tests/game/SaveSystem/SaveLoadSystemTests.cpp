/*
 * Runs SaveLoadSystem against in-memory fakes, so no disk or real scene is involved. The fixture
 * puts the system on a game object and hands it pointers to a fake data service and a fake scene
 * source; fake participants are further components in the same world. A test usually loads or
 * creates a record first, because the system's operations refuse to work without one, then
 * compares what an operation left behind: the JSON of the writes, the order of visits and the
 * record in memory.
 */
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/ICurrentSceneIdSource.h"
#include "game/SaveSystem/IDataPersistence.h"
#include "game/SaveSystem/IDataService.h"
#include "game/SaveSystem/ITutorialIdentity.h"
#include "game/SaveSystem/RecordSerialization.h"
#include "game/SaveSystem/SaveLoadSystem.h"

namespace game {
namespace {

// Keeps what each write held, as JSON, and counts the operations.
class FakeDataService : public IDataService {
 public:
  // The throw comes before the push, so a failed write leaves no entry in writes. The JSON is made
  // during the call, so later changes to the record cannot alter an entry.
  void Save(const GameData& data) override {
    if (failWrites) throw std::runtime_error("disk full");
    writes.push_back(RecordSerialization::ToJson(data));
  }
  // Without a stored record a fresh empty one is made per call, so loading again drops whatever
  // was done to the previous record. A stored one is handed out itself, not as a copy.
  std::shared_ptr<GameData> Load(const std::string& name) override {
    loads.push_back(name);
    auto data = stored ? stored : std::make_shared<GameData>();
    data->Name = name;
    return data;
  }
  void Delete(const std::string& name) override { deletes.push_back(name); }

  std::shared_ptr<GameData> stored;
  bool failWrites = false;
  std::vector<engine::Json> writes;
  std::vector<std::string> loads;
  std::vector<std::string> deletes;
};

class FakeSceneLoader : public ICurrentSceneIdSource {
 public:
  std::optional<std::string> CurrentSceneID() const override { return sceneId; }
  std::optional<std::string> sceneId;
};

class FakeTutorial : public ITutorialIdentity {
 public:
  explicit FakeTutorial(std::string id) : id(std::move(id)) {}
  std::string TutorialIdValue() const override { return id; }
  std::string id;
};

// Records the order of visits in a shared log; optional hooks run inside Save and Load.
class FakeParticipant : public engine::Component, public IDataPersistence {
 public:
  // The log entry and the unit entry are made before the hook runs, so a hook that throws leaves a
  // half-changed run behind, which the rollback tests rely on. The record must hold an active run
  // by now.
  void Save(GameData& gameData) override {
    log->push_back("save " + gameObject().name());
    gameData.ActiveRunData->PlayedOwnedUnitSaveData.emplace_back(SerializableGuid(1, 0, 0, 0), true, 1);
    if (onSave) onSave();
  }
  void Load(GameData& gameData) override {
    log->push_back("load " + gameObject().name());
    loaded.push_back(gameData.ActiveRunData);
    if (onLoad) onLoad();
  }

  std::vector<std::string>* log = nullptr;
  std::vector<std::shared_ptr<ActiveRunData>> loaded;
  std::function<void()> onSave;
  std::function<void()> onLoad;
};

class SaveLoadSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system = world.CreateGameObject("PersistentManagers")->AddComponent<SaveLoadSystem>();
    system->SetServices(&dataService, &sceneLoader);
  }

  FakeParticipant& AddParticipant(const std::string& name, bool active = true) {
    engine::GameObject* object = world.CreateGameObject(name);
    object->SetActive(active);
    auto* participant = object->AddComponent<FakeParticipant>();
    participant->log = &visits;
    return *participant;
  }

  // Replaces the whole record and then its run, so a second call in one test starts again from an
  // untouched run of the given level.
  void LoadWithRunOf(const std::string& levelId) {
    system->LoadGame("PlayerData");
    system->GameData->ActiveRunData = std::make_shared<ActiveRunData>();
    system->GameData->ActiveRunData->LevelId = levelId;
  }

  engine::EngineWorld world;
  FakeDataService dataService;
  FakeSceneLoader sceneLoader;
  SaveLoadSystem* system = nullptr;
  std::vector<std::string> visits;
};

TEST_F(SaveLoadSystemTest, LoadGameTakesTheRecordOfThatName) {
  system->LoadGame("PlayerData");
  EXPECT_EQ(dataService.loads, std::vector<std::string>{"PlayerData"});
  ASSERT_TRUE(system->GameData);
  EXPECT_EQ(system->GameData->Name, "PlayerData");
  EXPECT_FALSE(system->HasActiveRun());
}

TEST_F(SaveLoadSystemTest, NewGameIsNamedPlayerAndWritesNothing) {
  system->NewGame();
  EXPECT_EQ(system->GameData->Name, "Player");
  EXPECT_TRUE(dataService.writes.empty());
}

// The third call repeats world-1 and must neither add an entry nor move the first one, hence the
// order world-1, world-2.
TEST_F(SaveLoadSystemTest, ALevelIsRecordedAsClearedOnceAndOnlyWrittenWithTheNextSave) {
  system->LoadGame("PlayerData");
  system->SaveLevelAsCleared("world-1");
  system->SaveLevelAsCleared("world-2");
  system->SaveLevelAsCleared("world-1");
  EXPECT_EQ(system->GameData->clearedLevelIds, (std::vector<std::string>{"world-1", "world-2"}));
  EXPECT_TRUE(dataService.writes.empty());
  system->SaveGame();
  ASSERT_EQ(dataService.writes.size(), 1u);
  EXPECT_EQ(dataService.writes[0]["clearedLevelIds"], engine::Json::parse(R"(["world-1", "world-2"])"));
}

// The entry for intro starts unfinished, so the first call must flip it in place and the size
// stays 1; the second call has an unknown id and must append, giving 2. Both write at once, unlike
// SaveLevelAsCleared, which waits for the next save.
TEST_F(SaveLoadSystemTest, TutorialCompletionMarksOrAddsOneEntryAndWritesEachTime) {
  system->LoadGame("PlayerData");
  system->GameData->tutorials.emplace_back("intro", false);

  system->SetTutorialCompleted(FakeTutorial("intro"));
  ASSERT_EQ(system->GameData->tutorials.size(), 1u);
  EXPECT_TRUE(system->GameData->tutorials[0].isCompleted);
  EXPECT_EQ(dataService.writes.size(), 1u);

  system->SetTutorialCompleted(FakeTutorial("towers"));
  ASSERT_EQ(system->GameData->tutorials.size(), 2u);
  EXPECT_EQ(system->GameData->tutorials[1].tutorialId, "towers");
  EXPECT_TRUE(system->GameData->tutorials[1].isCompleted);
  ASSERT_EQ(dataService.writes.size(), 2u);
  EXPECT_EQ(dataService.writes[1]["tutorials"].size(), 2u);

  EXPECT_TRUE(system->GetTutorialData("towers")->isCompleted);
  // Ids are matched by exact case: the entry is towers, so Towers finds nothing.
  EXPECT_EQ(system->GetTutorialData("Towers"), std::nullopt);
}

// Two entries share an id and the later one is completed; the answer stays false because the
// earlier one decides.
TEST_F(SaveLoadSystemTest, GetTutorialDataAnswersTheFirstMatchingEntry) {
  system->LoadGame("PlayerData");
  system->GameData->tutorials.emplace_back("intro", false);
  system->GameData->tutorials.emplace_back("intro", true);
  EXPECT_FALSE(system->GetTutorialData("intro")->isCompleted);
  EXPECT_EQ(system->GetTutorialData("missing"), std::nullopt);
}

// B sits on an inactive object and is still visited, after A, in order of creation.
TEST_F(SaveLoadSystemTest, EveryParticipantLoadsTheRunOfTheCurrentLevel) {
  FakeParticipant& a = AddParticipant("A");
  FakeParticipant& b = AddParticipant("B", false);
  sceneLoader.sceneId = "world-2";
  LoadWithRunOf("world-2");
  const std::shared_ptr<ActiveRunData> saved = system->GameData->ActiveRunData;

  system->InitializeCurrentScenePersistentObjects();
  EXPECT_EQ(visits, (std::vector<std::string>{"load A", "load B"}));
  // Shared pointers compare by address, so both participants must get the record's own run and not
  // an equal copy.
  EXPECT_EQ(a.loaded, std::vector<std::shared_ptr<ActiveRunData>>{saved});
  EXPECT_EQ(b.loaded, std::vector<std::shared_ptr<ActiveRunData>>{saved});
}

TEST_F(SaveLoadSystemTest, ARunOfAnotherLevelOrNoRunOrNoLevelGivesAnEmptyRunInMemoryOnly) {
  struct Case {
    const char* name;
    std::optional<std::string> runLevel;  // none: no active run
    std::optional<std::string> currentScene;
  };
  // A run is kept when both ids are present and equal. World-1 against world-2 fails that, and so
  // does world-1 against no scene at all, so having no level loaded also costs the record its run.
  const Case cases[] = {
      {"another level", "world-1", "world-2"},
      {"no run", std::nullopt, "world-2"},
      {"no level loaded", "world-1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::EngineWorld caseWorld;
    auto* caseSystem = caseWorld.CreateGameObject("PersistentManagers")->AddComponent<SaveLoadSystem>();
    FakeDataService caseService;
    FakeSceneLoader caseScene;
    caseScene.sceneId = c.currentScene;
    caseSystem->SetServices(&caseService, &caseScene);
    caseSystem->LoadGame("PlayerData");
    // Stays null in the case without a run, where the later check that the given run differs from
    // old proves that the participant got a real object.
    std::shared_ptr<ActiveRunData> old;
    if (c.runLevel) {
      old = std::make_shared<ActiveRunData>();
      old->LevelId = c.runLevel;
      old->currentWave = 5;
      caseSystem->GameData->ActiveRunData = old;
    }
    std::vector<std::string> log;
    auto* participant = caseWorld.CreateGameObject("Wave")->AddComponent<FakeParticipant>();
    participant->log = &log;

    caseSystem->InitializeCurrentScenePersistentObjects();
    ASSERT_EQ(participant->loaded.size(), 1u);
    const std::shared_ptr<ActiveRunData>& given = participant->loaded[0];
    EXPECT_NE(given, old);
    EXPECT_EQ(given, caseSystem->GameData->ActiveRunData);
    EXPECT_EQ(given->LevelId, std::nullopt);
    EXPECT_EQ(given->currentWave, 0);
    EXPECT_TRUE(caseService.writes.empty());
  }
}

// First's hook changes the world in the middle of the visit. MadeDuringLoad is not in the snapshot
// and is left out; Doomed is in it but destroyed before its turn comes, so it must be skipped and
// not called. Last shows that the visit carries on after both.
TEST_F(SaveLoadSystemTest, ParticipantsAreOneSnapshotTakenBeforeTheFirstVisit) {
  FakeParticipant& first = AddParticipant("First");
  FakeParticipant& doomed = AddParticipant("Doomed");
  AddParticipant("Last");
  first.onLoad = [&] {
    AddParticipant("MadeDuringLoad");
    world.DestroyImmediate(&doomed.gameObject());
  };
  system->LoadGame("PlayerData");
  system->InitializeCurrentScenePersistentObjects();
  EXPECT_EQ(visits, (std::vector<std::string>{"load First", "load Last"}));
}

// No current scene is set here, so saving does not depend on the level matching. Each fake adds
// one unit entry, so the count of 2 in the single write shows that it was made after both visits.
TEST_F(SaveLoadSystemTest, SavingTheRunVisitsEveryParticipantThenWritesOnce) {
  AddParticipant("A");
  AddParticipant("B", false);
  LoadWithRunOf("world-2");
  system->SaveGameWithActiveRun();
  EXPECT_EQ(visits, (std::vector<std::string>{"save A", "save B"}));
  ASSERT_EQ(dataService.writes.size(), 1u);
  EXPECT_EQ(dataService.writes[0]["ActiveRunData"]["LevelId"], "world-2");
  EXPECT_EQ(dataService.writes[0]["ActiveRunData"]["PlayedOwnedUnitSaveData"].size(), 2u);
}

TEST_F(SaveLoadSystemTest, SavingTheRunWithoutOneLogsVisitsNobodyAndWritesNothing) {
  AddParticipant("A");
  system->LoadGame("PlayerData");
  engine::LogCapture capture;
  system->SaveGameWithActiveRun();
  EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"SaveGameWithActiveRun: there is no active run to save"});
  EXPECT_TRUE(visits.empty());
  EXPECT_TRUE(dataService.writes.empty());
}

// B logs its visit and adds its entry before it throws, so A and B are both in the log, while C is
// never reached.
TEST_F(SaveLoadSystemTest, AParticipantsErrorReachesTheCallerAndStopsTheVisit) {
  AddParticipant("A");
  AddParticipant("B").onSave = [] { throw std::runtime_error("broken participant"); };
  AddParticipant("C");
  LoadWithRunOf("world-2");
  // Kept to check two things afterwards: the record still points to the same run object, and that
  // object is back to having no units.
  const std::shared_ptr<ActiveRunData> run = system->GameData->ActiveRunData;
  EXPECT_THROW(system->SaveGameWithActiveRun(), std::runtime_error);
  EXPECT_EQ(visits, (std::vector<std::string>{"save A", "save B"}));
  EXPECT_TRUE(dataService.writes.empty());
  // What A and B wrote before B failed is taken back: the record is as it was before the attempt.
  EXPECT_EQ(system->GameData->ActiveRunData, run);
  EXPECT_TRUE(run->PlayedOwnedUnitSaveData.empty());
}

// The hook raises the wave from 1 to 3 during the visit and the write then fails, so both the wave
// and the unit entry must go back.
TEST_F(SaveLoadSystemTest, AFailedWriteLeavesTheRecordAsItWasBeforeTheAttempt) {
  AddParticipant("A").onSave = [this] { system->GameData->ActiveRunData->currentWave = 3; };
  LoadWithRunOf("world-2");
  system->GameData->ActiveRunData->currentWave = 1;
  dataService.failWrites = true;
  EXPECT_THROW(system->SaveGameWithActiveRun(), std::runtime_error);
  EXPECT_EQ(system->GameData->ActiveRunData->currentWave, 1);
  EXPECT_TRUE(system->GameData->ActiveRunData->PlayedOwnedUnitSaveData.empty());

  dataService.failWrites = false;
  // The second attempt writes exactly one unit entry; two would mean that the failed attempt had
  // left its own behind.
  system->SaveGameWithActiveRun();
  ASSERT_EQ(dataService.writes.size(), 1u);
  EXPECT_EQ(dataService.writes[0]["ActiveRunData"]["currentWave"], 3);
  EXPECT_EQ(dataService.writes[0]["ActiveRunData"]["PlayedOwnedUnitSaveData"].size(), 1u);
}

// The run leaves the record in memory either way; the flag decides whether the change is written
// at once.
TEST_F(SaveLoadSystemTest, RemovingTheRunWritesOnlyWhenAsked) {
  LoadWithRunOf("world-2");
  system->RemoveActiveRun(false);
  EXPECT_FALSE(system->HasActiveRun());
  EXPECT_TRUE(dataService.writes.empty());

  LoadWithRunOf("world-2");
  system->RemoveActiveRun(true);
  EXPECT_FALSE(system->HasActiveRun());
  ASSERT_EQ(dataService.writes.size(), 1u);
  EXPECT_TRUE(dataService.writes[0]["ActiveRunData"].is_null());
}

// The name passed to Delete comes from the loaded record. The run survives in memory, so a later
// SaveGame would write it out again.
TEST_F(SaveLoadSystemTest, ResetDeletesTheSaveButLeavesTheRecordInMemory) {
  LoadWithRunOf("world-2");
  system->ResetAllData();
  EXPECT_EQ(dataService.deletes, std::vector<std::string>{"PlayerData"});
  EXPECT_TRUE(system->HasActiveRun());
  EXPECT_TRUE(dataService.writes.empty());
}

TEST_F(SaveLoadSystemTest, ResetOfANamelessRecordLogsAndDeletesNothing) {
  system->NewGame();
  system->GameData->Name.reset();
  engine::LogCapture capture;
  system->ResetAllData();
  EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"ResetAllData: the save record has no name to delete"});
  EXPECT_TRUE(dataService.deletes.empty());
}

// Calls at the wrong moment: each logs and changes nothing.
TEST_F(SaveLoadSystemTest, WithoutALoadedRecordOperationsLogAndQueriesAnswerNone) {
  // The name doubles as the start of the expected message, so it must match the method's spelling.
  // RemoveActiveRun is asked to write, which shows that the missing record is noticed before any
  // write.
  const std::pair<const char*, std::function<void()>> operations[] = {
      {"SaveGame", [&] { system->SaveGame(); }},
      {"ResetAllData", [&] { system->ResetAllData(); }},
      {"SaveGameWithActiveRun", [&] { system->SaveGameWithActiveRun(); }},
      {"InitializeCurrentScenePersistentObjects", [&] { system->InitializeCurrentScenePersistentObjects(); }},
      {"SaveLevelAsCleared", [&] { system->SaveLevelAsCleared("world-1"); }},
      {"RemoveActiveRun", [&] { system->RemoveActiveRun(true); }},
      {"SetTutorialCompleted", [&] { system->SetTutorialCompleted(FakeTutorial("intro")); }},
  };
  AddParticipant("A");
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    engine::LogCapture capture;
    operation();
    EXPECT_EQ(capture.Messages(engine::LogLevel::Error),
              std::vector<std::string>{std::string(name) + ": the save record is not loaded"});
    EXPECT_EQ(system->GameData, nullptr);
  }
  EXPECT_FALSE(system->HasActiveRun());
  EXPECT_EQ(system->GetTutorialData("intro"), std::nullopt);
  EXPECT_TRUE(visits.empty());
  EXPECT_TRUE(dataService.writes.empty());
  EXPECT_TRUE(dataService.deletes.empty());
}

}  // namespace
}  // namespace game
