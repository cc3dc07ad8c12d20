/*
 * Builds levels through the spawning test support and checks what the level scope's container can
 * hand out. A test creates a SpawningLevel, sets configureScope and adds manager components where
 * it needs them, and calls Start before it reads scope->sharedContainer(). Two of the tests then
 * build a second level without the optional asset, so the present and the absent case stand side
 * by side. The wave list is empty in each config, since no test here plays a wave.
 */
#include <gtest/gtest.h>

#include "engine/assets/Template.h"
#include "engine/core/LogCapture.h"
#include "engine/di/Resolver.h"
#include "engine/math/Quat.h"
#include "game/Characters/IEnemyFactory.h"
#include "game/Characters/IProjectileFactory.h"
#include "game/Characters/UpgradeFeedbackEventChannel.h"
#include "game/Gameplay/Gathering/GatheringManager.h"
#include "game/Gameplay/Gathering/GatheringService.h"
#include "game/Gameplay/Gathering/IGathererFactory.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Towers/TowerDataCollection.h"
#include "game/Stats/GatheringBuildingStatType.h"
#include "game/Stats/IGatheringBuildingStatsFactory.h"
#include "game/Stats/IResourceGenerationBuildingStatsFactory.h"
#include "game/Stats/IStatModifierFactory.h"
#include "game/Stats/ResourceGenerationBuildingStatType.h"
#include "tests/game/Gameplay/Spawning/SpawningTestSupport.h"

namespace game {
namespace {

// The level scope makes each factory once and hands the same one to everyone in the level.
TEST(GameplayLifetimeScopeTest, EachFactoryIsMadeOncePerLevelAndTheBuildingFactoriesAreThere) {
  test::SpawningLevel level;
  level.Start(&level.Config(R"({"$type": "WaveConfig", "waves": []})"));
  engine::Resolver& resolver = *level.scope->sharedContainer();
  // Resolve returns a reference, so equal addresses mean one shared object; a registration that
  // made a new factory per request would give two addresses.
  EXPECT_EQ(&resolver.Resolve<IEnemyFactory>(), &resolver.Resolve<IEnemyFactory>());
  EXPECT_EQ(&resolver.Resolve<IProjectileFactory>(), &resolver.Resolve<IProjectileFactory>());
  EXPECT_EQ(&resolver.Resolve<IGatheringBuildingStatsFactory>(), &resolver.Resolve<IGatheringBuildingStatsFactory>());
  // For these four only the registration is checked: TryResolve gives null for a type the
  // container does not know, as the last test shows for a missing catalogue.
  EXPECT_NE(resolver.TryResolve<IResourceGenerationBuildingStatsFactory>(), nullptr);
  EXPECT_NE(resolver.TryResolve<IStatModifierFactory<GatheringBuildingStatType>>(), nullptr);
  EXPECT_NE(resolver.TryResolve<IStatModifierFactory<ResourceGenerationBuildingStatType>>(), nullptr);
  EXPECT_NE(resolver.TryResolve<UpgradeFeedbackEventChannel>(), nullptr);
  EXPECT_EQ(&resolver.Resolve<IGathererFactory>(), &resolver.Resolve<IGathererFactory>());
}

// The worker template is the level's own when the scene names one; without it the factory makes no worker.
TEST(GameplayLifetimeScopeTest, TheGathererFactoryMakesWorkersFromTheLevelsTemplate) {
  test::SpawningLevel withWorker;
  engine::TemplateRef<GatheringService> worker(
      &withWorker.database.Load<engine::Template>("templates/gathering/worker"));
  // The hook has to be set before Start, and it captures by reference, so `worker` must stay alive
  // until the scope has been configured.
  withWorker.configureScope = [&](GameplayLifetimeScope& scope) { scope.gatherer = worker; };
  // Both managers are on the object before Start. The second level below does without them and
  // still resolves its factory.
  withWorker.managers->AddComponent<ResourceManager>();
  withWorker.managers->AddComponent<GatheringManager>();
  withWorker.Start(&withWorker.Config(R"({"$type": "WaveConfig", "waves": []})"));
  engine::Resolver& resolver = *withWorker.scope->sharedContainer();
  // An ASSERT, because the next line dereferences the same pointer.
  ASSERT_NE(resolver.TryResolve<engine::TemplateRef<GatheringService>>(), nullptr);
  EXPECT_EQ(*resolver.TryResolve<engine::TemplateRef<GatheringService>>(), worker);
  EXPECT_NE(resolver.Resolve<IGathererFactory>().Create(engine::Vector3(0.0f), engine::Quat::identity()), nullptr);

  // Capturing begins after the first level's checks, so the count of one error at the end covers
  // just the second level: its start and the one Create call.
  engine::LogCapture log;
  test::SpawningLevel without;
  without.Start(&without.Config(R"({"$type": "WaveConfig", "waves": []})"));
  // A missing template shows up as a null worker and one logged error, not as an exception or a
  // failure to resolve the factory.
  EXPECT_EQ(without.scope->sharedContainer()->Resolve<IGathererFactory>().Create(engine::Vector3(0.0f),
                                                                                 engine::Quat::identity()),
            nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// The level's tower catalogue is registered as itself when the scene names one; a level without one still builds.
TEST(GameplayLifetimeScopeTest, TheTowerCatalogueIsTheLevelsOwnWhenItHasOne) {
  test::SpawningLevel withCatalogue;
  auto& catalogue = withCatalogue.database.Load<TowerDataCollection>("towers/catalogue");
  withCatalogue.configureScope = [&](GameplayLifetimeScope& scope) { scope.towerDataCollection = &catalogue; };
  withCatalogue.Start(&withCatalogue.Config(R"({"$type": "WaveConfig", "waves": []})"));
  // Comparing with the address of the loaded asset shows that the container hands out that very
  // object and not a copy.
  EXPECT_EQ(withCatalogue.scope->sharedContainer()->TryResolve<TowerDataCollection>(), &catalogue);
  EXPECT_EQ(catalogue.GetTowerDataList().size(), 3u);

  test::SpawningLevel without;
  without.Start(&without.Config(R"({"$type": "WaveConfig", "waves": []})"));
  // The container was still built, so leaving the catalogue out is a valid setup and shows only as
  // null from TryResolve.
  EXPECT_EQ(without.scope->sharedContainer()->TryResolve<TowerDataCollection>(), nullptr);
}

}  // namespace
}  // namespace game
