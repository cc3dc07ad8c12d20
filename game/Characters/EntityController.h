#pragma once

#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/VisualControllerBase.h"
#include "game/SaveSystem/IDataPersistence.h"
#include "game/SaveSystem/ITwoPhaseInitializable.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/Stats/BaseCharacterStats.h"
#include "game/Stats/CharacterStats.h"

namespace engine {
class Resolver;
}

namespace game {

class AttackController;
class IActionStatus;
class ICharacterStatsFactory;
class IDamageable;
class MovementController;
class PoolManager;

// The base of every character, unit and tower: owns the character's stats, starts its sibling controllers,
// and turns its death into experience and loot.
class EntityController : public engine::Component, public IDataPersistence, public ITwoPhaseInitializable {
 public:
  static constexpr const char* kEnvironmentLayer = "Environment";

  // Editor fields.
  engine::Ref<PersistentID> persistentId;
  engine::AssetRef<BaseCharacterStats> baseCharacterStats;
  engine::Ref<MovementController> movementController;
  engine::Ref<VisualControllerBase> visualController;
  engine::Ref<BaseHealthController> baseHealthController;
  engine::Ref<game::AttackController> attackController;
  // The template of one loot drop; its root carries an IGroundDrop.
  engine::AssetRef<engine::Template> groundDropPrefab;

  // Raised once per death, after experience and loot.
  engine::Event<EntityController&> onDeathEvent;

  void Inject(engine::Resolver& resolver) override;
  void Construct(ICharacterStatsFactory& factory) { characterStatsFactory = &factory; }

  void Save(GameData&) override {}
  void Load(GameData&) override {}
  // Phase 1: a fresh stats holder at level 0, and every sibling controller started with it. Runs again at
  // every reuse of a pooled character.
  void Initialize() override;
  void RefreshAfterDataLoad() final {}
  // Starts the controllers with a given holder, without subscribing or making stats.
  void InitializeWithStats(std::shared_ptr<CharacterStats> stats);

  const std::shared_ptr<CharacterStats>& Stats() const { return stats; }
  const engine::AssetRef<game::BaseCharacterStats>& GetBaseCharacterStats() const { return baseCharacterStats; }
  // The health component seen as IDamageable, or null.
  IDamageable* GetBaseHealthController() const;
  game::AttackController* AttackController() const { return attackController.Get(); }
  bool IsTargettable() const;
  bool IsInitialized() const { return isInitialized; }

  template <class V>
  void Reflect(V& v) {
    v("persistentId", persistentId);
    v("baseCharacterStats", baseCharacterStats);
    v("movementController", movementController);
    v("visualController", visualController);
    v("baseHealthController", baseHealthController, {"healthController"});
    v("attackController", attackController);
    v("groundDropPrefab", groundDropPrefab);
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  virtual void Subscribe();
  virtual void UnSubscribe();
  virtual void OnActionStatusChanged(bool /*canAct*/) {}
  virtual void InitializeControllers();
  virtual void OnExperienceGained() {}
  virtual void OnDeath();
  virtual void GrantExperience() {}
  // One drop of amount 1 per unit of each loot line, each flying to its own point near the death position.
  void DropLoot();

  PoolManager* poolManager = nullptr;

 private:
  void DropOne(const ResourceDrop& drop, const engine::Vector3& deathPosition);

  ICharacterStatsFactory* characterStatsFactory = nullptr;
  std::shared_ptr<CharacterStats> stats;
  IActionStatus* actionStatus = nullptr;
  engine::Ref<engine::Component> actionStatusComponent;
  bool isInitialized = false;
  bool isSubscribed = false;
  bool dropLootStacked = false;
};

}  // namespace game
