/*
 * Checks how the factories for stat holders receive their modifier factories from a dependency
 * container and pass them on. The rule behind the tests is shared ownership: a holder keeps its
 * modifier factory alive, even after the container is disposed. A factory that the container knows
 * only by reference cannot offer that and is rejected, and so is a missing one. Both faults show
 * up when something is resolved or injected, not when the container is built.
 */
#include <memory>
#include <string>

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
  // Modifier factories are separate types per stat enumeration, and the empty argument list means
  // StatType. A scope therefore needs one registration for each enumeration its holder factories
  // use.
  builder.Register<StatModifierFactory<>>().As<IStatModifierFactory<>>();
  builder.Register<StatModifierFactory<GatheringBuildingStatType>>()
      .As<IStatModifierFactory<GatheringBuildingStatType>>();
  builder.Register<StatModifierFactory<ResourceGenerationBuildingStatType>>()
      .As<IStatModifierFactory<ResourceGenerationBuildingStatType>>();
  builder.Register<CharacterStatsFactory>().As<ICharacterStatsFactory>();
  builder.Register<GatheringBuildingStatsFactory>().As<IGatheringBuildingStatsFactory>();
  builder.Register<ResourceGenerationBuildingStatsFactory>().As<IResourceGenerationBuildingStatsFactory>();
  // This one depends on no modifier factory, and its Create takes only the base asset.
  builder.Register<StrongholdStatsFactory>().As<IStrongholdStatsFactory>();
  auto resolver = builder.Build();

  IStatModifierFactory<>& modifiers = resolver->Resolve<IStatModifierFactory<>>();
  // Neither a mediator nor a base asset is needed here, because only the wiring of the modifier
  // factory is under test.
  auto character = resolver->Resolve<ICharacterStatsFactory>().Create(nullptr, nullptr);
  EXPECT_EQ(character->GetStatModifierFactory().get(), &modifiers);
  auto gathering = resolver->Resolve<IGatheringBuildingStatsFactory>().Create(nullptr, nullptr);
  EXPECT_EQ(gathering->GetStatModifierFactory().get(),
            &resolver->Resolve<IStatModifierFactory<GatheringBuildingStatType>>());
  auto generation = resolver->Resolve<IResourceGenerationBuildingStatsFactory>().Create(nullptr, nullptr);
  // Only the presence of the factory is checked here, while the two holders above are compared
  // with the scope's instance by address.
  EXPECT_NE(generation->GetStatModifierFactory(), nullptr);
  EXPECT_EQ(resolver->Resolve<IStrongholdStatsFactory>().Create(nullptr)->Level(), 0);

  // Holders keep the factory alive with the container's own ownership.
  const std::weak_ptr<IStatModifierFactory<>> kept = character->GetStatModifierFactory();
  // A weak pointer owns nothing, so after the container is disposed it stays valid only while
  // something else, such as the character holder, still has a share.
  resolver->Dispose();
  EXPECT_FALSE(kept.expired());

  // An injected holder shares the scope's instance the same way.
  CharacterStats injected;
  engine::ContainerBuilder other(world);
  const auto shared = std::make_shared<StatModifierFactory<>>();
  other.RegisterInstance<IStatModifierFactory<>>(shared);
  auto otherResolver = other.Build();
  // Inject fills an object that was made outside the container, in contrast to the factories
  // above, which the container constructs itself.
  otherResolver->Inject(injected);
  EXPECT_EQ(injected.GetStatModifierFactory().get(), shared.get());
  // Equal counts show one common ownership. A second shared_ptr made from the raw address would
  // pass the comparison above but keep its own count.
  EXPECT_EQ(injected.GetStatModifierFactory().use_count(), shared.use_count());
}

// A factory registered by reference has no owner a holder could share, so it is refused where it is taken
// instead of being held by a pointer that nothing keeps alive.
TEST(StatFactoriesInjectionTest, ModifierFactoryRegisteredByReferenceIsAResolveError) {
  engine::EngineWorld world;
  // Both objects live on the stack and are declared before the builder and the resolver, so the
  // references stay valid for as long as the container exists.
  StatModifierFactory<> byReference;
  StatModifierFactory<GatheringBuildingStatType> buildingByReference;
  engine::ContainerBuilder builder(world);
  builder.RegisterInstance<IStatModifierFactory<>>(byReference);
  builder.RegisterInstance<IStatModifierFactory<GatheringBuildingStatType>>(buildingByReference);
  builder.Register<CharacterStatsFactory>().As<ICharacterStatsFactory>();
  builder.Register<GatheringBuildingStatsFactory>().As<IGatheringBuildingStatsFactory>();
  // Building succeeds although the registrations cannot satisfy the holder factories; the error
  // appears at the first request.
  auto resolver = builder.Build();

  CharacterStats injected;
  try {
    resolver->Inject(injected);
    ADD_FAILURE() << "injected";
  } catch (const engine::ResolveException& e) {
    // The exception names the dependency that was refused, with its stat enumeration spelled out,
    // and not the object that asked for it.
    EXPECT_EQ(e.typeName(), "game::IStatModifierFactory<game::StatType>");
    EXPECT_NE(std::string(e.what()).find("registered by reference"), std::string::npos) << e.what();
  }
  // The refused injection must leave the pointer null, not pointing at an object the holder does
  // not own.
  EXPECT_EQ(injected.GetStatModifierFactory(), nullptr);
  // Here the dependency is taken while the container makes a factory instead of by injection into
  // a finished object, and it is refused in the same way.
  EXPECT_THROW(resolver->Resolve<ICharacterStatsFactory>(), engine::ResolveException);
  EXPECT_THROW(resolver->Resolve<IGatheringBuildingStatsFactory>(), engine::ResolveException);
}

TEST(StatFactoriesInjectionTest, MissingModifierFactoryIsAResolveError) {
  engine::EngineWorld world;
  engine::ContainerBuilder builder(world);
  builder.Register<CharacterStatsFactory>().As<ICharacterStatsFactory>();
  auto resolver = builder.Build();
  // Nothing was registered under the modifier factory's interface, so the request fails instead of
  // producing a factory with a null dependency.
  EXPECT_THROW(resolver->Resolve<ICharacterStatsFactory>(), engine::ResolveException);
}

}  // namespace
}  // namespace game
