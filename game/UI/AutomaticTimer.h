#pragma once

#include <memory>
#include <string>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/Text.h"

namespace game {

// A count-down (or count-up) clock on game time with a label: started by enabling it or by StartTimer,
// ticking once a frame, and completing once when its time is up. A stopped game clock holds it.
class AutomaticTimer : public engine::Component {
 public:
  // Editor fields.
  float duration = 60.0f;
  bool startOnEnable = true;
  bool countDown = true;
  engine::Ref<engine::Text> timerLabel;
  // "mm:ss", "mm:ss.ff", "ss", "ss.ff" or "m:ss", in any case; anything else shows as "mm:ss".
  std::string timeFormat = "mm:ss";
  engine::BindableEvent<> onTimerStart;
  engine::BindableEvent<> onTimerComplete;
  engine::BindableEvent<float> onTimerTick;

  // Raised right after their editor-configured twins.
  engine::Event<> OnTimerStart;
  engine::Event<> OnTimerComplete;
  engine::Event<float> OnTimerTick;

  float CurrentTime() const { return currentTime; }
  float Duration() const { return duration; }
  bool IsRunning() const { return isRunning; }
  bool IsComplete() const { return countDown ? currentTime <= 0.0f : currentTime >= duration; }

  void StartTimer() { StartTimer(duration); }
  void StartTimer(float newDuration);
  // Ends the run quietly.
  void StopTimer();
  // Holds the time; ResumeTimer goes on from it.
  void PauseTimer();
  // Nothing for a complete timer.
  void ResumeTimer();
  // Counting down the time may pass the duration; counting up it may fall below 0.
  void AddTime(float seconds);
  // Clamped to [0, duration].
  void SetTime(float newTime);

  static std::string FormatTime(float time, const std::string& format);

  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
    v("startOnEnable", startOnEnable);
    v("countDown", countDown);
    v("timerLabel", timerLabel);
    v("timeFormat", timeFormat);
    v("onTimerStart", onTimerStart);
    v("onTimerComplete", onTimerComplete);
    v("onTimerTick", onTimerTick);
    v.Method("StartTimer", static_cast<void (AutomaticTimer::*)()>(&AutomaticTimer::StartTimer));
    v.Method("StopTimer", &AutomaticTimer::StopTimer);
    v.Method("PauseTimer", &AutomaticTimer::PauseTimer);
    v.Method("ResumeTimer", &AutomaticTimer::ResumeTimer);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshLabel();
  void LaunchLoop();
  engine::Task<> RunTimer(engine::CancellationToken token);

  std::unique_ptr<engine::CancellationTokenSource> cancellationTokenSource;
  float currentTime = 0.0f;
  bool isRunning = false;
};

}  // namespace game
