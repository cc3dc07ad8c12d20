/*
 * Runs a state machine with one layer: callers set parameters, transitions test them, and the
 * times of the current and next state move on. The controller asset is only read; what changes
 * lives in a Playback, which Bind fills from the asset on first use or once the controller
 * differs. Advance moves time first and then takes at most one transition per call, while the
 * queries read the same Playback. Being enabled puts the component into the AnimatorSystem, and
 * being disabled takes it out and resets its playback.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

constexpr std::string_view kBaseLayerPrefix = "Base Layer.";
// Length of a state without a clip (or with a clip of no length), so its normalised time still moves.
constexpr float kEmptyStateLength = 1.0f;

const char* TypeName(AnimatorControllerParameterType type) {
  switch (type) {
    case AnimatorControllerParameterType::Float:
      return "float";
    case AnimatorControllerParameterType::Int:
      return "int";
    case AnimatorControllerParameterType::Bool:
      return "bool";
    case AnimatorControllerParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  // An info that describes no state has an empty name and must match nothing, not even an empty
  // query.
  if (name.empty()) return false;
  if (stateName == name) return true;
  // Accepts the qualified form too: for the state "Run", "Base Layer.Run" has 11 + 3 = 14
  // characters, the prefix and the right rest. Comparing views avoids building a string.
  return stateName.size() == kBaseLayerPrefix.size() + name.size() && stateName.starts_with(kBaseLayerPrefix) &&
         stateName.substr(kBaseLayerPrefix.size()) == name;
}

void Animator::SetRuntimeAnimatorController(AssetRef<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  // Binds even if the same controller is set again, so this call restarts playback from the
  // default state and parameter values.
  Bind(playback_);
}

const AnimatorController* Animator::machine() const {
  const RuntimeAnimatorController* controller = controller_.Get();
  return controller != nullptr ? controller->stateMachine() : nullptr;
}

// Const queries may come before the first frame, so binding happens here on demand. Passes, Take
// and TryTransitions read playback_ directly and rely on Advance having come through here.
Animator::Playback& Animator::playback() const {
  if (!playback_.bound || playback_.boundTo.Get() != controller_.Get()) Bind(playback_);
  return playback_;
}

void Animator::Bind(Playback& p) const {
  // The list of ids already warned about outlives the reset; otherwise each disable or controller
  // change would let the same warnings be logged again.
  std::vector<int> warned = std::move(p.warned);
  p = Playback{};
  p.warned = std::move(warned);
  p.boundTo = Ref<RuntimeAnimatorController>(controller_.Get());
  // Needed beside boundTo, because a null boundTo alone could not tell a playback never bound from
  // one bound to no controller.
  p.bound = true;
  const AnimatorController* m = machine();
  if (m == nullptr) return;
  for (const AnimatorControllerParameter& def : m->parameters) {
    Parameter parameter;
    parameter.name = def.name;
    parameter.id = StringToHash(def.name);
    parameter.type = def.type;
    parameter.floatValue = def.defaultFloat;
    parameter.intValue = def.defaultInt;
    // A default is taken for Bool only, so a trigger starts unset whatever the asset says.
    parameter.boolValue = def.type == AnimatorControllerParameterType::Bool && def.defaultBool;
    p.parameters.push_back(std::move(parameter));
  }
  p.current = m->defaultStateIndex();
}

void Animator::Rebind() { Bind(playback_); }

// ---- parameters

Animator::Parameter* Animator::FindForWrite(int id, AnimatorControllerParameterType type, std::string_view name) {
  Playback& p = playback();
  // Without a state machine, writes are dropped without a warning.
  if (machine() == nullptr) return nullptr;
  for (Parameter& parameter : p.parameters) {
    if (parameter.id != id) continue;
    if (parameter.type == type) return &parameter;
    // A parameter of another type counts as missing: SetFloat on an Int parameter changes nothing
    // and warns that there is no float parameter.
    break;
  }
  // Warns once per id, whatever the type, so a setter called every frame does not flood the log.
  if (std::find(p.warned.begin(), p.warned.end(), id) == p.warned.end()) {
    p.warned.push_back(id);
    // Appended, not concatenated: GCC 12 at -O3 reports a false -Wrestrict on literal + temporary string.
    std::string label = name.empty() ? std::string("with id ") : std::string("'");
    if (name.empty()) {
      label += std::to_string(id);
    } else {
      label.append(name).append("'");
    }
    Log::Warning("Animator on '{}': no {} parameter {}", gameObject().name(), TypeName(type), label);
  }
  return nullptr;
}

// Reads stay silent where writes warn: a missing parameter or a wrong type gives null, which the
// getters turn into 0 or false.
const Animator::Parameter* Animator::FindConst(int id, AnimatorControllerParameterType type) const {
  for (const Parameter& parameter : playback().parameters) {
    if (parameter.id == id && parameter.type == type) return &parameter;
  }
  return nullptr;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
  if (Parameter* p = FindForWrite(id, AnimatorControllerParameterType::Float, name)) p->floatValue = value;
}
void Animator::SetInteger(int id, int value, std::string_view name) {
  if (Parameter* p = FindForWrite(id, AnimatorControllerParameterType::Int, name)) p->intValue = value;
}
void Animator::SetBool(int id, bool value, std::string_view name) {
  if (Parameter* p = FindForWrite(id, AnimatorControllerParameterType::Bool, name)) p->boolValue = value;
}
void Animator::SetTrigger(int id, std::string_view name) {
  // A trigger is kept in boolValue and stays set until a transition that names it is taken,
  // ResetTrigger is called or the playback is bound again.
  if (Parameter* p = FindForWrite(id, AnimatorControllerParameterType::Trigger, name)) p->boolValue = true;
}
void Animator::ResetTrigger(int id, std::string_view name) {
  if (Parameter* p = FindForWrite(id, AnimatorControllerParameterType::Trigger, name)) p->boolValue = false;
}

float Animator::GetFloat(int id) const {
  const Parameter* p = FindConst(id, AnimatorControllerParameterType::Float);
  return p != nullptr ? p->floatValue : 0.0f;
}
int Animator::GetInteger(int id) const {
  const Parameter* p = FindConst(id, AnimatorControllerParameterType::Int);
  return p != nullptr ? p->intValue : 0;
}
bool Animator::GetBool(int id) const {
  const Parameter* p = FindConst(id, AnimatorControllerParameterType::Bool);
  return p != nullptr && p->boolValue;
}
bool Animator::GetTrigger(int id) const {
  const Parameter* p = FindConst(id, AnimatorControllerParameterType::Trigger);
  return p != nullptr && p->boolValue;
}

bool Animator::HasParameter(int id) const {
  const auto& parameters = playback().parameters;
  return std::any_of(parameters.begin(), parameters.end(), [id](const Parameter& p) { return p.id == id; });
}

int Animator::parameterCount() const { return static_cast<int>(playback().parameters.size()); }

// ---- states

int Animator::layerCount() const { return machine() != nullptr ? 1 : 0; }

float Animator::ClipLength(int state) const {
  const AnimatorController* m = machine();
  // The clip is resolved through the controller, which may answer with another one than the state
  // names. The state index must be valid, and the result is above zero, so callers can divide by
  // it.
  const AnimationClip* clip = controller_->ResolveClip(m->states[static_cast<std::size_t>(state)].clip.Get());
  return clip != nullptr && clip->length > 0.0f ? clip->length : kEmptyStateLength;
}

float Animator::StateSpeed(int state) const {
  const AnimatorState& s = machine()->states[static_cast<std::size_t>(state)];
  float multiplier = 1.0f;
  if (!s.speedParameter.empty()) {
    const Parameter* p = FindConst(StringToHash(s.speedParameter), AnimatorControllerParameterType::Float);
    if (p != nullptr) multiplier = p->floatValue;
  }
  // The factors multiply: a state speed of 2, a parameter of 0.5 and an animator speed of 1.5 give
  // 1.5. A missing speed parameter counts as 1, but one with the value 0 stops the state.
  return s.speed * multiplier * speed_;
}

AnimatorStateInfo Animator::InfoFor(int state, float time) const {
  AnimatorStateInfo info;
  // An index of -1 means no state, as for the next state outside a transition, and gives the
  // default info.
  if (state < 0) return info;
  const AnimatorState& s = machine()->states[static_cast<std::size_t>(state)];
  const AnimationClip* clip = controller_->ResolveClip(s.clip.Get());
  info.name = s.name;
  info.shortNameHash = StringToHash(s.name);
  info.length = ClipLength(state);
  info.loop = clip != nullptr && clip->loop;
  // Time is counted in clip lengths and not wrapped, even for a loop: 3 seconds into a clip of 2
  // seconds is 1.5.
  info.normalizedTime = time / ClipLength(state);
  info.speed = StateSpeed(state);
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  const Playback& p = playback();
  if (layerIndex != 0 || machine() == nullptr) return {};
  return InfoFor(p.current, p.currentTime);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
  const Playback& p = playback();
  if (layerIndex != 0 || machine() == nullptr) return {};
  return InfoFor(p.next, p.nextTime);
}

bool Animator::IsInTransition(int layerIndex) const {
  return layerIndex == 0 && machine() != nullptr && playback().next >= 0;
}

void Animator::Play(std::string_view stateName, int layerIndex, float normalizedTime) {
  Playback& p = playback();
  const AnimatorController* m = machine();
  if (m == nullptr || layerIndex != 0) return;
  std::string_view bare = stateName;
  if (bare.starts_with(kBaseLayerPrefix)) bare.remove_prefix(kBaseLayerPrefix.size());
  const int state = m->FindState(bare);
  if (state < 0) {
    // An unknown state leaves playback as it was, and this warning is repeated on each call.
    Log::Warning("Animator on '{}': no state '{}'", gameObject().name(), stateName);
    return;
  }
  p.current = state;
  // The start is given in clip lengths: 0.25 of a 2 second clip starts at 0.5 seconds. Clearing
  // next below drops a running transition, which would otherwise replace this state when it ends.
  p.currentTime = normalizedTime * ClipLength(state);
  p.next = -1;
}

// ---- stepping

bool Animator::Passes(const AnimatorStateTransition& transition, int sourceState) const {
  if (transition.hasExitTime && sourceState >= 0) {
    // Exit time is in clip lengths of the current state: 0.75 with a 2 second clip holds the
    // transition back until 1.5 seconds.
    if (playback_.currentTime / ClipLength(sourceState) < transition.exitTime) return false;
  }
  // All conditions must hold, and a parameter that is not found fails the transition. With no
  // conditions, the exit time alone decides.
  for (const AnimatorCondition& condition : transition.conditions) {
    const int id = StringToHash(condition.parameter);
    const Parameter* p = nullptr;
    for (const Parameter& candidate : playback_.parameters) {
      if (candidate.id == id) p = &candidate;
    }
    if (p == nullptr) return false;
    const bool numeric =
        p->type == AnimatorControllerParameterType::Float || p->type == AnimatorControllerParameterType::Int;
    const float number =
        p->type == AnimatorControllerParameterType::Float ? p->floatValue : static_cast<float>(p->intValue);
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        // If and IfNot work for Bool and Trigger; a numeric parameter fails both.
        holds = !numeric && p->boolValue;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !numeric && !p->boolValue;
        break;
      case AnimatorConditionMode::Greater:
        holds = numeric && number > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = numeric && number < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Equality is tested for Int only, so a Float parameter satisfies neither Equals nor
        // NotEqual.
        holds = p->type == AnimatorControllerParameterType::Int && number == condition.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = p->type == AnimatorControllerParameterType::Int && number != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Take(const AnimatorStateTransition& transition, int destination) {
  Playback& p = playback_;
  // Triggers are used up here, not in Passes, so a transition that fails its test leaves them set.
  // Only those named in this transition's conditions are cleared.
  for (const AnimatorCondition& condition : transition.conditions) {
    const int id = StringToHash(condition.parameter);
    for (Parameter& parameter : p.parameters) {
      if (parameter.id == id && parameter.type == AnimatorControllerParameterType::Trigger) parameter.boolValue = false;
    }
  }
  // Without a duration the state switches at once, and IsInTransition does not report it.
  if (transition.duration <= 0.0f) {
    p.current = destination;
    p.currentTime = 0.0f;
    p.next = -1;
    return;
  }
  p.next = destination;
  p.nextTime = 0.0f;
  p.transitionElapsed = 0.0f;
  p.transitionDuration = transition.duration;
}

bool Animator::TryTransitions(const std::vector<AnimatorStateTransition>& transitions, bool fromAnyState) {
  const AnimatorController* m = machine();
  // The order of the list is the priority: the first transition that passes is taken, and those
  // without a known destination are skipped.
  for (const AnimatorStateTransition& transition : transitions) {
    const int destination = m->FindState(transition.destinationState);
    if (destination < 0) continue;
    // Without this check, an any-state transition whose condition stays true would restart its own
    // destination again and again.
    if (fromAnyState && destination == playback_.current && !transition.canTransitionToSelf) continue;
    if (!Passes(transition, playback_.current)) continue;
    Take(transition, destination);
    return true;
  }
  return false;
}

void Animator::Advance(float deltaTime) {
  Playback& p = playback();
  const AnimatorController* m = machine();
  // Written as a negated comparison so that NaN is refused along with negative steps. A step of
  // zero goes on and can still take a transition.
  if (m == nullptr || p.current < 0 || !(deltaTime >= 0.0f)) return;

  p.currentTime += deltaTime * StateSpeed(p.current);
  if (p.next >= 0) {
    p.nextTime += deltaTime * StateSpeed(p.next);
    // The blend follows the animator's speed but not the states' own: a duration of 0.5 seconds at
    // speed 2 takes 0.25 seconds.
    p.transitionElapsed += deltaTime * speed_;
    if (p.transitionElapsed >= p.transitionDuration) {
      p.current = p.next;
      // The new state keeps the time it gained during the blend instead of starting over.
      p.currentTime = p.nextTime;
      p.next = -1;
    }
    // No transition is tested while a blend runs, nor in the step that ends it; triggers set
    // meanwhile wait.
    return;
  }
  // Any-state transitions come before the current state's own, and taking one ends the step.
  if (TryTransitions(m->anyStateTransitions, true)) return;
  TryTransitions(m->states[static_cast<std::size_t>(p.current)].transitions, false);
}

void Animator::OnEnable() { world().Subsystem<AnimatorSystem>().Add(*this); }

void Animator::OnDisable() {
  // The lookup that may give null is used here, unlike in OnEnable, so disabling also works in a
  // world without the system.
  if (auto* system = world().GetSubsystem<AnimatorSystem>()) system->Remove(*this);
  Rebind();
}

}  // namespace engine
