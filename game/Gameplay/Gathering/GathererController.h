#pragma once

#include "engine/core/Ref.h"
#include "game/Characters/EntityController.h"

namespace engine {
class BehaviourGraphAgent;
class NavMeshAgent;
}  // namespace engine

namespace game {

class GatheringService;

// A gatherer worker as an entity: a stun stops it with a restarted, switched-off behaviour graph that runs
// again from its start when the stun ends, and the player's touch takes its whole load into the run wallet.
class GathererController : public EntityController {
 public:
  static constexpr const char* kPlayerTag = "Player";

  // Editor field.
  engine::Ref<GatheringService> gatheringService;

  // Stops walking, frees the reserved spot and restarts the behaviour graph.
  void ResetBehaviour();

  void OnTriggerEnter(engine::Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    EntityController::Reflect(v);
    v("gatheringService", gatheringService);
  }

 protected:
  void Awake() override;
  void OnActionStatusChanged(bool canAct) override;

 private:
  engine::Ref<engine::BehaviourGraphAgent> behaviorGraphAgent;
  engine::Ref<engine::NavMeshAgent> navAgent;
};

}  // namespace game
