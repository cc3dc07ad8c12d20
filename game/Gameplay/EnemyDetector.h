#pragma once

#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class EntityController;

// A trigger area that keeps the enemies inside it and announces each one entering and leaving; a death
// inside counts as leaving.
class EnemyDetector : public engine::Component {
 public:
  static constexpr const char* kEnemyTag = "Enemy";

  engine::Event<engine::GameObject&, EnemyDetector&> OnEnemyEntered;
  engine::Event<engine::GameObject&, EnemyDetector&> OnEnemyExited;

  bool HasEnemies() const { return !enemiesInRange.empty(); }
  int EnemyCount() const { return static_cast<int>(enemiesInRange.size()); }
  bool ContainsEnemy(const engine::GameObject& enemy) const { return enemiesInRange.contains(&enemy); }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  template <class V>
  void Reflect(V&) {}

 protected:
  void OnDestroy() override;

 private:
  void OnEnemyDeath(EntityController& enemy);
  void Follow(EntityController& enemy);
  void Unfollow(EntityController& enemy);

  std::unordered_set<const engine::GameObject*> enemiesInRange;
  // One entry per death subscription, so a destroyed detector leaves none behind.
  std::vector<engine::Ref<EntityController>> followed;
};

}  // namespace game
