/*
 * Models a particle effect as a queue of remaining lifetimes driven by a small state machine.
 * Public calls go through ForEach to one system or a whole subtree, while Update and Simulate both
 * advance time through Step. Step ages particles, emits for the time that passed and settles in
 * Stopped once nothing emits or lives.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr int kMaxCyclesPerStep = 1000;

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, bool includeInactive, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(includeInactive)) {
    action(*system);
  }
  // A system on an inactive object is still reached when asked directly.
  if (!includeInactive && !gameObject().activeInHierarchy()) action(*this);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, false, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  ForEach(withChildren, true, [stopBehavior](ParticleSystem& system) { system.StopSelf(stopBehavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, true, [](ParticleSystem& system) {
    if (system.state_ == State::Paused || system.state_ == State::Stopped) return;
    // Playing or Stopping is remembered for PlaySelf to return to. The guard above keeps a second
    // Pause from overwriting it with Paused, which would leave nothing to resume.
    system.stateBeforePause_ = system.state_;
    system.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, true, [](ParticleSystem& system) {
    system.particles_.clear();
    // A stopping system only waits for its particles to die, so clearing them completes the stop.
    if (system.state_ == State::Stopping) system.state_ = State::Stopped;
  });
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
  ForEach(withChildren, true, [seconds](ParticleSystem& system) { system.Step(seconds); });
}

void ParticleSystem::PlaySelf() {
  switch (state_) {
    case State::Paused:
      // Resuming keeps the cycle time and the particles. A system paused while stopping goes back
      // to stopping and does not emit.
      state_ = stateBeforePause_;
      return;
    case State::Playing:
      return;
    case State::Stopped:
    case State::Stopping:
      state_ = State::Playing;
      time_ = 0.0f;
      emitAccumulator_ = 0.0f;
      StartCycle();
      return;
  }
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  emitting_ = false;
  emitAccumulator_ = 0.0f;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
  if (state_ == State::Stopped) return;
  time_ = 0.0f;
  // This also ends a pause: a paused system with live particles becomes Stopping, and they age
  // again.
  state_ = particles_.empty() ? State::Stopped : State::Stopping;
}

void ParticleSystem::StartCycle() {
  emitting_ = true;
  Emit(emission_.burstCount);
}

void ParticleSystem::Emit(int count) {
  // With maxParticles 10, 8 alive and a count of 5, only 2 are added. The floor at 0 covers a
  // maximum lowered below the live count.
  const int room = std::max(0, main_.maxParticles - static_cast<int>(particles_.size()));
  for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(main_.startLifetime);
}

void ParticleSystem::Step(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0.0f) || state_ == State::Stopped || state_ == State::Paused) return;

  // Ageing comes before emission, so particles born in this step start with their full lifetime.
  for (float& remaining : particles_) remaining -= seconds;
  while (!particles_.empty() && particles_.front() <= 0.0f) particles_.pop_front();
  // Lifetimes can differ after a settings change, so sweep the rest too.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](float r) { return r <= 0.0f; }),
                   particles_.end());

  if (emitting_) {
    // The lower bound gives a zero or negative duration a cycle that time can still move through.
    const float cycle = std::max(main_.duration, 1e-4f);
    float left = seconds;
    // Emit up to the end of each cycle the step crosses, so a long step does not lose a cycle's burst. A step
    // longer than kMaxCyclesPerStep cycles drops the rest, as nothing of it would survive anyway.
    int cycles = 0;
    while (left > 0.0f && emitting_ && cycles++ < kMaxCyclesPerStep) {
      // The span is 0 when the duration was shortened below time_, and the cycle then ends at
      // once.
      const float span = std::max(0.0f, std::min(left, cycle - time_));
      // The fraction is carried over: at rate 10, a step of 0.25 s gives 2.5, emits 2 and keeps
      // 0.5, so the next such step emits 3.
      emitAccumulator_ += emission_.rateOverTime * span;
      const float whole = std::floor(emitAccumulator_);
      emitAccumulator_ -= whole;
      Emit(static_cast<int>(whole));
      time_ += span;
      left -= span;
      if (time_ >= cycle) {
        if (main_.loop) {
          time_ = 0.0f;
          StartCycle();
        } else {
          time_ = cycle;
          emitting_ = false;
        }
      }
    }
  }

  if (!emitting_ && particles_.empty()) {
    state_ = State::Stopped;
    time_ = 0.0f;
  }
}

void ParticleSystem::OnEnable() {
  if (main_.playOnAwake) PlaySelf();
}

// Ending in Stopped makes a later OnEnable start a new cycle instead of resuming the old one.
void ParticleSystem::OnDisable() { StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() { Step(world().time().deltaTime); }

}  // namespace engine
