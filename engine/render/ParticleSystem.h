#pragma once

#include <deque>
#include <span>

#include "engine/core/Component.h"
#include "engine/reflect/EnumName.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

inline std::span<const EnumName<ParticleSystemStopBehavior>> EnumNames(ParticleSystemStopBehavior) {
  static constexpr EnumName<ParticleSystemStopBehavior> names[] = {
      {ParticleSystemStopBehavior::StopEmitting, "StopEmitting"},
      {ParticleSystemStopBehavior::StopEmittingAndClear, "StopEmittingAndClear"}};
  return names;
}

// The main settings of a particle system.
struct ParticleSystemMain {
  float duration = 5.0f;       // seconds of one emission cycle
  bool loop = true;            // start a new cycle after each one
  float startLifetime = 5.0f;  // seconds each particle lives
  int maxParticles = 1000;
  bool playOnAwake = true;  // play whenever the system is enabled on an active object

  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
    v("loop", loop);
    v("startLifetime", startLifetime);
    v("maxParticles", maxParticles);
    v("playOnAwake", playOnAwake);
  }
};

struct ParticleSystemEmission {
  float rateOverTime = 10.0f;  // particles per second while emitting
  int burstCount = 0;          // particles emitted at the start of each cycle

  template <class V>
  void Reflect(V& v) {
    v("rateOverTime", rateOverTime);
    v("burstCount", burstCount);
  }
};

// The live state of a particle effect, advanced with scaled time: which particles exist and for how long,
// whether it emits, and whether it plays. Nested systems on child objects follow with withChildren.
//
// States: stopped; playing (emitting, or a finished one-shot whose particles still live); stopping (Stop
// without clearing: no emission, particles live out their lifetime); paused. A one-shot system ends on its
// own once its cycle is over and its last particle has died.
class ParticleSystem final : public Component {
 public:
  ParticleSystemMain& main() { return main_; }
  const ParticleSystemMain& main() const { return main_; }
  ParticleSystemEmission& emission() { return emission_; }
  const ParticleSystemEmission& emission() const { return emission_; }

  // Starts a new cycle (a paused system resumes instead; a playing one goes on as it is). withChildren plays
  // the systems on active descendants too.
  void Play(bool withChildren = true);
  // Stops emission; StopEmittingAndClear also removes the live particles, so the system is stopped at once.
  // withChildren reaches descendants, inactive ones included.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the live particles; emission goes on.
  void Clear(bool withChildren = true);
  // Advances the system (and descendants) by seconds, as a frame would.
  void Simulate(float seconds, bool withChildren = true);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return emitting_; }
  // Has live particles or will emit more.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  template <class V>
  void Reflect(V& v) {
    v("main", main_);
    v("emission", emission_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Stopping, Paused };

  template <class F>
  void ForEach(bool withChildren, bool includeInactive, F&& action);
  void PlaySelf();
  void StopSelf(ParticleSystemStopBehavior behavior);
  void Step(float seconds);
  void Emit(int count);
  void StartCycle();

  ParticleSystemMain main_;
  ParticleSystemEmission emission_;
  State state_ = State::Stopped;
  State stateBeforePause_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emitAccumulator_ = 0.0f;
  std::deque<float> particles_;  // remaining lifetime of each live particle, oldest first
};

}  // namespace engine
