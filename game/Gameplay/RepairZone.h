#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Gameplay/EnemyDetector.h"
#include "game/Gameplay/IRepairer.h"
#include "game/Generic/EnumSupport.h"

namespace game {

enum class RepairZoneType : std::int32_t { Auto = 0, Manual = 1 };

REDOUBT_ENUM_NAMES(RepairZoneType, Auto, Manual)

// Heals one structure. An automatic zone heals by itself once no enemy has been near the structure for
// repairDelay seconds; a manual zone heals only while the player stands in it and the player's repairer is
// repairing. Heals come at most once per repairTick with the whole elapsed time, so the rate does not depend
// on the frame rate. A dead structure is respawned by the first heal it receives.
class RepairZone : public engine::Component {
 public:
  static constexpr const char* kPlayerTag = "Player";

  // Editor fields.
  engine::Ref<BaseHealthController> target;
  engine::Ref<game::EnemyDetector> enemyDetector;
  RepairZoneType zoneType = RepairZoneType::Auto;
  float repairTick = 0.1f;
  // Automatic zones only.
  float autoRepairPerSecond = 1.0f;
  bool isRepairPercentageBased = false;
  float repairDelay = 1.0f;

  // Run-time state.
  bool isPlayerInZone = false;
  float repairTimer = 0.0f;
  float repairDelayCountdown = 0.0f;
  engine::Ref<IRepairer> playerRepairController;

  game::EnemyDetector* EnemyDetector() const { return enemyDetector.Get(); }
  BaseHealthController* Target() const { return target.Get(); }

  // Respawns a dead target first, then heals it without overheal.
  void TriggerRepair(float amount);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("enemyDetector", enemyDetector);
    v("zoneType", zoneType);
    v("repairTick", repairTick);
    v("autoRepairPerSecond", autoRepairPerSecond);
    v("isRepairPercentageBased", isRepairPercentageBased);
    v("repairDelay", repairDelay);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void UpdateAutomatic(float deltaTime);
  void UpdateManual(float deltaTime);
  void OnTargetDamaged();
  void OnEnemyExited(engine::GameObject& enemy, game::EnemyDetector& detector);

  // What OnEnable subscribed to, so OnDisable leaves the same objects.
  engine::Ref<BaseHealthController> subscribedTarget;
  engine::Ref<game::EnemyDetector> subscribedDetector;
};

}  // namespace game
