/*
 * Checks the resource labels, the timer, the wave display and the next-wave button inside a small
 * zone world. Fixtures create each widget inactive, wire its fields, and then activate it,
 * injecting first where the widget needs services. Tests change the wallet, the wave manager or
 * the clock and read label texts, visibility and subscription counts. Wave settings have to be
 * filled in before the widget is shown, because it reads them when it comes up. Most timer tests
 * step whole seconds, so expected times can be counted by hand.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/UI/AutomaticTimer.h"
#include "game/UI/CurrentResourceDisplay.h"
#include "game/UI/NextWaveButton.h"
#include "game/UI/ResourceDisplay.h"
#include "game/UI/WaveDisplay.h"
#include "tests/game/Gameplay/Zones/ZoneTestSupport.h"

namespace game {
namespace {

// Labels and timer counters are shared by whatever widgets a test makes: labels.back() belongs to
// the latest Widget() call, and `starts` and `completes` add up over all timers.
class HudWidgetTest : public testing::Test {
 protected:
  // An inactive object with a label; the caller adds the widget, then Show injects and activates it.
  engine::GameObject& Widget(const std::string& name) {
    engine::GameObject* object = level.world.CreateGameObject(name);
    object->SetActive(false);
    labels.push_back(object->AddComponent<engine::Text>());
    return *object;
  }
  // Inject first, then activate, so the widget's enabling code finds its services.
  void Show(engine::GameObject& object) {
    level.resolver->InjectGameObject(object);
    object.SetActive(true);
  }

  // A timer on an object of its own, counting events.
  AutomaticTimer& Timer(bool active = true) {
    engine::GameObject* object = level.world.CreateGameObject("Timer");
    // Inactive while the label and listeners are attached; otherwise a timer that starts on
    // enabling could raise its start event unheard. With `active` false it stays that way and the
    // test can call its methods directly.
    object->SetActive(false);
    auto* timer = object->AddComponent<AutomaticTimer>();
    timer->timerLabel = object->AddComponent<engine::Text>();
    timer->OnTimerStart.Add(this, [this] { ++starts; });
    timer->OnTimerComplete.Add(this, [this] { ++completes; });
    object->SetActive(active);
    return *timer;
  }
  static std::string Label(const AutomaticTimer& timer) { return timer.timerLabel->text(); }

  // Adds three waves with no enemies. A second call would append three more, since the list is not
  // cleared.
  void Waves(bool manual, float entranceTime) {
    level.waveConfig.spawnWavesManually = manual;
    for (int i = 0; i < 3; ++i) level.waveConfig.waves.push_back(Wave{entranceTime, {}});
  }

  test::ZoneWorld level;
  std::vector<engine::Text*> labels;
  int starts = 0;
  int completes = 0;
};

TEST_F(HudWidgetTest, AResourceDisplayShowsTheAmountWhateverTheId) {
  engine::GameObject& object = Widget("Label");
  auto* display = object.AddComponent<ResourceDisplay>();
  display->text = labels.back();
  object.SetActive(true);
  // The resource can be given as a string or as a ResourceId; either way only the amount appears,
  // with its sign.
  display->SetResource("anything", 1234);
  EXPECT_EQ(labels.back()->text(), "1234");
  display->SetResource(level.database.Load<ResourceId>("ids/resources/gold"), -3);
  EXPECT_EQ(labels.back()->text(), "-3");
  display->Clear();
  EXPECT_EQ(labels.back()->text(), "");
}

TEST_F(HudWidgetTest, AWalletDisplayFollowsItsResourceAndSubscribesOncePerEnabling) {
  level.Give("wood", 7);
  engine::GameObject& object = Widget("Wood");
  auto* display = object.AddComponent<ResourceDisplay>();
  display->text = labels.back();
  auto* current = object.AddComponent<CurrentResourceDisplay>();
  current->resourceToDisplay = &level.database.Load<ResourceId>("ids/resources/wood");
  current->resourceDisplay = display;
  auto& changed = level.resources->Wallet()->onItemChanged;
  // The wallet may have listeners already, so the checks below compare with this number instead of
  // with 0 and 1.
  const int others = changed.Count();
  Show(object);
  EXPECT_EQ(labels.back()->text(), "7");
  // A change to another resource must leave the label at 7.
  level.Give("gold", 3);
  EXPECT_EQ(labels.back()->text(), "7");
  level.Give("wood", 2);
  EXPECT_EQ(labels.back()->text(), "9");
  for (int i = 0; i < 3; ++i) {
    object.SetActive(false);
    EXPECT_EQ(changed.Count(), others);
    object.SetActive(true);
    EXPECT_EQ(changed.Count(), others + 1);
  }
  object.SetActive(false);
  level.Give("wood", 1);
  EXPECT_EQ(labels.back()->text(), "9") << "not while disabled";
  // The unit added while disabled was missed, so enabling has to read the wallet afresh: 7 + 2 + 1
  // = 10.
  object.SetActive(true);
  EXPECT_EQ(labels.back()->text(), "10");
}

TEST_F(HudWidgetTest, ADefaultTimerStartedByEnablingCountsDownAMinuteAndCompletesOnce) {
  AutomaticTimer& timer = Timer();
  EXPECT_EQ(Label(timer), "01:00");
  EXPECT_EQ(starts, 1);
  level.Frames(1, 1.0f);
  EXPECT_EQ(Label(timer), "00:59");
  // 1 + 59 seconds use up the default 60; the five extra frames further down show that completion
  // is not raised again.
  level.Frames(59, 1.0f);
  EXPECT_EQ(Label(timer), "00:00");
  EXPECT_TRUE(timer.IsComplete());
  EXPECT_FALSE(timer.IsRunning());
  level.Frames(5, 1.0f);
  EXPECT_EQ(completes, 1);
}

// A time in seconds, a format string and the text it should give.
struct FormatCase {
  float time;
  std::string format;
  std::string shown;
};
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.time << " as " << c.format; }

class TimerFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(TimerFormatTest, FormatsAsTheTableSays) {
  EXPECT_EQ(AutomaticTimer::FormatTime(GetParam().time, GetParam().format), GetParam().shown);
}

// Doubled lower-case letters pad, so 75.5 as mm:ss is 01:15, and a single or upper-case minute
// does not. Formats without minutes do not wrap: 75.5 as ss is 75. The case hh gives the same text
// as mm:ss.
INSTANTIATE_TEST_SUITE_P(Cases, TimerFormatTest,
                         testing::Values(FormatCase{75.5f, "mm:ss", "01:15"}, FormatCase{75.5f, "mm:ss.ff", "01:15.50"},
                                         FormatCase{75.5f, "M:SS", "1:15"}, FormatCase{75.5f, "hh", "01:15"},
                                         FormatCase{75.5f, "ss.ff", "75.50"}, FormatCase{75.5f, "ss", "75"},
                                         FormatCase{605.0f, "m:ss", "10:05"}, FormatCase{0.25f, "SS.FF", "0.25"}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores. The index keeps them apart and other characters are
                           // replaced, so the third case, M:SS, becomes 2_M_SS.
                           std::string name = std::to_string(info.index) + "_";
                           // The cast matters because isalnum is undefined for negative char
                           // values.
                           for (char c : info.param.format)
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST_F(HudWidgetTest, StartingATimerAtZeroStartsAndCompletesInTheSameCall) {
  AutomaticTimer& timer = Timer(false);
  // There is nothing to wait for at 0, so both events come inside the call, even on an inactive
  // object.
  timer.StartTimer(0.0f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(HudWidgetTest, APausedTimerResumesFromItsTimeQuietlyAndACompleteOneStaysComplete) {
  AutomaticTimer& timer = Timer(false);
  // Turned off before activation so that `starts` counts the explicit StartTimer() alone.
  timer.startOnEnable = false;
  timer.gameObject().SetActive(true);
  timer.StartTimer(10.0f);
  level.Frames(3, 1.0f);
  timer.PauseTimer();
  level.Frames(3, 1.0f);
  EXPECT_FLOAT_EQ(timer.CurrentTime(), 7.0f);
  // Continues from 10 - 3 = 7 and raises no second start event, which is why `starts` is still 1
  // below.
  timer.ResumeTimer();
  level.Frames(2, 1.0f);
  EXPECT_FLOAT_EQ(timer.CurrentTime(), 5.0f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 0);
  level.Frames(5, 1.0f);
  EXPECT_EQ(completes, 1);
  // Resuming after completion does nothing: the timer neither runs nor completes a second time.
  timer.ResumeTimer();
  EXPECT_FALSE(timer.IsRunning());
  level.Frames(2, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(HudWidgetTest, SettingAndAddingTimeFollowTheirBounds) {
  AutomaticTimer& timer = Timer(false);
  // SetTime() keeps to the range from 0 to the default duration of 60, so -5 becomes 0 and 100
  // becomes 60.
  timer.SetTime(-5.0f);
  EXPECT_EQ(Label(timer), "00:00");
  timer.SetTime(100.0f);
  EXPECT_FLOAT_EQ(timer.CurrentTime(), 60.0f);
  timer.SetTime(55.0f);
  timer.AddTime(10.0f);
  EXPECT_FLOAT_EQ(timer.CurrentTime(), 65.0f) << "counting down it may pass the duration";
  EXPECT_EQ(Label(timer), "01:05");
  // Counting up, the duration is the end, so 58 + 10 = 68 is cut to 60, where counting down let 55
  // + 10 stand at 65.
  timer.countDown = false;
  timer.SetTime(58.0f);
  timer.AddTime(10.0f);
  EXPECT_FLOAT_EQ(timer.CurrentTime(), 60.0f);
}

TEST_F(HudWidgetTest, AStoppedGameClockHoldsTheTimer) {
  AutomaticTimer& timer = Timer();
  level.Frames(2, 1.0f);
  level.world.time().timeScale = 0.0f;
  level.Frames(4, 1.0f);
  // Two seconds ran before the clock stopped. The timer is held, not paused, and still reports
  // itself as running.
  EXPECT_FLOAT_EQ(timer.CurrentTime(), 58.0f);
  EXPECT_TRUE(timer.IsRunning());
}

class WaveDisplayTest : public HudWidgetTest {
 protected:
  // Call Waves() first. The timer starts out inactive as a child of the display, which then
  // decides when it is shown.
  WaveDisplay& Display() {
    engine::GameObject& object = Widget("Waves");
    auto* display = object.AddComponent<WaveDisplay>();
    display->text = labels.back();
    timer = &Timer(false);
    timer->transform().SetParent(&object.transform(), false);
    display->timer = timer;
    Show(object);
    return *display;
  }
  bool TimerShown() const { return timer->gameObject().activeSelf(); }

  AutomaticTimer* timer = nullptr;
};

TEST_F(WaveDisplayTest, HandStartedWavesShowTheCountAndNoTimer) {
  Waves(true, 0.0f);
  Display();
  // The label counts started waves over all waves, so it begins at 0 and moves on in the same call
  // that starts a wave.
  EXPECT_EQ(labels.back()->text(), "0/3");
  EXPECT_FALSE(TimerShown());
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  EXPECT_EQ(labels.back()->text(), "1/3");
  EXPECT_FALSE(TimerShown());
}

TEST_F(WaveDisplayTest, AutomaticWavesCountDownToTheNextWaveAfterTheFirst) {
  Waves(false, 10.0f);
  Display();
  EXPECT_FALSE(TimerShown()) << "before the first wave";
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  ASSERT_TRUE(TimerShown());
  EXPECT_EQ(Label(*timer), "00:10");
  level.Frames(4, 1.0f);
  EXPECT_FLOAT_EQ(timer->CurrentTime(), 6.0f);
  // The timer and the wave manager count separately, and this checks that they agree: 10 - 4 = 6.
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 6.0f);
  level.Frames(6, 1.0f);
  EXPECT_EQ(labels.back()->text(), "2/3");
  // Started again at 10 s in the update that started the wave, less that frame's tick.
  EXPECT_FLOAT_EQ(timer->CurrentTime(), 9.0f);
}

TEST_F(WaveDisplayTest, TheCountDownStandsStillWhileTheWaveManagerHoldsItsWaves) {
  Waves(false, 10.0f);
  Display();
  ASSERT_TRUE(level.waveManager->TryStartNextWave());
  level.Frames(3, 1.0f);
  // Game time goes on here, only the manager is held, so the timer has to be paused along with it.
  // Both stay at 10 - 3 = 7 for four seconds and then lose two more.
  level.waveManager->Pause(true);
  level.Frames(4, 1.0f);
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 7.0f);
  EXPECT_FLOAT_EQ(timer->CurrentTime(), 7.0f);
  level.waveManager->Pause(false);
  level.Frames(2, 1.0f);
  EXPECT_FLOAT_EQ(level.waveManager->DurationUntilNextWave(), 5.0f);
  EXPECT_FLOAT_EQ(timer->CurrentTime(), 5.0f);
  EXPECT_TRUE(TimerShown());
}

class NextWaveButtonTest : public HudWidgetTest {
 protected:
  NextWaveButton& Button() {
    engine::GameObject& object = Widget("NextWave");
    button = object.AddComponent<NextWaveButton>();
    // The visuals are a child object, so hiding them leaves the button itself active and able to
    // hear when a wave ends.
    visuals = level.world.CreateGameObject("Visuals");
    visuals->transform().SetParent(&object.transform(), false);
    button->visuals = visuals;
    Show(object);
    return *button;
  }

  NextWaveButton* button = nullptr;
  engine::GameObject* visuals = nullptr;
};

TEST_F(NextWaveButtonTest, ItIsOfferedBetweenHandStartedWavesAndStartsTheNext) {
  Waves(true, 0.0f);
  Button();
  EXPECT_TRUE(visuals->activeSelf());
  button->StartNextWave();
  // The index counts from 0, so this is the first of three waves.
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 0);
  EXPECT_FALSE(visuals->activeSelf());
  level.Frames(2);  // an empty wave ends on the update after it starts
  EXPECT_FALSE(level.waveManager->IsWaveActive());
  EXPECT_TRUE(visuals->activeSelf());
  button->StartNextWave();
  // No frame passes between the two calls, so this one starts the last wave while the one before
  // is still active, taking the index from 0 to 2.
  button->StartNextWave();
  level.Frames(4);
  EXPECT_EQ(level.waveManager->CurrentWaveIndex(), 2);
  EXPECT_FALSE(visuals->activeSelf()) << "no wave is left to start";
}

TEST_F(NextWaveButtonTest, AutomaticWavesDoNotOfferItAgainAfterAWave) {
  // 30 seconds between waves is far longer than the two frames stepped below, so no second wave
  // begins during the test.
  Waves(false, 30.0f);
  Button();
  button->StartNextWave();
  level.Frames(2);
  EXPECT_FALSE(level.waveManager->IsWaveActive());
  EXPECT_FALSE(visuals->activeSelf());
  // With automatic waves the button does not listen for wave ends at all, so nothing brings it
  // back.
  EXPECT_TRUE(level.waveManager->onWaveEnded.Empty());
}

TEST_F(NextWaveButtonTest, EnablingAndDisablingLeavesOneSubscriptionWhileEnabled) {
  Waves(true, 0.0f);
  Button();
  for (int i = 0; i < 3; ++i) {
    // Exact counts work here because the button is the only listener on these two events. A
    // subscription left behind by disabling would make the count 2 on the next round.
    EXPECT_EQ(level.waveManager->onWaveStarted.Count(), 1);
    EXPECT_EQ(level.waveManager->onWaveEnded.Count(), 1);
    button->gameObject().SetActive(false);
    EXPECT_TRUE(level.waveManager->onWaveStarted.Empty());
    EXPECT_TRUE(level.waveManager->onWaveEnded.Empty());
    button->gameObject().SetActive(true);
  }
  EXPECT_TRUE(button->IsSubscribed());
}

}  // namespace
}  // namespace game
