/*
 * Checks how CharacterAnimationController measures clip lengths, passes speeds and triggers on to
 * an Animator and reports the attack state. The tests share a CharacterWorld whose database
 * supplies the controllers "anim/grunt" and "anim/archer", and time moves on only when a test
 * steps frames. A controller comes either from Make, which has already run one frame on it, or is
 * put together by hand to leave the animator out or to swap it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "game/Characters/CharacterAnimationController.h"
#include "game/Characters/VisualControllerBase.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

// A look that publishes a given animator.
class FixedLook : public VisualControllerBase {
 public:
  void SetLevel(int, bool) override {}
  void Initialize() override {}
  template <class V>
  void Reflect(V&) {}
};

class AnimationTest : public testing::Test {
 protected:
  // The animator gets its clips, and the animation controller its animator, before the frame is
  // stepped, so the durations are already measured when the reference is returned.
  CharacterAnimationController& Make(const char* controllerPath) {
    engine::GameObject* object = env.world.CreateGameObject("Grunt");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(&env.database.Load<engine::RuntimeAnimatorController>(controllerPath));
    auto* animation = object->AddComponent<CharacterAnimationController>();
    animation->animator = animator;
    env.world.StepFrames(1, 0.02f);
    return *animation;
  }

  test::CharacterWorld env;
};

TEST_F(AnimationTest, ClipLengthsAreMeasuredByName) {
  CharacterAnimationController& grunt = Make("anim/grunt");
  EXPECT_FLOAT_EQ(grunt.GetAttackDuration(), 0.6f);
  EXPECT_FLOAT_EQ(grunt.GetDeathDuration(), 1.5f);
  EXPECT_FLOAT_EQ(grunt.GetGatherDuration(), 1.0f) << "no gather clip: the default stays";
}

TEST_F(AnimationTest, AnOverrideControllerIsMeasuredByItsReplacementsOnly) {
  CharacterAnimationController& archer = Make("anim/archer");
  EXPECT_FLOAT_EQ(archer.GetAttackDuration(), 0.8f);
  EXPECT_FLOAT_EQ(archer.GetDeathDuration(), 1.0f) << "the base death clip is not read";
}

TEST_F(AnimationTest, WithoutItsOwnAnimatorTheDefaultsStay) {
  engine::GameObject* object = env.world.CreateGameObject("Ghost");
  auto* animation = object->AddComponent<CharacterAnimationController>();
  env.world.StepFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(animation->GetAttackDuration(), 1.0f);
  animation->TriggerAttack();  // no animator: nothing to write, nothing breaks
  EXPECT_FALSE(animation->IsAttacking());
}

TEST_F(AnimationTest, ParametersAndTheAttackStateFollowTheAnimator) {
  CharacterAnimationController& grunt = Make("anim/grunt");
  engine::Animator& animator = *grunt.animator;
  grunt.SetMovementSpeed(2.5f);
  grunt.SetAttackSpeed(1.5f);
  EXPECT_FLOAT_EQ(animator.GetFloat("SpeedMagnitude"), 2.5f);
  EXPECT_FLOAT_EQ(animator.GetFloat("attackSpeed"), 1.5f);
  EXPECT_FALSE(grunt.IsAttacking());
  grunt.TriggerAttack();
  env.world.StepFrames(1, 0.02f);
  EXPECT_TRUE(grunt.IsAttacking());
  // At speed 1.5 the 0.6 s clip takes 0.6 / 1.5 = 0.4 s, which is 20 frames of 0.02 s; 30 frames
  // leave some to spare.
  env.world.StepFrames(30, 0.02f);
  EXPECT_FALSE(grunt.IsAttacking()) << "back to idle after the 0.6 s clip at speed 1.5";
}

TEST_F(AnimationTest, ASwappedLookIsMeasuredAgainOnTheNextWrite) {
  CharacterAnimationController& grunt = Make("anim/grunt");
  engine::GameObject* look = env.world.CreateGameObject("Look");
  look->transform().SetParent(&grunt.transform());
  auto* lookAnimator = look->AddComponent<engine::Animator>();
  lookAnimator->SetRuntimeAnimatorController(&env.database.Load<engine::RuntimeAnimatorController>("anim/archer"));
  auto* visual = look->AddComponent<FixedLook>();
  engine::GameObject* other = env.world.CreateGameObject("Other");
  auto* animation = other->AddComponent<CharacterAnimationController>();
  animation->animator = grunt.animator;
  // The look moves from the grunt to the other character before it publishes its animator. That
  // character starts with the grunt's animator, so an attack duration of 0.8 instead of 0.6 shows
  // that it took up the look's animator and measured the clips again.
  visual->transform().SetParent(&other->transform());
  visual->SetCurrentAnimator(lookAnimator);
  env.world.StepFrames(1, 0.02f);
  animation->SetMovementSpeed(1.0f);
  EXPECT_EQ(animation->GetAnimator(), lookAnimator);
  EXPECT_FLOAT_EQ(animation->GetAttackDuration(), 0.8f);
  EXPECT_FLOAT_EQ(lookAnimator->GetFloat("SpeedMagnitude"), 1.0f);
}

}  // namespace
}  // namespace game
