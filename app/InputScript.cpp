/*
 * Turns a JSON list of steps into simulated player input and plays it against a world, frame by
 * frame. Parse checks the text and reports bad entries by their place in it; Run then carries out
 * the steps in order. Presses and drags go to the EventSystem as pointer calls, while stick moves
 * go through a scripted source that Run adds to the InputSystem and removes when it finishes. One
 * frame counter and one stop reason are shared by all steps, so a script that stalls ends with a
 * failure naming the step it had reached.
 */
#include "app/InputScript.h"

#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "app/JsonInput.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/Files.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/PlayerView/PlayerView.h"

namespace app {
namespace {

using JsonInput::Fail;

// A missing point arrives here as null and fails the same check as a malformed one. The reads
// below the check rely on Fail not returning.
engine::Vector2 ReadPoint(const engine::Json& value, const std::string& source, const std::string& where) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Fail(source, where, "expected a point [x, y]");
  }
  return {value[0].get<float>(), value[1].get<float>()};
}

// Seconds of a step: a number from 0 to the longest frame limit's reach, so its frames are always an int.
float ReadDuration(const engine::Json& value, const std::string& source, const std::string& where) {
  // Written as a negated >= so that NaN is refused too. The range is checked as a double, before
  // the value is narrowed to float.
  if (!value.is_number() || !(value.get<double>() >= 0.0) ||
      value.get<double>() > static_cast<double>(InputScript::kMaxSeconds)) {
    Fail(source, where, fmt::format("expected seconds from 0 to {:.0f}", InputScript::kMaxSeconds));
  }
  return value.get<float>();
}

// Leaving out "seconds" means 0: a drag then still makes one move, and a stick step plays no
// frames.
float ReadSeconds(const engine::Json& object, const std::string& source, const std::string& where) {
  auto it = object.find("seconds");
  if (it == object.end()) return 0.0f;
  return ReadDuration(*it, source, where + ".seconds");
}

}  // namespace

// Rounds up, so a part of a frame costs a whole one: a ratio of 2.5 gives 3. The small subtraction
// absorbs float error, so 3.00001 gives 3 instead of 4, and 0 seconds stays at 0 frames.
int InputScript::FramesFor(float seconds) {
  return static_cast<int>(std::ceil(seconds / InputScript::kFrameStep - 1e-4f));
}

InputScript InputScript::Load(const std::filesystem::path& file) {
  return Parse(engine::Files::ReadAllText(file), file.string());
}

// The root may be a bare list of steps, or an object with "steps" and an optional "frameLimit"; a
// bare list keeps the default limit. Parsing stops at the first bad entry, so no partly read
// script is handed back.
InputScript InputScript::Parse(std::string_view text, const std::string& source) {
  const engine::Json root = JsonInput::Parse(text, source);
  InputScript script;
  const engine::Json* list = &root;
  if (root.is_object()) {
    if (auto limit = root.find("frameLimit"); limit != root.end()) {
      // Compared as long long before being read as an int, so a huge number is measured at its
      // real size. A fraction such as 90.5 is refused.
      if (!limit->is_number_integer() || limit->get<long long>() < 1 || limit->get<long long>() > kMaxFrameLimit) {
        Fail(source, "frameLimit", fmt::format("expected a whole number from 1 to {}", kMaxFrameLimit));
      }
      script.frameLimit = limit->get<int>();
    }
    auto steps = root.find("steps");
    if (steps == root.end()) Fail(source, "steps", "missing");
    list = &*steps;
  }
  // Also catches a root that is neither an object nor a list, such as a plain string.
  if (!list->is_array()) Fail(source, "steps", "expected a list of steps");
  for (std::size_t i = 0; i < list->size(); ++i) {
    const engine::Json& entry = (*list)[i];
    const std::string where = fmt::format("steps[{}]", i);
    // The single key is the kind of step. With two keys, as in {"press": ..., "wait": 1}, nothing
    // would say which comes first.
    if (!entry.is_object() || entry.size() != 1) Fail(source, where, "expected an object with one kind of step");
    const std::string kind = entry.begin().key();
    const engine::Json& value = entry.begin().value();
    Step step;
    if (kind == "press") {
      if (!value.is_string()) Fail(source, where + ".press", "expected an object path");
      step.kind = Step::Kind::Press;
      step.target = value.get<std::string>();
    } else if (kind == "drag") {
      if (!value.is_object()) Fail(source, where + ".drag", "expected {\"from\", \"to\", \"seconds\"}");
      step.kind = Step::Kind::Drag;
      // The null default lets ReadPoint report an absent point with its full place, for example
      // "steps[2].drag.from".
      step.from = ReadPoint(value.value("from", engine::Json()), source, where + ".drag.from");
      step.to = ReadPoint(value.value("to", engine::Json()), source, where + ".drag.to");
      step.seconds = ReadSeconds(value, source, where + ".drag");
    } else if (kind == "stick") {
      if (!value.is_object()) Fail(source, where + ".stick", "expected {\"move\", \"seconds\"}");
      step.kind = Step::Kind::Stick;
      step.to = ReadPoint(value.value("move", engine::Json()), source, where + ".stick.move");
      step.seconds = ReadSeconds(value, source, where + ".stick");
    } else if (kind == "wait") {
      step.kind = Step::Kind::Wait;
      step.seconds = ReadDuration(value, source, where + ".wait");
    } else if (kind == "waitFor") {
      if (!value.is_object() || value.size() != 1)
        Fail(source, where + ".waitFor", "expected {\"window\"} or {\"scene\"}");
      const std::string what = value.begin().key();
      const engine::Json& name = value.begin().value();
      if (!name.is_string()) Fail(source, where + ".waitFor." + what, "expected a name");
      if (what == "window") {
        step.kind = Step::Kind::WaitForWindow;
      } else if (what == "scene") {
        step.kind = Step::Kind::WaitForScene;
      } else {
        Fail(source, where + ".waitFor", "unknown kind \"" + what + "\" (window, scene)");
      }
      step.target = name.get<std::string>();
    } else {
      Fail(source, where, "unknown step \"" + kind + "\" (press, drag, stick, wait, waitFor)");
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

// The part before the first slash names a root object and the rest is looked up below it:
// "Canvas/ContinueRunOverlay/Continue" searches roots called "Canvas" for
// "ContinueRunOverlay/Continue". Several roots may share a name; one without the rest is passed
// over and the search goes on. The first match wins, and null means none.
engine::GameObject* InputScript::FindObject(engine::World& world, const std::string& path) {
  const auto slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (engine::Scene* scene : world.scenes()) {
    if (!scene->isLoaded()) continue;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      if (root->name() != rootName) continue;
      if (slash == std::string::npos) return root;
      if (engine::Transform* found = root->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
  }
  return nullptr;
}

bool InputScript::IsWindowShown(engine::World& world, const std::string& window) {
  return game::PlayerView(world).IsWindowShown(window);
}

// Builds the form of path that FindObject reads, from the object up to its root. Names need not be
// unique, so looking the path up again can give a different object.
std::string InputScript::PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* above = object.parent(); above != nullptr; above = above->parent())
    path = above->name() + "/" + path;
  return path;
}

std::optional<engine::Vector2> InputScript::PressPoint(engine::World& world, const std::string& path,
                                                       std::string& problem) {
  const engine::GameObject* target = FindObject(world, path);
  if (target == nullptr) {
    problem = fmt::format("no object at \"{}\"", path);
    return std::nullopt;
  }
  return PressPoint(world, *target, problem);
}

// Finds where a pointer would really reach the target, or says in problem why it can't. The checks
// run from the object itself to what lies over it, so the message gives the first obstacle. On
// success problem is left as it was.
std::optional<engine::Vector2> InputScript::PressPoint(engine::World& world, const engine::GameObject& target,
                                                       std::string& problem) {
  const std::string path = PathOf(target);
  const auto* rect = target.GetComponent<engine::RectTransform>();
  if (rect == nullptr) {
    problem = fmt::format("\"{}\" is not a widget", path);
    return std::nullopt;
  }
  if (!target.activeInHierarchy()) {
    problem = fmt::format("\"{}\" is inactive", path);
    return std::nullopt;
  }
  // Disabled Selectables are passed over; one that is enabled but not interactable refuses the
  // press.
  for (const engine::Selectable* selectable : target.GetComponents<engine::Selectable>()) {
    if (selectable->isActiveAndEnabled() && !selectable->IsInteractable()) {
      problem = fmt::format("\"{}\" is not interactable", path);
      return std::nullopt;
    }
  }
  engine::Rect visible;
  if (!engine::ScrollRect::VisibleScreenRect(*rect, visible)) {
    problem = fmt::format("\"{}\" lies outside its scroll view's viewport", path);
    return std::nullopt;
  }
  // Uses the centre of the visible rect, so that a widget partly scrolled away is aimed at where
  // it shows.
  const engine::Vector2 point = visible.center();
  const engine::GameObject* hit = world.Subsystem<engine::EventSystem>().Raycast(point).gameObject.Get();
  // A hit on a descendant counts, since a button's label may be what the raycast meets first.
  if (hit == nullptr || !hit->transform().IsChildOf(target.transform())) {
    problem = hit == nullptr ? fmt::format("nothing takes a press on \"{}\"", path)
                             : fmt::format("\"{}\" is covered by \"{}\"", path, PathOf(*hit));
    return std::nullopt;
  }
  return point;
}

// Plays the steps from the world's present state. Each return goes through finish, which takes the
// stick source out of the InputSystem again; a new exit has to do the same.
InputScript::Result InputScript::Run(engine::World& world) const {
  Result result;
  auto& events = world.Subsystem<engine::EventSystem>();
  // Keys on this source are timed in frames, which lets the stick step below place them by
  // frameCount.
  auto stick = std::make_shared<engine::ScriptedInputSource>(engine::ScriptedInputSource::Clock::Frames);
  auto& input = world.Subsystem<engine::InputSystem>();
  input.AddSource(stick);
  // May be null; without an Application the frame limit is the one thing that cuts a script short.
  const auto* application = world.GetSubsystem<engine::Application>();
  // Why the frames ran out: the frame limit, or a failed game asked to end.
  std::string stop;
  // Steps the world once and returns false when play must stop. The limit is tested after the
  // step, so reaching it is already a failure: with a frameLimit of 3 a press, which takes two
  // frames, completes, but a wait of three frames does not. A failure status is tested first and
  // so is reported in preference to the limit.
  auto frame = [&] {
    world.Step(kFrameStep);
    ++result.frames;
    // A game that quits normally is still played (its quitting is what a script may test); one that ends
    // with a failure status takes no more input.
    if (application != nullptr && application->isQuitting() && application->exitCode() != 0) {
      stop = fmt::format("the game is ending with status {}", application->exitCode());
    } else if (result.frames >= frameLimit) {
      stop = "frame limit reached";
    }
    return stop.empty();
  };
  // An empty failure text is what marks the result as completed.
  auto finish = [&](std::string failure) {
    input.RemoveSource(*stick);
    result.failure = std::move(failure);
    result.completed = result.failure.empty();
    return result;
  };
  auto stopped = [&](const std::string& where, const std::string& waitingFor = {}) {
    return finish(waitingFor.empty() ? fmt::format("{}: {}", where, stop)
                                     : fmt::format("{}: {} waiting for {}", where, stop, waitingFor));
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    const std::string where = fmt::format("step {}", i);
    switch (step.kind) {
      case Step::Kind::Press: {
        std::string problem;
        const std::optional<engine::Vector2> centre = PressPoint(world, step.target, problem);
        if (!centre) return finish(fmt::format("{}: {}", where, problem));
        // Down and up are put in separate frames so the world runs once with the pointer held,
        // then once more to react before the next step. The release uses the same point even if
        // the target has moved.
        events.PointerDown(*centre);
        if (!frame()) return stopped(where);
        events.PointerUp(*centre);
        if (!frame()) return stopped(where);
        break;
      }
      case Step::Kind::Drag: {
        // At least one move is made, and t ends at exactly 1, so the pointer is at the end point
        // before release. Four frames from x 0 to 100 move to 25, 50, 75 and 100; the release adds
        // a fifth frame.
        const int frames = std::max(FramesFor(step.seconds), 1);
        events.PointerDown(step.from);
        for (int f = 1; f <= frames; ++f) {
          const float t = static_cast<float>(f) / static_cast<float>(frames);
          events.PointerMove(step.from + (step.to - step.from) * t);
          if (!frame()) return stopped(where);
        }
        events.PointerUp(step.to);
        if (!frame()) return stopped(where);
        break;
      }
      case Step::Kind::Stick: {
        const long long now = world.time().frameCount;
        // The move is keyed to the coming frame and the return to zero to the frame after the last
        // one held. At frame 100 with 30 frames to hold, the keys are at 101 and 131 and the loop
        // plays 101 to 130, so the release falls in whatever frame is played next.
        stick->AddKey(std::string(engine::InputSystem::kMove), static_cast<double>(now + 1), step.to);
        const int frames = FramesFor(step.seconds);
        stick->AddKey(std::string(engine::InputSystem::kMove), static_cast<double>(now + 1 + frames),
                      engine::Vector2(0.0f));
        for (int f = 0; f < frames; ++f) {
          if (!frame()) return stopped(where);
        }
        break;
      }
      case Step::Kind::Wait:
        for (int f = 0; f < FramesFor(step.seconds); ++f) {
          if (!frame()) return stopped(where);
        }
        break;
      case Step::Kind::WaitForWindow:
        // Tested before stepping, so a window that is already shown costs no frames. The wait has
        // no timeout of its own and relies on frame to end it.
        while (!IsWindowShown(world, step.target)) {
          if (!frame()) return stopped(where, "window " + step.target);
        }
        break;
      case Step::Kind::WaitForScene: {
        auto& scenes = world.Subsystem<engine::SceneManager>();
        while (scenes.GetSceneByPath(step.target) == nullptr) {
          if (!frame()) return stopped(where, "scene " + step.target);
        }
        break;
      }
    }
  }
  return finish({});
}

}  // namespace app
