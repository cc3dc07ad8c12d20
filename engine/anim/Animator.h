#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"

namespace engine {

// A state of the first layer as the animator is playing it.
struct AnimatorStateInfo {
  std::string name;             // empty: no state
  int shortNameHash = 0;        // Animator::StringToHash(name)
  float normalizedTime = 0.0f;  // time in the state / clip length (1 = one full play; grows past 1)
  float length = 0.0f;          // seconds of one play: the clip's length after overrides (1 without a clip)
  float speed = 1.0f;           // state speed x speed parameter x animator speed
  bool loop = false;

  // Matches "Attack" and "Base Layer.Attack".
  bool IsName(std::string_view stateName) const;
};

// Plays a RuntimeAnimatorController's first layer: keeps its parameters, runs its transitions and reports the
// current and next state. Advances once per frame with scaled time (frame step 5, after Update), through
// the world's AnimatorSystem while enabled; a transition taken in a frame shows in that frame's LateUpdate.
// Disabling the animator resets its state and parameters, so a reused object starts over.
//
// Writing a parameter the controller does not have (or one of another type) does nothing and warns once per
// parameter; without a controller, writes are ignored quietly.
class Animator final : public Component {
 public:
  // FNV-1a of the name's bytes: the same id in every run.
  static constexpr int StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }

  RuntimeAnimatorController* runtimeAnimatorController() const { return controller_.Get(); }
  // Starts over with the new controller's default state and parameter values.
  void SetRuntimeAnimatorController(AssetRef<RuntimeAnimatorController> controller);
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Parameters.
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value, name); }
  void SetFloat(int id, float value) { SetFloat(id, value, {}); }
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value, name); }
  void SetInteger(int id, int value) { SetInteger(id, value, {}); }
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int id) const;
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value, name); }
  void SetBool(int id, bool value) { SetBool(id, value, {}); }
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const;
  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
  void SetTrigger(int id) { SetTrigger(id, {}); }
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
  void ResetTrigger(int id) { ResetTrigger(id, {}); }
  bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
  bool GetTrigger(int id) const;
  bool HasParameter(std::string_view name) const { return HasParameter(StringToHash(name)); }
  bool HasParameter(int id) const;
  int parameterCount() const;

  // States. Only layer 0 exists; other layers report no state.
  int layerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  // The state being blended to, or an empty info when not in a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
  bool IsInTransition(int layerIndex) const;
  // Jumps to the state at the given fraction of its clip, ending any transition. Unknown names warn.
  void Play(std::string_view stateName, int layerIndex = 0, float normalizedTime = 0.0f);
  // Back to the default state, parameters at their defaults.
  void Rebind();

  // One frame of animation; the AnimatorSystem calls it. Transitions are checked after the time moves; none
  // is taken while one is blending.
  void Advance(float deltaTime);

  template <class V>
  void Reflect(V& v) {
    v("controller", controller_);
    v("speed", speed_);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Parameter {
    std::string name;
    int id = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float floatValue = 0.0f;
    int intValue = 0;
    bool boolValue = false;  // bools and triggers
  };
  // What is being played; rebuilt whenever the controller changes (also when content set the field).
  struct Playback {
    Ref<RuntimeAnimatorController> boundTo;
    bool bound = false;
    std::vector<Parameter> parameters;
    int current = -1;
    int next = -1;
    float currentTime = 0.0f;
    float nextTime = 0.0f;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
    std::vector<int> warned;  // parameter ids already warned about
  };

  const AnimatorController* machine() const;
  Playback& playback() const;
  void Bind(Playback& p) const;
  // name: for the warning only (empty when the caller passed an id).
  void SetFloat(int id, float value, std::string_view name);
  void SetInteger(int id, int value, std::string_view name);
  void SetBool(int id, bool value, std::string_view name);
  void SetTrigger(int id, std::string_view name);
  void ResetTrigger(int id, std::string_view name);
  Parameter* FindForWrite(int id, AnimatorControllerParameterType type, std::string_view name);
  const Parameter* FindConst(int id, AnimatorControllerParameterType type) const;
  AnimatorStateInfo InfoFor(int state, float time) const;
  float StateSpeed(int state) const;
  float ClipLength(int state) const;
  bool Passes(const AnimatorStateTransition& transition, int sourceState) const;
  bool TryTransitions(const std::vector<AnimatorStateTransition>& transitions, bool fromAnyState);
  void Take(const AnimatorStateTransition& transition, int destination);

  AssetRef<RuntimeAnimatorController> controller_;
  float speed_ = 1.0f;
  // Lazily bound so that a controller set by the content loader is picked up on first use.
  mutable Playback playback_;
};

}  // namespace engine
