#pragma once

#include <memory>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/MathTypes.h"
#include "engine/tasks/Task.h"

namespace game {

class BaseHealthController;

// Sinks a body whose death plays an animation slowly into the ground.
class DeathSinkBehavior : public engine::Component {
 public:
  float sinkDelay = 0.5f;
  float sinkDuration = 2.0f;
  float sinkDistance = 1.0f;
  bool rotateOnSink = true;
  float rotationAmount = 5.0f;
  engine::AnimationCurve sinkCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

  // The death handler: starts a sink for a PlayAnimation death when none runs.
  void StartSinking();
  // Cancels the sink and puts the body back where the sink found it.
  void ResetSinking();
  // Cancels the sink and leaves the body where it is (a restart or a release puts it elsewhere anyway).
  void CancelSinking();
  bool IsSinking() const { return isSinking; }

  template <class V>
  void Reflect(V& v) {
    v("sinkDelay", sinkDelay);
    v("sinkDuration", sinkDuration);
    v("sinkDistance", sinkDistance);
    v("rotateOnSink", rotateOnSink);
    v("rotationAmount", rotationAmount);
    v("sinkCurve", sinkCurve);
  }

 protected:
  void Awake() override;
  // Released to its pool or otherwise taken out of play: a sink of this life must not move the next one.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Task<void> Sink(engine::CancellationToken token, unsigned forSink);

  engine::Ref<BaseHealthController> healthController;
  std::unique_ptr<engine::CancellationTokenSource> sinkCancellationTokenSource;
  engine::Vector3 originalPosition{0.0f};
  engine::Quaternion originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool isSinking = false;
  unsigned sinkGeneration = 0;
};

}  // namespace game
