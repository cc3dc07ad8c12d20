/*
 * Runs a clock as a coroutine that moves currentTime once a frame, refreshes the label and raises
 * tick and completion events. StartTimer and ResumeTimer both go through LaunchLoop, which cancels
 * the previous loop's token before starting a new loop, so two loops do not count the same time.
 * The loop ends when isRunning drops, the token is cancelled or the time is up, and completion is
 * raised only for the last of these.
 */
#include "game/UI/AutomaticTimer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/tasks/Awaitables.h"

namespace game {

// Rounds down: 75.25 gives "01:15.25" as mm:ss.ff. The "ss" forms print whole seconds without
// splitting off minutes, so the same time reads "75" or "75.25".
std::string AutomaticTimer::FormatTime(float time, const std::string& format) {
  std::string lower = format;
  // Taking unsigned char matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const int whole = static_cast<int>(std::floor(time));
  const int minutes = whole / 60;
  const int seconds = whole % 60;
  const int hundredths = static_cast<int>(std::floor((time - static_cast<float>(whole)) * 100.0f));
  if (lower == "mm:ss.ff") return fmt::format("{:02}:{:02}.{:02}", minutes, seconds, hundredths);
  if (lower == "ss") return fmt::format("{}", whole);
  if (lower == "ss.ff") return fmt::format("{}.{:02}", whole, hundredths);
  if (lower == "m:ss") return fmt::format("{}:{:02}", minutes, seconds);
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

void AutomaticTimer::RefreshLabel() {
  if (timerLabel) timerLabel->SetText(FormatTime(currentTime, timeFormat));
}

void AutomaticTimer::StartTimer(float newDuration) {
  StopTimer();
  duration = newDuration;
  isRunning = true;
  // State is set before the start events, so their handlers already read the new duration and
  // time.
  currentTime = countDown ? newDuration : 0.0f;
  onTimerStart.Invoke();
  OnTimerStart.Invoke();
  RefreshLabel();
  LaunchLoop();
}

void AutomaticTimer::StopTimer() {
  isRunning = false;
  if (!cancellationTokenSource) return;
  cancellationTokenSource->Cancel();
  cancellationTokenSource.reset();
}

void AutomaticTimer::PauseTimer() {
  isRunning = false;
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
}

void AutomaticTimer::ResumeTimer() {
  // Resuming a running timer is harmless, as LaunchLoop replaces its loop.
  if (IsComplete()) return;
  isRunning = true;
  LaunchLoop();
}

void AutomaticTimer::AddTime(float seconds) {
  const float t = currentTime + seconds;
  currentTime = countDown ? std::max(t, 0.0f) : std::min(t, duration);
  RefreshLabel();
}

void AutomaticTimer::SetTime(float newTime) {
  // The inner max keeps the upper bound at 0 or more; std::clamp is undefined when the bounds are
  // reversed.
  currentTime = std::clamp(newTime, 0.0f, std::max(duration, 0.0f));
  RefreshLabel();
}

void AutomaticTimer::LaunchLoop() {
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  RunTimer(cancellationTokenSource->Token()).Forget();
}

engine::Task<> AutomaticTimer::RunTimer(engine::CancellationToken stopToken) {
  engine::World& w = world();
  // Stopped by this timer's own source or by its destruction.
  engine::CancellationTokenSource linked =
      engine::CancellationTokenSource::CreateLinkedTokenSource({stopToken, destroyCancellationToken()});
  const engine::CancellationToken token = linked.Token();
  while (isRunning && !IsComplete() && !token.IsCancellationRequested()) {
    co_await engine::EndOfFrame(w, token);
    const float frame = w.time().deltaTime;
    // Clamping lands exactly on the end value, so IsComplete holds: 0.01 left minus a 0.016 frame
    // gives 0.
    currentTime = countDown ? std::max(currentTime - frame, 0.0f) : std::min(currentTime + frame, duration);
    RefreshLabel();
    onTimerTick.Invoke(currentTime);
    OnTimerTick.Invoke(currentTime);
  }
  if (token.IsCancellationRequested() || !IsComplete() || !isRunning) co_return;
  // Cleared before the events, so a handler that calls StartTimer keeps its new run.
  isRunning = false;
  onTimerComplete.Invoke();
  OnTimerComplete.Invoke();
}

void AutomaticTimer::OnEnable() {
  if (startOnEnable) StartTimer();
}

void AutomaticTimer::OnDisable() { StopTimer(); }

void AutomaticTimer::OnDestroy() { StopTimer(); }

}  // namespace game
