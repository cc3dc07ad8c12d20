/*
 * Builds small physics scenes and ready-made characters for tests. A test takes stats from Kind,
 * adjusts them if it needs to and passes them to Spawn, which assembles the object while inactive,
 * wires and injects it, then wakes and initialises it. Spawn stores the address of those stats, so
 * they must outlive the character.
 */
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "engine/assets/WorldSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/EnemyController.h"
#include "game/Characters/PlayerController.h"
#include "game/Characters/PlayerOwnedUnitController.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game::test {

// Characters made in code for the combat tests: each a sphere of radius 0.5 with health and an entity
// controller of the given kind, optionally with more components added before it wakes.
class CombatWorld : public CharacterWorld {
 public:
  BaseCharacterStats& Kind(CharacterType type, float health, float damage = 10.0f) {
    BaseCharacterStats& base = Base(health);
    base.characterType = type;
    base.damage = damage;
    return base;
  }

  // The position is the middle of the box and the size its full extent: {0, -0.5, 0} with {20, 1,
  // 20} gives a floor whose top is at height 0. Transforms are not synced here, so a query made
  // before the next frame needs SyncTransforms first.
  engine::GameObject& Wall(const engine::Vector3& at, const engine::Vector3& size) {
    engine::GameObject* wall = world.CreateGameObject("Wall");
    wall->SetLayer(Layer("Environment"));
    wall->transform().SetPosition(at);
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return *wall;
  }

  int Layer(const char* name) { return world.Subsystem<engine::WorldSettings>().NameToLayer(name); }

  template <class TEntity>
  TEntity& Spawn(const std::string& name, BaseCharacterStats& base, const engine::Vector3& at,
                 const std::function<void(engine::GameObject&)>& setup = {}) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->SetActive(false);  // injected before it wakes
    go->transform().SetPosition(at);
    if constexpr (std::is_same_v<TEntity, EnemyController>) {
      go->SetLayer(Layer("Enemy"));
      go->SetTag("Enemy");
    } else if constexpr (std::is_same_v<TEntity, PlayerController>) {
      go->SetLayer(Layer("Player"));
      go->SetTag("Player");
    }
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* health = go->AddComponent<BaseHealthController>();
    // Keeps the dead object in the world, so a test can inspect it or respawn it.
    health->destroyOnDeath = false;
    // Runs before the entity is added, so the GetComponent below finds an attack controller that
    // setup added; without one, the entity's attackController is null.
    if (setup) setup(*go);
    auto* entity = go->AddComponent<TEntity>();
    entity->baseCharacterStats = &base;
    entity->baseHealthController = health;
    entity->attackController = go->GetComponent<AttackController>();
    // Comes after the last AddComponent, so the components from setup are injected too.
    resolver->InjectGameObject(*go);
    go->SetActive(true);
    if constexpr (std::is_same_v<TEntity, EnemyController>) {
      entity->Initialize(nullptr);
    } else {
      entity->Initialize();
    }
    // Lets physics queries find the new collider before any frame has been stepped.
    world.Subsystem<engine::PhysicsWorld>().SyncTransforms();
    return *entity;
  }
};

}  // namespace game::test
