#pragma once

#include "engine/core/Event.h"
#include "engine/core/Fwd.h"
#include "engine/core/WorldSubsystem.h"

namespace engine {

// The running program as the game sees it: whether it is quitting, the frame rate it aims for, and whether
// it runs without a window. The program's main loop reads it; the game only asks and requests.
class Application final : public WorldSubsystem {
 public:
  // The frame rate when none is set: as fast as the platform allows.
  static constexpr int kDefaultTargetFrameRate = -1;

  explicit Application(World& world);

  // Asks the program to end after the current frame with `exitCode` as its status. The first request raises
  // `quitting`, then sets isQuitting; later requests do nothing (the first one's code stands).
  void Quit(int exitCode = 0);
  bool isQuitting() const { return quitting_; }
  // The status the program ends with once quitting; 0 until a request says otherwise.
  int exitCode() const { return exitCode_; }
  // Raised once, when the first quit request arrives (before isQuitting turns true).
  Event<> quitting;

  // Frames per second the loop paces itself to; 0 or less: unpaced.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  bool isHeadless() const { return headless_; }
  void SetHeadless(bool headless) { headless_ = headless; }

 private:
  bool quitting_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  int targetFrameRate_ = kDefaultTargetFrameRate;
  bool headless_ = false;
};

}  // namespace engine
