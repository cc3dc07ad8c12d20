/*
 * Checks how a debuff manager counts a stun down, merges a repeated one and ends it when the
 * character leaves play. The fixture turns both of the manager's notifications into strings in one
 * list, so a test compares what was reported and in which order. Time moves only through
 * StepFrames, and the expected remainders follow from ticks that each take 0.1 off the duration.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/Characters/DebuffManager.h"
#include "game/Characters/DebuffVisualController.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

// Each call makes a separate object. The manager counts down the very object it was given, so a
// test that keeps the pointer can read the time left from its duration.
std::shared_ptr<Debuff> Stun(float seconds) {
  auto stun = std::make_shared<Debuff>();
  stun->type = DebuffType::Stun;
  stun->duration = seconds;
  return stun;
}

class DebuffManagerTest : public testing::Test {
 protected:
  DebuffManagerTest() {
    character = env.world.CreateGameObject("Grunt");
    debuffs = character->AddComponent<DebuffManager>();
    // A type other than Stun is written as "?", so a notification for the wrong debuff makes the
    // list comparison fail.
    debuffs->OnDebuffChanged().Add(this, [this](DebuffType type, bool active) {
      events.push_back(std::string(type == DebuffType::Stun ? "Stun " : "? ") + (active ? "on" : "off"));
    });
    debuffs->OnCanActStatusChanged().Add(this,
                                         [this](bool canAct) { events.push_back(canAct ? "can act" : "cannot act"); });
  }

  // Before the world: a character leaving play at teardown still reports its debuffs' end.
  std::vector<std::string> events;
  test::CharacterWorld env;
  engine::GameObject* character = nullptr;
  DebuffManager* debuffs = nullptr;
};

TEST_F(DebuffManagerTest, StunEndsAtTheTickThatTakesItBelowZero) {
  debuffs->ApplyDebuff(Stun(0.25f));
  EXPECT_FALSE(debuffs->CanAct());
  EXPECT_TRUE(debuffs->IsTickingDebuffs());
  EXPECT_EQ(events, (std::vector<std::string>{"Stun on", "cannot act"}));

  env.world.StepFrames(5, 0.05f);  // ticks at 0.1 and 0.2: 0.15, then 0.05 left
  EXPECT_FALSE(debuffs->CanAct());
  EXPECT_NEAR(debuffs->GetDebuff(DebuffType::Stun)->duration, 0.05f, 1e-5f);

  // This tick takes the remaining 0.05 to -0.05, so the stun has lasted 0.3 seconds rather than
  // the 0.25 asked for: durations are in effect rounded up to the tick.
  env.world.StepFrames(1, 0.05f);  // the third tick, at 0.3
  EXPECT_TRUE(debuffs->CanAct());
  EXPECT_FALSE(debuffs->HasDebuff(DebuffType::Stun));
  EXPECT_EQ(events, (std::vector<std::string>{"Stun on", "cannot act", "Stun off", "can act"}));
  // Two frames of 0.05 make up one more tick length, which gives the count-down time to notice
  // that nothing is left and stop.
  env.world.StepFrames(2, 0.05f);
  EXPECT_FALSE(debuffs->IsTickingDebuffs());
}

TEST_F(DebuffManagerTest, TicksCountWholeTenthsHoweverLongTheFrame) {
  debuffs->ApplyDebuff(Stun(0.25f));
  // The frame is longer than the whole stun, yet only 0.1 is taken off: 0.25 - 0.1 = 0.15. Time
  // beyond the tick is not made up for.
  env.world.StepFrames(1, 0.5f);  // one wait completed: one tick
  EXPECT_NEAR(debuffs->GetDebuff(DebuffType::Stun)->duration, 0.15f, 1e-5f);
}

// One repeated stun, applied while 0.4 of the first is left. The result is the larger of the two
// times: 1.0 against 0.4 gives 1.0, and 0.2 against 0.4 leaves 0.4.
struct ReapplyCase {
  const char* name;
  float reapplied;
  float remainingAfter;
};
void PrintTo(const ReapplyCase& c, std::ostream* os) { *os << c.name; }

class DebuffReapplyTest : public DebuffManagerTest, public testing::WithParamInterface<ReapplyCase> {};

TEST_P(DebuffReapplyTest, ReapplyingKeepsTheLongerTimeSilently) {
  const std::shared_ptr<Debuff> first = Stun(0.6f);
  debuffs->ApplyDebuff(first);
  env.world.StepFrames(2, 0.1f);  // 0.4 left
  // Drops the reports of the first application, so that anything found afterwards comes from the
  // second.
  events.clear();

  debuffs->ApplyDebuff(Stun(GetParam().reapplied));
  EXPECT_TRUE(events.empty());
  ASSERT_EQ(debuffs->ActiveDebuffs().size(), 1u);
  EXPECT_EQ(debuffs->ActiveDebuffs()[0], first) << "the first debuff stays the one counted down";
  EXPECT_NEAR(first->duration, GetParam().remainingAfter, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Stun, DebuffReapplyTest,
                         testing::Values(ReapplyCase{"Longer", 1.0f, 1.0f}, ReapplyCase{"Shorter", 0.2f, 0.4f}),
                         [](const testing::TestParamInfo<ReapplyCase>& info) { return std::string(info.param.name); });

TEST_F(DebuffManagerTest, LeavingPlayEndsTheStunSoAReusedCharacterCanAct) {
  debuffs->ApplyDebuff(Stun(5.0f));
  character->SetActive(false);  // as when released to its pool
  EXPECT_TRUE(debuffs->CanAct());
  EXPECT_EQ(events, (std::vector<std::string>{"Stun on", "cannot act", "Stun off", "can act"}));

  character->SetActive(true);
  events.clear();
  // Ticks take 0.15 to 0.05 and then to -0.05, so two frames are enough. Had the old 5 second stun
  // survived, the character would still be unable to act.
  debuffs->ApplyDebuff(Stun(0.15f));
  env.world.StepFrames(2, 0.1f);
  EXPECT_TRUE(debuffs->CanAct()) << "a fresh count-down runs for the new life";
  EXPECT_EQ(events, (std::vector<std::string>{"Stun on", "cannot act", "Stun off", "can act"}));
}

TEST_F(DebuffManagerTest, TheStunEffectShowsWhileStunned) {
  engine::GameObject* effect = env.world.CreateGameObject("StunStars");
  effect->transform().SetParent(&character->transform());
  // Starts hidden, so finding it active after the stun is applied shows that the visual controller
  // switched it on.
  effect->SetActive(false);
  auto* visual = character->AddComponent<DebuffVisualController>();
  visual->stunVFX = effect;
  debuffs->ApplyDebuff(Stun(0.1f));
  EXPECT_TRUE(effect->activeSelf());
  env.world.StepFrames(2, 0.1f);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(DebuffManagerTest, DestroyedWhileStunnedEndsTheCountDownQuietly) {
  debuffs->ApplyDebuff(Stun(1.0f));
  env.world.Destroy(character);
  // Steps 1.5 seconds, past the end of the 1 second stun, so a count-down still running for the
  // destroyed character would reach its end here. Getting through the frames is the whole check.
  env.world.StepFrames(15, 0.1f);
  SUCCEED();
}

}  // namespace
}  // namespace game
