#pragma once

#include <optional>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/tasks/Task.h"
#include "game/UI/OffScreenIndicator.h"
#include "game/UI/ScopedService.h"

namespace game {

class PoolManager;

// What both off-screen marker managers share: the markers they show, one per target, taken from the level's
// pool, and a polling loop that calls UpdateIndicators once per interval of game time. They sit in the
// gameplay window, so the level's services are held only while the level's scope lives.
class OffScreenIndicatorsBase : public engine::Component {
 public:
  // Editor fields.
  int timeBetweenUpdates = 1000;
  engine::TemplateRef<OffScreenIndicator> offScreenArrowPrefab;

  ScopedService<PoolManager> poolManager;

  bool InjectsOnDemand() const override { return true; }

  // The marker shown for a target, or nullptr.
  OffScreenIndicator* FindArrow(const engine::Component& target) const;
  std::size_t activeArrowCount() const { return activeArrows.size(); }

  template <class V>
  void Reflect(V& v) {
    v("timeBetweenUpdates", timeBetweenUpdates);
    v("offScreenArrowPrefab", offScreenArrowPrefab);
  }

 protected:
  // One polling step.
  virtual void UpdateIndicators() = 0;

  // Cancels the loop running now, if any, and starts a new one.
  void StartLoop();
  void StopLoop();
  // A target without a marker gets one from the pool, placed at once; one with a marker has its point moved,
  // and the marker glides there.
  void AddOrUpdateArrow(engine::Component& target, const engine::Vector3& point);
  void RemoveArrow(const engine::Component& target);
  // Back to the pool, in the order they were shown.
  void RemoveAllArrows();
  // Gives back the markers of targets that were destroyed or not among `shown`, the targets just given a
  // marker, so no marker outlives its target.
  void RemoveArrowsExcept(const std::vector<const engine::Component*>& shown);
  // Destroys every marker without returning it.
  void DestroyAllArrows();

 private:
  struct ActiveArrow {
    engine::Ref<engine::Component> target;
    engine::Ref<OffScreenIndicator> arrow;
  };

  engine::Task<void> Poll(engine::CancellationToken token);
  void Release(OffScreenIndicator* arrow);

  std::optional<engine::CancellationTokenSource> cancellationTokenSource;
  std::vector<ActiveArrow> activeArrows;
};

}  // namespace game
