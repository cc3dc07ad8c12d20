/*
 * Plays whole runs of a level against in-memory services and checks when GameplayLoopManager
 * starts waves, saves, ends the run and shows the result. The fixture wires fakes for saving,
 * scene loading and result display into a parent scope; a test then adjusts the save data or
 * scope, calls Start to build the level, and StartLevel to step through its start. From there it
 * moves the player or starts waves by hand and reads the counters and lists that the fakes and
 * event handlers filled. Changes to the save data that a level should find on loading must come
 * before Start.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/di/LifetimeScope.h"
#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/IFollowCamera.h"
#include "game/Gameplay/IGameResultPresenter.h"
#include "game/Gameplay/IPlayerSpawnPoint.h"
#include "game/Gameplay/ITutorialManager.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/ISceneLoader.h"
#include "game/SaveSystem/ICurrentSceneIdSource.h"
#include "game/SaveSystem/IDataService.h"
#include "game/SaveSystem/ITwoPhaseInitializable.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "tests/game/Gameplay/Spawning/SpawningTestSupport.h"

namespace game {
namespace {

// Stands in for the disk. `saves` counts successful saves only, because a failing Save throws
// before the increment, and Load hands back a fresh GameData whatever name it gets.
class MemoryDataService : public IDataService {
 public:
  int saves = 0;
  bool fail = false;
  void Save(const GameData&) override {
    if (fail) throw std::runtime_error("disk full");
    ++saves;
  }
  std::shared_ptr<GameData> Load(const std::string&) override { return std::make_shared<GameData>(); }
  void Delete(const std::string&) override {}
};

// One object serves both interfaces, so the scene loader and the save system agree on the current
// level. `current` must be set before CurrentSceneID is called, as it is dereferenced without a
// check; the fixture does this first.
class FakeSceneLoader : public ISceneLoader, public ICurrentSceneIdSource {
 public:
  GameSceneSO* current = nullptr;
  int reloads = 0;
  GameSceneSO* CurrentlyLoadedScene() const override { return current; }
  void LoadMainMenu(std::function<void()>) override {}
  void LoadGameplayScene(GameSceneSO*, std::function<void()>) override {}
  // Counts the request and drops the callback, so the level stays loaded and a test can go on
  // reading its state.
  void ReloadCurrentGameplayScene(std::function<void()>) override { ++reloads; }
  bool CanLoadScene() const override { return true; }
  std::optional<std::string> CurrentSceneID() const override { return current->SceneID(); }
};

class FakeResultPresenter : public IGameResultPresenter {
 public:
  std::vector<bool> shown;
  void ShowGameResult(bool isVictory) override { shown.push_back(isVictory); }
};

// Gives the entity manager a stronghold for which neither initialisation phase has any work.
class FakeStronghold : public engine::Component, public ITwoPhaseInitializable {
 public:
  void Initialize() override {}
  void RefreshAfterDataLoad() override {}
};

// The application's services, as the level's parent scope.
class AppScope : public engine::LifetimeScope {
 public:
  // Must be set before the scope is configured: calling an empty std::function throws
  // std::bad_function_call.
  std::function<void(engine::ContainerBuilder&)> configure;

 protected:
  void Configure(engine::ContainerBuilder& builder) override { configure(builder); }
};

// A level of world 1 with the real level scope, a save system over memory and a bare player; waves without
// entries end on the update after they start.
class GameplayLoopRunTest : public testing::Test {
 protected:
  GameplayLoopRunTest() {
    scene.sceneID = "world_1";
    loader.current = &scene;
    engine::GameObject* app = level.world.CreateGameObject("App");
    // The object stays inactive while the save system gets its services and the scope its
    // configure function, and is switched on once both are complete.
    app->SetActive(false);
    saveLoadSystem = app->AddComponent<SaveLoadSystem>();
    saveLoadSystem->SetServices(&data, &loader);
    // Happens before any test body, because tests write to Save() ahead of Start and Save()
    // dereferences GameData unchecked.
    saveLoadSystem->NewGame();
    auto* scope = app->AddComponent<AppScope>();
    scope->configure = [this](engine::ContainerBuilder& builder) {
      builder.RegisterInstance<IDataService>(data);
      // The same loader is registered under two interfaces, here and as ISceneLoader below.
      builder.RegisterInstance<ICurrentSceneIdSource>(loader);
      builder.RegisterComponent(*saveLoadSystem);
      builder.RegisterInstance<ISceneLoader>(loader);
      builder.RegisterInstance<IGameResultPresenter>(presenter);
    };
    app->SetActive(true);
    level.parentScope = scope;
    loop = level.managers->AddComponent<GameplayLoopManager>();
    // Each event adds one entry, so comparing the whole vector also catches an event that is
    // raised twice.
    loop->onGameInitialized.Add(&initialized, [this](bool resumed) { initialized.push_back(resumed); });
    loop->onRunEnded.Add(&ended, [this](bool victory) { ended.push_back(victory); });
    engine::GameObject* playerObject = level.world.CreateGameObject("Player");
    // The player's object stays inactive in these tests; they only need its transform to move and
    // its pointer to hand over.
    playerObject->SetActive(false);
    player = playerObject->AddComponent<PlayerController>();
  }

  // Builds a config of `waves` manual waves in which only the last may hold spawns: Start(2, X)
  // gives [{"spawns": []},{"spawns": [X]}]. With zero waves the list is empty and lastWaveSpawns
  // is dropped. The player and the stronghold are handed over after the level is built but before
  // the test steps a frame.
  void Start(int waves, const std::string& lastWaveSpawns = "") {
    std::string list;
    for (int n = 0; n < waves; ++n) {
      if (n > 0) list += ",";
      list += R"({"spawns": [)" + (n + 1 == waves ? lastWaveSpawns : "") + "]}";
    }
    level.Start(&level.Config(R"({"$type": "WaveConfig", "spawnWavesManually": true, "waves": [)" + list + "]}"));
    level.entityManager->SetPlayer(player);
    level.entityManager->SetStronghold(level.world.CreateGameObject("Stronghold")->AddComponent<FakeStronghold>());
  }

  // An empty wave has spawned everything after one update and retires on the next.
  void EndWaves() { level.Frames(2); }

  // The two end-of-frame waits of the level start.
  void StartLevel() { level.Frames(3); }
  // Moves along x relative to the current position, so successive calls add up.
  void Walk(float distance) {
    player->transform().SetPosition(player->transform().position() + engine::Vector3(distance, 0.0f, 0.0f));
  }
  GameData& Save() { return *saveLoadSystem->GameData; }

  test::SpawningLevel level;
  GameSceneSO scene;
  FakeSceneLoader loader;
  MemoryDataService data;
  FakeResultPresenter presenter;
  SaveLoadSystem* saveLoadSystem = nullptr;
  GameplayLoopManager* loop = nullptr;
  PlayerController* player = nullptr;
  std::vector<bool> initialized;
  std::vector<bool> ended;
};

TEST_F(GameplayLoopRunTest, AFreshLevelStartsTheFirstWaveOnceThePlayerHasMovedAfterTheFirstSecond) {
  Start(3);
  // One frame is not enough to finish the level start, so the initialised event must still be
  // missing here.
  level.Frames(1);
  EXPECT_TRUE(initialized.empty());
  StartLevel();
  EXPECT_EQ(initialized, std::vector<bool>{false});
  // This long walk must not count as movement: the position to compare with is taken later, after
  // the first second.
  Walk(1.0f);  // before the reference position is taken
  level.Frames(20);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), -1) << "standing still";
  // Distance adds up from the reference position, not from frame to frame: 0.09 is still too
  // little, but a further 0.01 brings the total to 0.10 and starts the wave, although that step is
  // the smaller one.
  Walk(0.09f);
  level.Frames(2);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), -1);
  Walk(0.01f);
  level.Frames(2);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
  Walk(1.0f);
  level.Frames(5);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0) << "the trigger starts one wave";
}

// A stronghold's spawn point, for the player made from the level's template.
class SpawnPointStronghold : public FakeStronghold, public IPlayerSpawnPoint {
 public:
  engine::Transform* spawn = nullptr;
  engine::Transform* GetPlayerSpawnPosition() const override { return spawn; }
};

class FakeCamera : public engine::Component, public IFollowCamera {
 public:
  engine::Transform* target = nullptr;
  void Initialize(engine::Transform* newTarget) override { target = newTarget; }
};

TEST_F(GameplayLoopRunTest, TheLevelStartCreatesThePlayerAtTheSpawnPointAndTheCameraFollowsIt) {
  // The cast is to a reference, so an asset of another type throws std::bad_cast here instead of
  // leaving a null template for later.
  auto& playerTemplate = dynamic_cast<engine::Template&>(level.database.LoadFromJson(
      "tests/player",
      engine::Json::parse(R"({"$type": "Template", "root": {"components": [{"$type": "PlayerController"}]}})")));
  // Set before Start, which builds the scope. The lambda captures by reference, so the template
  // must outlive that call.
  level.configureScope = [&](GameplayLifetimeScope& scope) {
    scope.player = engine::TemplateRef<PlayerController>(&playerTemplate);
  };
  auto* camera = level.world.CreateGameObject("Camera")->AddComponent<FakeCamera>();
  Start(3);
  // Replaces the plain stronghold that Start handed over. This has to happen before StartLevel, in
  // whose frames the player is created at the spawn point.
  auto* stronghold = level.world.CreateGameObject("Stronghold")->AddComponent<SpawnPointStronghold>();
  engine::GameObject* spawn = level.world.CreateGameObject("Spawn");
  spawn->transform().SetPosition({4.0f, 0.0f, 2.0f});
  stronghold->spawn = &spawn->transform();
  level.entityManager->SetStronghold(stronghold);
  StartLevel();
  PlayerController* made = level.entityManager->GetPlayer();
  ASSERT_NE(made, nullptr);
  // The entity manager must now hold the player made from the template and no longer the bare one
  // from the fixture.
  EXPECT_NE(made, player);
  EXPECT_EQ(made->transform().position(), engine::Vector3(4.0f, 0.0f, 2.0f));
  EXPECT_EQ(camera->target, &made->transform());
}

TEST_F(GameplayLoopRunTest, EachWaveStartButTheLastSavesTheWaveToReplay) {
  Start(3);
  StartLevel();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  ASSERT_TRUE(Save().ActiveRunData);
  // The record holds the index of the wave before the one starting, so that a resumed run starts
  // that wave again: -1 is stored when wave 0 starts, 0 when wave 1 starts.
  EXPECT_EQ(Save().ActiveRunData->currentWave, -1);
  EXPECT_EQ(Save().ActiveRunData->LevelId, "world_1");
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(Save().ActiveRunData->currentWave, 0);
  EXPECT_EQ(data.saves, 2);
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  // The third wave is the last, so its start adds no save and the count stays at 2.
  EXPECT_EQ(data.saves, 2);
}

TEST_F(GameplayLoopRunTest, AResumedRunReplaysTheSavedWaveWithoutSavingWhileLoading) {
  Save().ActiveRunData = std::make_shared<ActiveRunData>();
  Save().ActiveRunData->LevelId = "world_1";
  // Wave 0 counts as done, so the next wave to start must be 1. The record has to be in place
  // before Start.
  Save().ActiveRunData->currentWave = 0;
  Start(3);
  StartLevel();
  EXPECT_EQ(initialized, std::vector<bool>{true});
  // Setting the wave index from the record must not itself trigger a save.
  EXPECT_EQ(data.saves, 0);
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 1);
}

TEST_F(GameplayLoopRunTest, ARecordOfAnotherLevelStartsTheRunAtTheFirstWave) {
  Save().ActiveRunData = std::make_shared<ActiveRunData>();
  Save().ActiveRunData->LevelId = "world_2";
  // Continuing from this value would start wave 2. Because the level id differs, the wave is not
  // taken over and the run starts at wave 0.
  Save().ActiveRunData->currentWave = 1;
  Start(3);
  StartLevel();
  // The event still reports a resumed run, since a record existed, even though its wave was not
  // used.
  EXPECT_EQ(initialized, std::vector<bool>{true});
  EXPECT_EQ(Save().ActiveRunData->LevelId, "world_1");
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
}

// A one-wave level never saves a run; its victory still clears the level.
TEST_F(GameplayLoopRunTest, VictoryWithoutARecordClearsTheLevelThenShowsTheResultAfterThreeSeconds) {
  Start(1);
  StartLevel();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  // The only wave is both first and last, and the start of a last wave is not saved; the single
  // save counted further down comes from the end of the run.
  EXPECT_EQ(data.saves, 0);
  EndWaves();
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_EQ(Save().clearedLevelIds, std::vector<std::string>{"world_1"});
  EXPECT_EQ(data.saves, 1);
  // 29 frames of 0.1 s make 2.9 s, just short of the three-second wait; two more make 3.1 s, just
  // past it. The margin on both sides absorbs rounding in the summed frame times.
  level.Frames(29, 0.1f);
  EXPECT_TRUE(presenter.shown.empty());
  level.Frames(2, 0.1f);
  EXPECT_EQ(presenter.shown, std::vector<bool>{true});
}

TEST_F(GameplayLoopRunTest, VictoryWithARecordRemovesItAndClearsTheLevelOnce) {
  // The level is already listed as cleared, so adding it again without a check would leave
  // "world_1" in the list twice.
  Save().clearedLevelIds = {"world_1"};
  Start(2);
  StartLevel();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EndWaves();
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_FALSE(Save().ActiveRunData);
  EXPECT_EQ(Save().clearedLevelIds, std::vector<std::string>{"world_1"});
  EXPECT_EQ(data.saves, 2);  // the first wave's start, then the end
}

TEST_F(GameplayLoopRunTest, AFailingSaveIsLoggedAndTheWaveAndTheEndGoOn) {
  // Created before Start, so errors logged during the level start are captured too. The player
  // message in the list below belongs there: this test sets no player template on the scope.
  engine::LogCapture log;
  data.fail = true;
  Start(2);
  StartLevel();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
  // The wave is running, so the exception from the save did not cut its start short.
  EXPECT_EQ(level.waveManager->ActiveWaves().size(), 1u);
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  // 3.2 s cover the two updates in which the empty waves end and the three-second wait for the
  // result.
  level.Frames(32, 0.1f);
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_EQ(presenter.shown, std::vector<bool>{true});
  // Two save failures are expected, not three: wave 0 tries to save, wave 1 is the last and does
  // not, and the end of the run tries again.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            (std::vector<std::string>{"Player prefab not registered.", "Saving the active run failed: disk full",
                                      "Saving the end of the run failed: disk full"}));
}

TEST_F(GameplayLoopRunTest, VictoryWaitsForTheLastWaveToSpawnEveryEntry) {
  // No portal can spawn the entry, so it stays due.
  Start(2, R"({"enemy": "@templates/enemy_melee", "amount": 1})");
  StartLevel();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  // By now the empty first wave has retired, while the last one stays active through its unspawned
  // entry. Ending the run on "last wave started" alone would report a victory here.
  level.Frames(3);
  EXPECT_EQ(level.waveManager->ActiveWaves().size(), 1u) << "the first wave retired";
  EXPECT_TRUE(ended.empty());
  EXPECT_FALSE(loop->HasRunEnded());
}

TEST_F(GameplayLoopRunTest, ADefeatHoldsWhenTheLastWaveEndsAfterThePlayersDeath) {
  Start(1);
  StartLevel();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  // Removing the player counts as its death and decides the run. The empty last wave still ends
  // within the following frames, so a second outcome would show as another entry in `ended`.
  level.entityManager->SetPlayer(nullptr);
  level.Frames(32, 0.1f);
  EXPECT_EQ(ended, std::vector<bool>{false});
  EXPECT_EQ(presenter.shown, std::vector<bool>{false});
  // A defeat must leave the level uncleared, even though its last wave finished.
  EXPECT_TRUE(Save().clearedLevelIds.empty());
}

// Automatic waves: after the first wave ends with no enemy left, the next one is `nextWaveIn` seconds away.
class GatheringHighlightTest : public GameplayLoopRunTest, public testing::WithParamInterface<float> {};

TEST_P(GatheringHighlightTest, ResourcesAreHighlightedAfterAWaveOnlyWhenTheNextIsMoreThanFiveSecondsAway) {
  // Bypasses the fixture's Start, which writes manual waves only. std::to_string turns 8.0f into
  // "8.000000", which is still a valid JSON number.
  level.Start(&level.Config(
      R"({"$type": "WaveConfig", "spawnWavesManually": false, "waves": [{"spawns": []}, {"entranceTime": )" +
      std::to_string(GetParam()) + R"(, "spawns": []}, {"spawns": []}]})"));
  level.entityManager->SetStronghold(level.world.CreateGameObject("Stronghold")->AddComponent<FakeStronghold>());
  std::vector<bool> highlights;
  // The channel can be resolved only once the scope exists, and subscribing before StartLevel
  // means that events from the level start are recorded as well.
  level.scope->container().Resolve<HighlightGatherableResourcesChannel>().Subscribe(
      &highlights, [&](const HighlightGatherableResourcesEvent& event) { highlights.push_back(event.highlight); });
  StartLevel();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EndWaves();
  // The 6 merely separates the two parameters. The rule under test has its limit at 5, and the
  // 5-second case sits right on it: not more than five, so no highlight follows the first `false`.
  if (GetParam() > 6.0f) {
    EXPECT_EQ(highlights, (std::vector<bool>{false, true}));
  } else {
    EXPECT_EQ(highlights, std::vector<bool>{false});
  }
}

// The cast to int keeps the name valid: GoogleTest allows no dot in a test name, and
// std::to_string on the float would write one.
INSTANTIATE_TEST_SUITE_P(NextWave, GatheringHighlightTest, testing::Values(8.0f, 5.0f),
                         [](const auto& info) { return "In" + std::to_string(int(info.param)) + "Seconds"; });

TEST_F(GameplayLoopRunTest, RestartForgetsTheRunInMemoryOnlyAndReloadsTheLevel) {
  Start(3);
  StartLevel();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  ASSERT_EQ(data.saves, 1);
  loop->Restart();
  EXPECT_FALSE(Save().ActiveRunData);
  // Still the one save from the first wave's start, so what was stored on that occasion is not
  // overwritten by the restart.
  EXPECT_EQ(data.saves, 1);
  EXPECT_EQ(loader.reloads, 1);
}

// A tutorial manager that runs a tutorial whenever it is asked and may, until the test ends it.
class FakeTutorialManager : public engine::Component, public ITutorialManager {
 public:
  bool active = false;
  int starts = 0;
  // Switches itself on, so after the level start IsTutorialActive stays true until a test clears
  // `active`. The two events are never raised here.
  bool TryStartTutorial() override {
    ++starts;
    active = true;
    return true;
  }
  bool IsTutorialActive() const override { return active; }
  ITutorial* ActiveTutorial() const override { return nullptr; }
  engine::Event<ITutorial&>& TutorialStarted() override { return started; }
  engine::Event<ITutorial&>& TutorialFinished() override { return finished; }
  // Registers the component under its interface, which is the type that a test resolves to see
  // whether the level took it in.
  void RegisterWith(engine::ContainerBuilder& builder) override {
    builder.RegisterComponent(*this).As<ITutorialManager>();
  }

  engine::Event<ITutorial&> started;
  engine::Event<ITutorial&> finished;
};

// While the tutorial runs it leads the waves: moving starts none and the waves it starts save nothing.
TEST_F(GameplayLoopRunTest, WhileATutorialRunsMovingStartsNoWaveAndWaveStartsSaveNothing) {
  // Created before Start, so that the manager exists when the level scope is built.
  auto* tutorial = level.world.CreateGameObject("Tutorial")->AddComponent<FakeTutorialManager>();
  Start(3);
  StartLevel();
  EXPECT_EQ(tutorial->starts, 1);
  // Enough frames for the first second to pass, so the walk that follows would start a wave if no
  // tutorial were running.
  level.Frames(15);
  Walk(1.0f);
  level.Frames(5);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), -1);
  // These are waves 0 and 1 of three, whose starts would each be saved in a normal run; the zero
  // count is therefore down to the tutorial.
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(data.saves, 0);
  EXPECT_FALSE(Save().ActiveRunData);
  tutorial->active = false;
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(data.saves, 0) << "the last wave saves nothing either way";
}

// Only a tutorial manager on an active object belongs to the level; without one the level plays as usual.
TEST_F(GameplayLoopRunTest, ATutorialManagerOnAnInactiveObjectIsLeftOut) {
  engine::GameObject* object = level.world.CreateGameObject("Tutorial");
  // Deactivated before the component is added, so the tutorial manager is never on an active
  // object.
  object->SetActive(false);
  auto* tutorial = object->AddComponent<FakeTutorialManager>();
  Start(3);
  EXPECT_EQ(level.scope->sharedContainer()->TryResolve<ITutorialManager>(), nullptr);
  StartLevel();
  level.Frames(15);
  Walk(1.0f);
  level.Frames(2);
  EXPECT_EQ(tutorial->starts, 0);
  // The same wait and walk as in the previous test now start wave 0, because no tutorial holds
  // them back.
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
}

}  // namespace
}  // namespace game
