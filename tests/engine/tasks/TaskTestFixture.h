#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"

namespace engine::test {

// Drives a Time and a TaskScheduler by hand, in the order World::Step does.
class TaskTestFixture : public ::testing::Test {
 protected:
  // Step 1 of a frame; what runs after it and before PollUpdate is that frame's Update.
  void BeginFrame(float dt = 0.25f) {
    time.unscaledDeltaTime = dt;
    time.unscaledTime += dt;
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
    ++time.frameCount;
    phase = '-';
  }
  void PollUpdate() {
    phase = 'U';
    scheduler.PollUpdate();
    phase = '-';
  }
  void PollEndOfFrame() {
    phase = 'E';
    scheduler.PollEndOfFrame();
    phase = '-';
  }
  void Step(float dt = 0.25f) {
    BeginFrame(dt);
    PollUpdate();
    PollEndOfFrame();
  }
  void Steps(int frames, float dt = 0.25f) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }

 public:
  // Where the caller is in the frame: "U3" inside frame 3's PollUpdate, "E3" in its PollEndOfFrame, "-3" else.
  std::string Stamp() const {
    std::string stamp(1, phase);
    stamp += std::to_string(time.frameCount);
    return stamp;
  }

 protected:
  // The scheduler goes first, while what resumed tasks read is still there.
  Time time;
  // A char, not a string: assigning literals to a string member trips GCC 12's false -Wrestrict at -O3.
  char phase = '-';
  TaskScheduler scheduler{time};
};

// Counts destructions, to see that a coroutine frame was destroyed.
struct FrameSentinel {
  explicit FrameSentinel(int& counter) : destroyed(&counter) {}
  FrameSentinel(const FrameSentinel&) = delete;
  FrameSentinel& operator=(const FrameSentinel&) = delete;
  ~FrameSentinel() { ++*destroyed; }
  int* destroyed;
};

}  // namespace engine::test
