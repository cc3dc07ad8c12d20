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
#include "game/Events/WaveStartedEventChannel.h"
#include "game/Gameplay/GameplayAnalyticsListener.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Spawning/WaveSpawnerFactory.h"
#include "game/Managers/GameSceneSO.h"
#include "game/Managers/ISceneLoader.h"

namespace game {
namespace {

using Service = engine::AnalyticsClient::Parameter;

class FakeSceneLoader : public ISceneLoader {
 public:
  GameSceneSO* current = nullptr;
  GameSceneSO* CurrentlyLoadedScene() const override { return current; }
  void LoadMainMenu(std::function<void()>) override {}
  void LoadGameplayScene(GameSceneSO*, std::function<void()>) override {}
  void ReloadCurrentGameplayScene(std::function<void()>) override {}
  bool CanLoadScene() const override { return true; }
};

class GameplayAnalyticsListenerTest : public testing::Test {
 protected:
  GameplayAnalyticsListenerTest() {
    client.SetAnalyticsCollectionEnabled(true);
    analytics.provider = std::make_unique<ServiceAnalyticsProvider>(client);
    scene.worldIndex = 1;
    loader.current = &scene;
    level = world.CreateGameObject("Level");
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
    resolver = builder.Build();
    resolver->Inject(*listener);
    level->SetActive(true);
  }

  void StartWave() {
    waves->IncrementCurrentWaveIndex();
    waves->OnWaveStarted();
  }
  const engine::AnalyticsClient::LoggedEvent& Last() const { return client.events().back(); }

  engine::EngineWorld world;
  engine::AnalyticsClient client{world};
  AnalyticsManager analytics;
  GameSceneSO scene;
  FakeSceneLoader loader;
  engine::GameObject* level = nullptr;
  WaveManager* waves = nullptr;
  GameplayLoopManager* loop = nullptr;
  GameplayAnalyticsListener* listener = nullptr;
  std::shared_ptr<engine::Resolver> resolver;
};

TEST_F(GameplayAnalyticsListenerTest, ANewRunReportsItsStartEachWaveOneBasedAndItsEnd) {
  loop->onGameInitialized.Invoke(false);
  EXPECT_EQ(Last().name, "run_start");
  EXPECT_THAT(Last().parameters,
              testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("is_continued", 0)));
  StartWave();
  EXPECT_EQ(Last().name, "wave_start");
  EXPECT_THAT(Last().parameters,
              testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("wave_number", 1)));
  StartWave();
  EXPECT_THAT(Last().parameters,
              testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("wave_number", 2)));
  loop->onRunEnded.Invoke(true);
  EXPECT_EQ(Last().name, "run_finished");
  EXPECT_THAT(Last().parameters, testing::ElementsAre(Service::Int64("world_number", 1),
                                                      Service::Int64("wave_number", 2), Service::Int64("result", 1)));
  EXPECT_EQ(client.events().size(), 4u);
}

TEST_F(GameplayAnalyticsListenerTest, AResumedRunIsReportedAsContinued) {
  loop->onGameInitialized.Invoke(true);
  EXPECT_THAT(Last().parameters,
              testing::ElementsAre(Service::Int64("world_number", 1), Service::Int64("is_continued", 1)));
}

TEST_F(GameplayAnalyticsListenerTest, ALevelNotLoadedThroughTheSceneLoaderSendsNothing) {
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
  loop->onGameInitialized.Invoke(false);
  StartWave();
  EXPECT_TRUE(client.events().empty());
  level->SetActive(true);
  StartWave();
  EXPECT_EQ(client.events().size(), 1u);
}

}  // namespace
}  // namespace game
