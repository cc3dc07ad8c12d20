#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/Resolver.h"
#include "game/Characters/ISoundManager.h"
#include "game/Gameplay/GameplayLifetimeScope.h"
#include "game/Managers/SoundManager.h"

namespace game::test {

// Builds a level's scope under an application scope with the sound manager found in the scene, then lets the
// inactive `level` object (the managers the level scope injects before they wake) wake. The level's resolver.
inline std::shared_ptr<engine::Resolver> StartLevelScope(engine::World& world, engine::GameObject& level) {
  engine::GameObject* application = world.CreateGameObject("Application");
  application->SetActive(false);
  auto* applicationScope = application->AddComponent<engine::LifetimeScope>();
  applicationScope->SetConfigure([](engine::ContainerBuilder& builder) {
    builder.RegisterComponentInHierarchy<SoundManager>().As<ISoundManager>().AsSelf();
  });
  application->SetActive(true);

  engine::GameObject* scopeObject = world.CreateGameObject("Scope");
  scopeObject->SetActive(false);
  auto* scope = scopeObject->AddComponent<GameplayLifetimeScope>();
  scope->SetParent(applicationScope);
  scopeObject->SetActive(true);
  level.SetActive(true);
  return scope->sharedContainer();
}

}  // namespace game::test
