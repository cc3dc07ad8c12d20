#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/behaviour/Action.h"
#include "engine/behaviour/BlackboardVariable.h"
#include "engine/behaviour/Condition.h"
#include "engine/behaviour/INavigationAgent.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Vec.h"

namespace engine::test {

using Trace = std::vector<std::string>;

// Answers from a script: the first entry for OnStart, the next ones for each OnUpdate (the last repeats).
// Records "<label>.start", "<label>.update", "<label>.end".
class ScriptedAction final : public Action {
 public:
  ScriptedAction(Trace& trace, std::string label, std::vector<Status> script)
      : trace_(trace), label_(std::move(label)), script_(std::move(script)) {}

  std::function<void(ScriptedAction&)> onUpdate;
  using GraphElement::agent;

  template <class V>
  void Reflect(V& v) {
    Action::Reflect(v);
  }

 protected:
  Status OnStart() override {
    trace_.push_back(label_ + ".start");
    step_ = 0;
    return Next();
  }
  Status OnUpdate() override {
    trace_.push_back(label_ + ".update");
    if (onUpdate) onUpdate(*this);
    return Next();
  }
  void OnEnd() override { trace_.push_back(label_ + ".end"); }

 private:
  Status Next() {
    const std::size_t i = step_ < script_.size() ? step_ : script_.size() - 1;
    ++step_;
    return script_.empty() ? Status::Success : script_[i];
  }

  Trace& trace_;
  std::string label_;
  std::vector<Status> script_;
  std::size_t step_ = 0;
};

// True while the bool variable `flag` is; counts its hooks.
class FlagCondition final : public Condition {
 public:
  BlackboardVariable<bool> flag;
  int starts = 0;
  int ends = 0;
  int asked = 0;

  template <class V>
  void Reflect(V& v) {
    Condition::Reflect(v);
    v("flag", flag);
  }

 protected:
  bool IsTrue() override {
    ++asked;
    return flag.Value();
  }
  void OnStart() override { ++starts; }
  void OnEnd() override { ++ends; }
};

// Finds the object with `tag` and puts it into `Result`: a search that succeeds or fails, like a worker's
// "closest spot" action.
class FindTaggedAction final : public Action {
 public:
  BlackboardVariable<Ref<GameObject>> Result;
  std::string tag;

  template <class V>
  void Reflect(V& v) {
    Action::Reflect(v);
    v("Result", Result);
    v("tag", tag);
  }

 protected:
  Status OnUpdate() override {
    GameObject* found = world().FindWithTag(tag);
    Result.SetValue(Ref<GameObject>(found));
    return found != nullptr ? Status::Success : Status::Failure;
  }
};

// A navigation stand-in: walks straight at its speed in Update.
class FakeMover final : public Component, public INavigationAgent {
 public:
  Vector3 destination{0.0f, 0.0f, 0.0f};
  bool moving = false;
  bool reachable = true;
  float speed = 1.0f;
  int resets = 0;

  bool SetDestination(const Vector3& target) override {
    if (!reachable) return false;
    destination = target;
    moving = true;
    return true;
  }
  void ResetPath() override {
    moving = false;
    ++resets;
  }
  void SetSpeed(float value) override { speed = value; }

  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
  }

 protected:
  void Update() override {
    if (moving) {
      transform().SetPosition(Vec::MoveTowards(transform().position(), destination, speed * world().time().deltaTime));
    }
  }
};

}  // namespace engine::test
