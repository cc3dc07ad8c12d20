#include <memory>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/ResolveException.h"
#include "game/Stats/CharacterStatsFactory.h"
#include "game/Stats/GatheringBuildingStatsFactory.h"
#include "game/Stats/ResourceGenerationBuildingStatsFactory.h"
#include "game/Stats/StatModifierFactory.h"
#include "game/Stats/StrongholdStatsFactory.h"

namespace game {
namespace {

// The level scope makes one of each factory behind its interface; holder factories get their modifier
// factory from the same scope and share it with the holders they make.
TEST(StatFactoriesInjectionTest, HolderFactoriesTakeTheScopesModifierFactories) {
  engine::EngineWorld world;
  engine::ContainerBuilder builder(world);
  builder.Register<StatModifierFactory<>>().As<IStatModifierFactory<>>();
  builder.Register<StatModifierFactory<GatheringBuildingStatType>>()
      .As<IStatModifierFactory<GatheringBuildingStatType>>();
  builder.Register<StatModifierFactory<ResourceGenerationBuildingStatType>>()
      .As<IStatModifierFactory<ResourceGenerationBuildingStatType>>();
  builder.Register<CharacterStatsFactory>().As<ICharacterStatsFactory>();
  builder.Register<GatheringBuildingStatsFactory>().As<IGatheringBuildingStatsFactory>();
  builder.Register<ResourceGenerationBuildingStatsFactory>().As<IResourceGenerationBuildingStatsFactory>();
  builder.Register<StrongholdStatsFactory>().As<IStrongholdStatsFactory>();
  auto resolver = builder.Build();

  IStatModifierFactory<>& modifiers = resolver->Resolve<IStatModifierFactory<>>();
  auto character = resolver->Resolve<ICharacterStatsFactory>().Create(nullptr, nullptr);
  EXPECT_EQ(character->GetStatModifierFactory().get(), &modifiers);
  auto gathering = resolver->Resolve<IGatheringBuildingStatsFactory>().Create(nullptr, nullptr);
  EXPECT_EQ(gathering->GetStatModifierFactory().get(),
            &resolver->Resolve<IStatModifierFactory<GatheringBuildingStatType>>());
  auto generation = resolver->Resolve<IResourceGenerationBuildingStatsFactory>().Create(nullptr, nullptr);
  EXPECT_NE(generation->GetStatModifierFactory(), nullptr);
  EXPECT_EQ(resolver->Resolve<IStrongholdStatsFactory>().Create(nullptr)->Level(), 0);

  // Holders keep the factory alive with the container's own ownership.
  const std::weak_ptr<IStatModifierFactory<>> kept = character->GetStatModifierFactory();
  resolver->Dispose();
  EXPECT_FALSE(kept.expired());

  CharacterStats injected;
  engine::ContainerBuilder other(world);
  StatModifierFactory<> byReference;
  other.RegisterInstance<IStatModifierFactory<>>(byReference);
  auto otherResolver = other.Build();
  otherResolver->Inject(injected);
  EXPECT_EQ(injected.GetStatModifierFactory().get(), &byReference);
}

TEST(StatFactoriesInjectionTest, MissingModifierFactoryIsAResolveError) {
  engine::EngineWorld world;
  engine::ContainerBuilder builder(world);
  builder.Register<CharacterStatsFactory>().As<ICharacterStatsFactory>();
  auto resolver = builder.Build();
  EXPECT_THROW(resolver->Resolve<ICharacterStatsFactory>(), engine::ResolveException);
}

}  // namespace
}  // namespace game
