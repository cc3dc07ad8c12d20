#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "window/GameWindow.h"
#include "window/Screenshot.h"
#include "window/TransformHistory.h"

namespace engine {
class World;
}  // namespace engine

namespace window {

class AudioMixer;
class DeviceInput;
class SceneDrawer;

// Wall-clock seconds of the last frames, for the debug widget and benchmarks.
struct FrameTimes {
  double frame = 0.0;  // from one shown frame to the next
  double step = 0.0;   // the world steps of the last frame
  double draw = 0.0;   // drawing and showing it
};

// The game in a window: the same fixed-step world loop as the headless run (World::Step at 1/60 s), with each
// frame drawn (meshes, then the interface), heard and fed by the keyboard, gamepad and mouse.
//
// Input between frames: keys and the gamepad's stick move "Move"; mouse presses and touches go to the
// EventSystem's pointer path; Escape calls onEscape; closing the window asks the Application to quit.
// The world's Screen takes the drawable's size with the whole of it as the safe area, and screen-space root
// canvases scale to fit the 1080 x 1920 layout the interface is made for.
class WindowLoop {
 public:
  static constexpr float kFrameStep = 1.0f / 60.0f;
  // Drawing rate when the Application sets none.
  static constexpr int kDefaultFrameRate = 60;

  WindowLoop(engine::World& world, const std::filesystem::path& contentRoot, const WindowOptions& options = {});
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  std::function<void()> onEscape;

  // Paced to real time: world steps as the wall clock gives them (at most a few per drawn frame), drawn
  // positions interpolated between the last two steps, drawing at the Application's target frame rate.
  // Ends when the Application quits or after `frameLimit` world frames (negative: none); answers the frames.
  long long Run(long long frameLimit = -1);

  // One frame for a driver that steps frame by frame (the autopilot, tests): events, one world step, then the
  // frame drawn and its sound queued, as fast as it goes.
  void StepFrame();

  Screenshot Capture() const { return window_->Capture(); }
  GameWindow& window() { return *window_; }
  const FrameTimes& times() const { return times_; }
  // Mesh renderers in the last drawn frame.
  int drawnRenderers() const;
  bool showDebug = true;

 private:
  void PumpEvents();
  void Step();
  void Present(float alpha);
  void FitScreen();
  void DrawDebugWidget();

  engine::World& world_;
  std::unique_ptr<GameWindow> window_;
  std::unique_ptr<SceneDrawer> scene_;
  std::unique_ptr<AudioMixer> audio_;
  std::shared_ptr<DeviceInput> input_;
  TransformHistory history_;
  FrameTimes times_;
  double lastShown_ = -1.0;
};

}  // namespace window
