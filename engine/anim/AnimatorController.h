#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/reflect/AssetRef.h"
#include "engine/reflect/EnumName.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

inline std::span<const EnumName<AnimatorControllerParameterType>> EnumNames(AnimatorControllerParameterType) {
  static constexpr EnumName<AnimatorControllerParameterType> names[] = {
      {AnimatorControllerParameterType::Float, "Float"},
      {AnimatorControllerParameterType::Int, "Int"},
      {AnimatorControllerParameterType::Bool, "Bool"},
      {AnimatorControllerParameterType::Trigger, "Trigger"}};
  return names;
}

// A parameter the controller's transitions read, with the value it starts with.
struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("type", type);
    v("defaultFloat", defaultFloat);
    v("defaultInt", defaultInt);
    v("defaultBool", defaultBool);
  }
};

// If: a bool or trigger is set. IfNot: a bool is clear. Greater/Less: a float or int against the threshold.
// Equals/NotEqual: an int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

inline std::span<const EnumName<AnimatorConditionMode>> EnumNames(AnimatorConditionMode) {
  static constexpr EnumName<AnimatorConditionMode> names[] = {
      {AnimatorConditionMode::If, "If"},           {AnimatorConditionMode::IfNot, "IfNot"},
      {AnimatorConditionMode::Greater, "Greater"}, {AnimatorConditionMode::Less, "Less"},
      {AnimatorConditionMode::Equals, "Equals"},   {AnimatorConditionMode::NotEqual, "NotEqual"}};
  return names;
}

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("mode", mode);
    v("parameter", parameter);
    v("threshold", threshold);
  }
};

// A way from one state to another: taken when every condition holds and, with hasExitTime, once the source
// state has reached exitTime (a fraction of its clip). The blend takes `duration` seconds. Triggers read by
// the conditions are consumed when it is taken.
struct AnimatorStateTransition {
  std::string destinationState;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  // Any-state transitions only: may restart the state the animator is already in.
  bool canTransitionToSelf = true;

  template <class V>
  void Reflect(V& v) {
    v("destinationState", destinationState);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("duration", duration);
    v("canTransitionToSelf", canTransitionToSelf);
  }
};

// A state of the first layer. Its time runs at speed x the speedParameter's value (when named) x the
// animator's speed. A state without a clip lasts one second.
struct AnimatorState {
  std::string name;
  AssetRef<AnimationClip> clip;
  float speed = 1.0f;
  std::string speedParameter;
  std::vector<AnimatorStateTransition> transitions;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("clip", clip);
    v("speed", speed);
    v("speedParameter", speedParameter);
    v("transitions", transitions);
  }
};

// A state machine of one layer: parameters, states with their clips and transitions, transitions from any
// state (checked before the current state's own), and the state it starts in (the first when unnamed).
class AnimatorController final : public RuntimeAnimatorController {
 public:
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;
  std::string defaultState;

  const AnimatorController* stateMachine() const override { return this; }
  const AnimationClip* ResolveClip(const AnimationClip* clip) const override { return clip; }

  // Index into states, or -1.
  int FindState(std::string_view name) const;
  // Index of the default state, or -1 without states.
  int defaultStateIndex() const;

  template <class V>
  void Reflect(V& v) {
    RuntimeAnimatorController::Reflect(v);
    v("parameters", parameters);
    v("states", states);
    v("anyStateTransitions", anyStateTransitions);
    v("defaultState", defaultState);
  }
};

}  // namespace engine
