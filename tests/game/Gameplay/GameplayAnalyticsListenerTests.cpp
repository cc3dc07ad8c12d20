/*
 * Checks which analytics events the gameplay listener sends for runs, waves and tutorial steps,
 * and when it is subscribed. Tests raise the events of the loop, wave and tutorial managers by
 * hand. The listener's reports go through a real analytics manager and provider into a client,
 * whose event list the tests read back. The scene loader and the tutorial are fakes, so a test
 * decides whether a scene is loaded and which tutorial is active.
 */
#include <functional>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/services/AnalyticsClient.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Analytics/ServiceAnalyticsProvider.h"
#include "game/Analytics/TutorialActionAnalyticsData.h"
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/GameplayAnalyticsListener.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/ITutorial.h"
#include "game/Gameplay/ITutorialAction.h"
#include "game/Gameplay/ITutorialManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Spawning/WaveSpawnerFactory.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/ISceneLoader.h"

namespace game {
namespace {

using Service = engine::AnalyticsClient::Parameter;

// Tests set current directly. Null stands for a level that was opened without the scene loader.
class FakeSceneLoader : public ISceneLoader {
 public:
  GameSceneSO* current = nullptr;
  GameSceneSO* CurrentlyLoadedScene() const override { return current; }
  void LoadMainMenu(std::function<void()>) override {}
  void LoadGameplayScene(GameSceneSO*, std::function<void()>) override {}
  void ReloadCurrentGameplayScene(std::function<void()>) override {}
  bool CanLoadScene() const override { return true; }
};

// The event is public so that a test can raise it, and can check through Empty whether the
// listener still holds on to this tutorial.
class FakeTutorial : public ITutorial {
 public:
  std::string TutorialIdValue() const override { return "first_tutorial"; }
  engine::Event<const ITutorialAction&>& ActionCompleted() override { return completed; }
  engine::Event<const ITutorialAction&> completed;
};

// Keeps the data as a member because AnalyticsData returns a reference, which has to stay valid
// while a handler reads it.
class FakeAction : public ITutorialAction {
 public:
  FakeAction(std::string step, int index) { data = {std::move(step), index}; }
  const TutorialActionAnalyticsData& AnalyticsData() const override { return data; }
  TutorialActionAnalyticsData data;
};

// A component, as the level's tutorial manager is: the listener holds it as a handle.
class FakeTutorialManager : public engine::Component, public ITutorialManager {
 public:
  // Decides IsTutorialActive as well. It is not owned: the tutorial is a local of the test and
  // must live until Finish or the end of its use.
  ITutorial* active = nullptr;
  bool TryStartTutorial() override { return false; }
  bool IsTutorialActive() const override { return active != nullptr; }
  ITutorial* ActiveTutorial() const override { return active; }
  engine::Event<ITutorial&>& TutorialStarted() override { return started; }
  engine::Event<ITutorial&>& TutorialFinished() override { return finished; }
  void RegisterWith(engine::ContainerBuilder&) override {}
  void Begin(ITutorial& tutorial) {
    // Set before the event is raised, so a handler that asks for ActiveTutorial already gets the
    // new one.
    active = &tutorial;
    started.Invoke(tutorial);
  }
  void Finish() {
    // Needs an earlier Begin, as active is dereferenced. It is cleared after the event, so
    // handlers of finished still see the tutorial as active.
    ITutorial& tutorial = *active;
    finished.Invoke(tutorial);
    active = nullptr;
  }
  engine::Event<ITutorial&> started;
  engine::Event<ITutorial&> finished;
};

class GameplayAnalyticsListenerTest : public testing::Test {
 protected:
  GameplayAnalyticsListenerTest() {
    client.SetAnalyticsCollectionEnabled(true);
    analytics.provider = std::make_unique<ServiceAnalyticsProvider>(client);
    // Reported unchanged as world_number 1.
    scene.worldIndex = 1;
    loader.current = &scene;
    // Sits on its own object, outside the level, so switching the level off leaves the manager
    // active and shows whether the listener lets go of it.
    tutorials = world.CreateGameObject("Tutorial")->AddComponent<FakeTutorialManager>();
    level = world.CreateGameObject("Level");
    // The level stays inactive until the listener has been injected. Its handlers come and go with
    // activation, so its dependencies must be there first.
    level->SetActive(false);
    waves = level->AddComponent<WaveManager>();
    loop = level->AddComponent<GameplayLoopManager>();
    listener = level->AddComponent<GameplayAnalyticsListener>();
    auto* spawnLocations = level->AddComponent<SpawnLocationList>();
    engine::ContainerBuilder builder(world);
    builder.RegisterInstance(analytics);
    builder.RegisterComponent(*waves);
    builder.RegisterComponent(*spawnLocations);
    builder.Register<WaveSpawnerFactory>().As<IWaveSpawnerFactory>();
    builder.Register<WaveStartedEventChannel>();
    builder.RegisterComponent(*loop);
    builder.RegisterInstance<ISceneLoader>(loader);
    builder.RegisterInstance<ITutorialManager>(*tutorials);
    resolver = builder.Build();
    // Has to come before the activation on the next line, when the listener subscribes to the
    // managers it was given.
    resolver->Inject(*listener);
    level->SetActive(true);
  }

  // The index moves first, so handlers of the started wave read the new number. The first call in
  // a test is reported as wave 1, the second as wave 2.
  void StartWave() {
    waves->IncrementCurrentWaveIndex();
    waves->OnWaveStarted();
  }
  // Needs at least one logged event, since back on an empty list is undefined. Tests that expect
  // silence look at client.events() instead.
  const engine::AnalyticsClient::LoggedEvent& Last() const { return client.events().back(); }

  engine::EngineWorld world;
  // Takes the world, and the provider made in the constructor takes this client, so the three are
  // declared in that order.
  engine::AnalyticsClient client{world};
  AnalyticsManager analytics;
  GameSceneSO scene;
  FakeSceneLoader loader;
  FakeTutorialManager* tutorials = nullptr;
  engine::GameObject* level = nullptr;
  WaveManager* waves = nullptr;
  GameplayLoopManager* loop = nullptr;
  GameplayAnalyticsListener* listener = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
};

TEST_F(GameplayAnalyticsListenerTest, ANewRunReportsItsStartEachWaveOneBasedAndItsEnd) {
  loop->onGameInitialized.Invoke(false);
  EXPECT_EQ(Last().name, "run_start");
  // ElementsAre fixes the number and the order of the parameters too, not just their values.
  // Booleans are sent as integers, here false as 0.
  EXPECT_THAT(Last().parameters,
              testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("is_continued", 0)));
  StartWave();
  EXPECT_EQ(Last().name, "wave_start");
  EXPECT_THAT(Last().parameters,
              testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("wave_number", 1)));
  StartWave();
  EXPECT_THAT(Last().parameters,
              testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("wave_number", 2)));
  // Ending the run starts no wave, so wave_number is still 2, the last one started. The true
  // arrives as result 1.
  loop->onRunEnded.Invoke(true);
  EXPECT_EQ(Last().name, "run_finished");
  EXPECT_THAT(Last().parameters, testing::ElementsAre(Service::Int64("world_number", 1),
                                                      Service::Int64("wave_number", 2), Service::Int64("result", 1)));
  // One run_start, two wave_start and one run_finished: nothing was sent twice or besides these.
  EXPECT_EQ(client.events().size(), 4u);
}

TEST_F(GameplayAnalyticsListenerTest, AResumedRunIsReportedAsContinued) {
  loop->onGameInitialized.Invoke(true);
  EXPECT_THAT(Last().parameters,
              testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("is_continued", 1)));
}

TEST_F(GameplayAnalyticsListenerTest, ALevelNotLoadedThroughTheSceneLoaderSendsNothing) {
  // Without a scene there is no world number to report. The three events below must be dropped
  // without touching the null scene.
  loader.current = nullptr;
  loop->onGameInitialized.Invoke(false);
  StartWave();
  loop->onRunEnded.Invoke(false);
  EXPECT_TRUE(client.events().empty());
}

TEST_F(GameplayAnalyticsListenerTest, ADisabledListenerSendsNothingAndLeavesNoHandler) {
  level->SetActive(false);
  EXPECT_TRUE(waves->onWaveStarted.Empty());
  EXPECT_TRUE(loop->onGameInitialized.Empty());
  EXPECT_TRUE(loop->onRunEnded.Empty());
  // The managers still raise their events while the level is inactive; with no handler left,
  // nothing may reach the client.
  loop->onGameInitialized.Invoke(false);
  StartWave();
  EXPECT_TRUE(client.events().empty());
  level->SetActive(true);
  StartWave();
  // One event for one wave shows that activation subscribed the listener again, and once, not on
  // top of an older subscription.
  EXPECT_EQ(client.events().size(), 1u);
}

// Every action completed while the tutorial runs is one event with the tutorial's id and the action's step;
// the listener lets go of the tutorial when it finishes and when the level goes.
TEST_F(GameplayAnalyticsListenerTest, EachCompletedTutorialActionIsReportedWhileItsTutorialRuns) {
  FakeTutorial tutorial;
  tutorials->Begin(tutorial);
  // "move" comes twice on purpose: repeated steps are not merged, so three completions give three
  // events.
  const FakeAction actions[] = {{"move", 0}, {"move", 0}, {"gather", 1}};
  for (const FakeAction& action : actions) tutorial.completed.Invoke(action);
  ASSERT_EQ(client.events().size(), 3u);
  EXPECT_EQ(Last().name, "tutorial_step_cleared");
  // The step number is the action's index as it stands, 1 for the second step, with no shift to
  // one-based counting as for waves.
  EXPECT_THAT(Last().parameters, testing::ElementsAre(Service::Text("tutorial_id", "first_tutorial"),
                                                      Service::Text("tutorial_step_name", "gather"),
                                                      Service::Int64("tutorial_step_number", 1)));
  tutorials->Finish();
  // Finishing must release the tutorial's own event, not just stop the reports, since the tutorial
  // may be gone afterwards.
  EXPECT_TRUE(tutorial.completed.Empty());

  // A second tutorial covers the other way out: the level goes while the tutorial is still
  // running, so finished is not raised. The listener has to release the tutorial and both manager
  // events on deactivation.
  FakeTutorial again;
  tutorials->Begin(again);
  level->SetActive(false);
  EXPECT_TRUE(again.completed.Empty());
  EXPECT_TRUE(tutorials->started.Empty());
  EXPECT_TRUE(tutorials->finished.Empty());
}

}  // namespace
}  // namespace game
