/*
 * Tests the Animator by stepping a small world and reading back the current state, its time and
 * its parameters. The fixture builds one controller graph with four clips, and each test attaches
 * an animator to it, sets parameters and steps whole frames. Tests that need a different graph
 * change the fixture's controller before making the animator. A state entered in one step starts
 * at time 0, and its clip time grows from the next step on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/EngineModule.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Component.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// An eighth of a second is exact in binary, so sums of frames have no rounding error: four frames
// are exactly 0.5 s.
constexpr float kFrame = 0.125f;

std::unique_ptr<AnimationClip> MakeClip(const std::string& name, float length, bool loop = false) {
  auto clip = std::make_unique<AnimationClip>();
  clip->SetName(name);
  clip->length = length;
  clip->loop = loop;
  return clip;
}

// The threshold matters for the Greater and Less conditions; the trigger conditions leave it at 0.
AnimatorCondition When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f) {
  AnimatorCondition condition;
  condition.mode = mode;
  condition.parameter = std::move(parameter);
  condition.threshold = threshold;
  return condition;
}

AnimatorStateTransition To(std::string destination, std::vector<AnimatorCondition> conditions = {}) {
  AnimatorStateTransition transition;
  transition.destinationState = std::move(destination);
  transition.conditions = std::move(conditions);
  return transition;
}

// An exit time of 1 means one full play of the clip: the 0.5 s attack at normal speed leaves after
// four frames, with no condition needed.
AnimatorStateTransition AfterClip(std::string destination) {
  AnimatorStateTransition transition = To(std::move(destination));
  transition.hasExitTime = true;
  transition.exitTime = 1.0f;
  return transition;
}

AnimatorControllerParameter Param(std::string name, AnimatorControllerParameterType type) {
  AnimatorControllerParameter parameter;
  parameter.name = std::move(name);
  parameter.type = type;
  return parameter;
}

// A character graph: Idle <-> Walk on speed, Idle -> Attack on the trigger and back when the clip ends,
// Death from any state.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    using Type = AnimatorControllerParameterType;
    controller.parameters = {Param("SpeedMagnitude", Type::Float), Param("attack", Type::Trigger),
                             Param("death", Type::Trigger),        Param("isGathering", Type::Bool),
                             Param("attackSpeed", Type::Float),    Param("combo", Type::Int)};
    // Index 4 is attackSpeed. It scales the Attack state's time, so the default of 1 gives normal
    // speed.
    controller.parameters[4].defaultFloat = 1.0f;

    AnimatorState idle;
    idle.name = "Idle";
    idle.clip = idleClip.get();
    // Attack has to stay at index 0, as the test of transitions with a duration edits that entry.
    idle.transitions = {To("Attack", {When(AnimatorConditionMode::If, "attack")}),
                        To("Walk", {When(AnimatorConditionMode::Greater, "SpeedMagnitude", 0.1f)})};
    AnimatorState walk;
    walk.name = "Walk";
    walk.clip = walkClip.get();
    // Both directions use 0.1 with strict comparisons, so a speed of exactly 0.1 leaves either
    // state as it is.
    walk.transitions = {To("Idle", {When(AnimatorConditionMode::Less, "SpeedMagnitude", 0.1f)})};
    AnimatorState attack;
    attack.name = "Attack";
    attack.clip = attackClip.get();
    attack.speedParameter = "attackSpeed";
    attack.transitions = {AfterClip("Idle")};
    AnimatorState death;
    death.name = "Death";
    death.clip = deathClip.get();
    // The order counts: tests reach Attack as index 2 and Death as index 3. The states are copied
    // in, so later changes to the locals have no effect.
    controller.states = {idle, walk, attack, death};
    AnimatorStateTransition toDeath = To("Death", {When(AnimatorConditionMode::If, "death")});
    // Without this, a second death trigger would start Death again from time 0.
    toDeath.canTransitionToSelf = false;
    controller.anyStateTransitions = {toDeath};
    controller.defaultState = "Idle";
  }

  // The object's name, "Knight", is part of the warning texts that later tests compare.
  Animator* MakeAnimator(RuntimeAnimatorController* runtime) {
    Animator* animator = world.CreateGameObject("Knight")->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(runtime);
    return animator;
  }

  std::string Current(const Animator& animator) const { return animator.GetCurrentAnimatorStateInfo(0).name; }

  // Members are destroyed in reverse order, so the world goes first, then the controller, then the
  // clips its states point to.
  std::unique_ptr<AnimationClip> idleClip = MakeClip("Knight_Idle", 2.0f, true);
  std::unique_ptr<AnimationClip> walkClip = MakeClip("Knight_Walk", 1.0f, true);
  std::unique_ptr<AnimationClip> attackClip = MakeClip("Knight_Attack", 0.5f);
  std::unique_ptr<AnimationClip> deathClip = MakeClip("Knight_Death", 1.5f);
  AnimatorController controller;
  engine::EngineWorld world;
};

// Sets a trigger during Update, as gameplay code does.
class TriggerOnUpdate : public Component {
 public:
  std::string trigger;

 protected:
  // Clearing the name makes it fire once. The trigger is expected to take effect in the same step,
  // which needs the animator to be evaluated after Update.
  void Update() override {
    if (trigger.empty()) return;
    GetComponent<Animator>()->SetTrigger(trigger);
    trigger.clear();
  }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
  Animator* animator = MakeAnimator(&controller);
  EXPECT_EQ(Current(*animator), "Idle");
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).name.empty());
  EXPECT_FLOAT_EQ(animator->GetFloat("attackSpeed"), 1.0f);
  EXPECT_EQ(animator->parameterCount(), 6);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Idle"));
  // A state answers to its path with the layer name in front, but not to a mere prefix of that
  // path, as the next line checks.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Id"));
}

TEST_F(AnimatorTest, TriggerEntersTheStateAndReturnsAfterTheClipLength) {
  Animator* animator = MakeAnimator(&controller);
  auto* driver = animator->gameObject().AddComponent<TriggerOnUpdate>();
  // Plays one frame with no trigger set, so the attack starts from an Idle that is already
  // running.
  world.Step(kFrame);

  driver->trigger = "attack";
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Attack");
  EXPECT_FALSE(animator->GetTrigger("attack"));  // consumed
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);

  // 0.5 s of clip: three more frames stay in Attack, the fourth reaches its end.
  world.StepFrames(3, kFrame);
  EXPECT_EQ(Current(*animator), "Attack");
  // Three frames make 0.375 s, and 0.375 / 0.5 = 0.75.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Idle");
}

TEST_F(AnimatorTest, SpeedParameterAndTimeScaleDriveStateTime) {
  Animator* animator = MakeAnimator(&controller);
  animator->SetFloat("attackSpeed", 2.0f);
  animator->SetTrigger("attack");
  world.Step(kFrame);
  ASSERT_EQ(Current(*animator), "Attack");
  world.time().timeScale = 0.0f;
  // Ten frames at double speed would cover 2.5 s, far beyond the 0.5 s clip, so staying in Attack
  // shows that a time scale of 0 stops state time.
  world.StepFrames(10, kFrame);
  EXPECT_EQ(Current(*animator), "Attack");
  world.time().timeScale = 1.0f;
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Attack");
  world.Step(kFrame);  // 2 x 0.25 s at double speed covers the 0.5 s clip
  EXPECT_EQ(Current(*animator), "Idle");
}

TEST_F(AnimatorTest, NumericAndBoolConditions) {
  Animator* animator = MakeAnimator(&controller);
  animator->SetFloat("SpeedMagnitude", 0.1f);  // not greater than 0.1
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Idle");
  // Parameters can be set by hash as well as by name; both reach the same value.
  animator->SetFloat(Animator::StringToHash("SpeedMagnitude"), 0.5f);
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Walk");
  animator->SetFloat("SpeedMagnitude", 0.0f);
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Idle");

  // No transition in the graph reads these two, so this part checks only that the values can be
  // written and read back.
  animator->SetBool("isGathering", true);
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("isGathering")));
  animator->SetInteger("combo", 3);
  EXPECT_EQ(animator->GetInteger("combo"), 3);
}

TEST_F(AnimatorTest, TransitionWithDurationReportsTheNextState) {
  // The duration is in seconds: as a share of the 2 s Idle clip, 0.25 would mean 0.5 s and the
  // blend would outlast this test.
  controller.states[0].transitions[0].duration = 0.25f;
  Animator* animator = MakeAnimator(&controller);
  animator->SetTrigger("attack");
  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInTransition(0));
  // During a blend the source stays the current state and the target is reported as the next one.
  EXPECT_EQ(Current(*animator), "Idle");
  EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Attack");

  world.Step(kFrame);
  EXPECT_TRUE(animator->IsInTransition(0));
  // The blend began in the step before at time 0, so one frame has played: 0.125 / 0.5 = 0.25. A
  // second frame completes the 0.25 s blend.
  EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.25f);
  world.Step(kFrame);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_EQ(Current(*animator), "Attack");
  // The time played during the blend counts.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, AnyStateTransitionWinsAndDoesNotRestartItself) {
  Animator* animator = MakeAnimator(&controller);
  animator->SetTrigger("attack");
  // With both triggers set, Idle could go to Attack, but the any-state transition is tried first.
  animator->SetTrigger("death");
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Death");
  EXPECT_TRUE(animator->GetTrigger("attack"));  // not read, so still set

  world.Step(kFrame);
  const float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  animator->SetTrigger("death");
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Death");
  // Death has played 0.125 s of 1.5 s at the first reading and 0.25 s at the second; a restart
  // would have brought the value back to 0.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

TEST_F(AnimatorTest, OverrideClipReplacesTheBaseClipAndItsLength) {
  std::unique_ptr<AnimationClip> archerAttack = MakeClip("Archer_Attack", 0.8f);
  AnimatorOverrideController archer;
  archer.runtimeAnimatorController = &controller;
  // Only the attack clip is replaced; states, transitions and parameters still come from the base
  // controller.
  AnimationClipPair pair;
  pair.originalClip = attackClip.get();
  pair.overrideClip = archerAttack.get();
  archer.overrides = {pair};

  Animator* animator = MakeAnimator(&archer);
  EXPECT_EQ(animator->parameterCount(), 6);
  animator->SetTrigger("attack");
  world.Step(kFrame);
  ASSERT_EQ(Current(*animator), "Attack");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.8f);

  // 0.5 s (the base clip's length) is not enough, nor is 0.75 s; 0.875 s is past 0.8 s.
  world.StepFrames(4, kFrame);
  EXPECT_EQ(Current(*animator), "Attack");
  world.StepFrames(2, kFrame);
  EXPECT_EQ(Current(*animator), "Attack");
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Idle");

  EXPECT_EQ(archer.GetOverride(attackClip.get()), archerAttack.get());
  // A clip without an override gives null here, not the clip itself.
  EXPECT_EQ(archer.GetOverride(idleClip.get()), nullptr);
  const std::vector<AnimationClipPair> pairs = archer.GetOverrides();
  // All four base clips are listed, though just one is overridden; the others have an empty
  // override.
  ASSERT_EQ(pairs.size(), 4u);
  EXPECT_EQ(pairs[2].originalClip.Get(), attackClip.get());
  EXPECT_EQ(pairs[2].overrideClip.Get(), archerAttack.get());
  EXPECT_FALSE(pairs[0].overrideClip);
  const std::vector<const AnimationClip*> played = archer.animationClips();
  ASSERT_EQ(played.size(), 4u);
  // The list of played clips holds the replacement in the place of the clip it replaces.
  EXPECT_EQ(played[2], archerAttack.get());
}

TEST_F(AnimatorTest, ControllerClipsInStateOrderWithoutRepeats) {
  // Death now shares the attack clip, so four states hold three different clips, each listed where
  // it first appears.
  controller.states[3].clip = attackClip.get();
  const std::vector<const AnimationClip*> clips = controller.animationClips();
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_EQ(clips[0], idleClip.get());
  EXPECT_EQ(clips[2], attackClip.get());
}

TEST_F(AnimatorTest, UnknownParameterWarnsOncePerParameter) {
  Animator* animator = MakeAnimator(&controller);
  LogCapture capture;
  animator->SetFloat("Nope", 1.0f);
  animator->SetFloat("Nope", 2.0f);
  animator->SetBool("attack", true);  // a trigger, not a bool
  // Three calls give two warnings: the second call for 'Nope' is silent, and 'attack' adds one
  // because its type does not match.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Animator on 'Knight': no float parameter 'Nope'"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Animator on 'Knight': no bool parameter 'attack'"));
  // The call with the wrong type must leave the trigger unset.
  EXPECT_FALSE(animator->GetTrigger("attack"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0.0f);
}

TEST_F(AnimatorTest, WithoutAControllerEverythingIsQuietAndEmpty) {
  Animator* animator = MakeAnimator(nullptr);
  LogCapture capture;
  // With no controller there are no parameters to look up, and unlike an unknown name on a real
  // controller this gives no warning.
  animator->SetTrigger("attack");
  world.Step(kFrame);
  EXPECT_TRUE(capture.entries().empty());
  EXPECT_TRUE(Current(*animator).empty());
  EXPECT_EQ(animator->layerCount(), 0);
  EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, DisablingStartsOverAndADisabledAnimatorHoldsStill) {
  Animator* animator = MakeAnimator(&controller);
  animator->SetFloat("SpeedMagnitude", 1.0f);
  world.Step(kFrame);
  ASSERT_EQ(Current(*animator), "Walk");
  animator->gameObject().SetActive(false);
  // The reset shows at once, without a step: the state is back to the default and the speed is
  // back to 0.
  EXPECT_EQ(Current(*animator), "Idle");
  EXPECT_FLOAT_EQ(animator->GetFloat("SpeedMagnitude"), 0.0f);
  // Set while the object is inactive, the trigger is kept but not acted on. Activating does not
  // clear it, so the first step afterwards enters Attack.
  animator->SetTrigger("attack");
  world.StepFrames(3, kFrame);
  EXPECT_EQ(Current(*animator), "Idle");
  animator->gameObject().SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(Current(*animator), "Attack");
}

TEST_F(AnimatorTest, PlayJumpsAndSwappingTheControllerStartsOver) {
  Animator* animator = MakeAnimator(&controller);
  // Play takes effect at once, with no step and no transition; the last argument is the normalized
  // start time, here half of the clip.
  animator->Play("Death", 0, 0.5f);
  EXPECT_EQ(Current(*animator), "Death");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  {
    LogCapture capture;
    animator->Play("Flying");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Animator on 'Knight': no state 'Flying'"));
  }
  // Asking for an unknown state warns and leaves the current one playing.
  EXPECT_EQ(Current(*animator), "Death");

  AnimatorController other;
  AnimatorState only;
  only.name = "Only";
  // No default state is named and the state has no clip, yet the animator enters it as the only
  // one there is.
  other.states = {only};
  animator->SetRuntimeAnimatorController(&other);
  EXPECT_EQ(Current(*animator), "Only");
  // The parameters of the earlier controller are gone, as the new one declares none.
  EXPECT_EQ(animator->parameterCount(), 0);
}

}  // namespace
}  // namespace engine
