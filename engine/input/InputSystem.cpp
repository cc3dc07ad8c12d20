/*
 * Picks one value per action from the registered sources and passes it to the action, which raises
 * its own events. FrameStart, AddSource and RemoveSource all lead to Latch, so a change of sources
 * shows without waiting for the next frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Callbacks.h"
#include "engine/core/World.h"

namespace engine {

InputSystem::InputSystem(World& world) : world_(world) {
  AddAction(std::string(kMove));
  AddAction(std::string(kLook));
}

InputAction* InputSystem::FindAction(std::string_view name) const {
  for (const auto& action : actions_) {
    if (action->name() == name) return action.get();
  }
  return nullptr;
}

InputAction& InputSystem::AddAction(std::string name) {
  if (InputAction* existing = FindAction(name)) return *existing;
  actions_.push_back(std::make_unique<InputAction>(std::move(name)));
  return *actions_.back();
}

void InputSystem::AddSource(std::shared_ptr<IInputSource> source) {
  if (!source) return;
  sources_.push_back(std::move(source));
  Latch();
}

void InputSystem::RemoveSource(const IInputSource& source) {
  std::erase_if(sources_, [&](const std::shared_ptr<IInputSource>& s) { return s.get() == &source; });
  Latch();
}

void InputSystem::Latch() {
  const Time& time = world_.time();
  // The values are for the frame about to run: with frameCount at 2, sources are asked about frame
  // 3.
  const InputFrame frame{time.frameCount + 1, time.unscaledTime};
  // Handlers may add actions or sources; walk snapshots.
  std::vector<InputAction*> actions;
  // These pointers survive a handler adding an action, because growing the vector moves the owners
  // and not the actions themselves.
  for (const auto& action : actions_) actions.push_back(action.get());
  // The copy shares ownership, so a source that a handler removes stays alive until this pass
  // ends.
  const std::vector<std::shared_ptr<IInputSource>> sources = sources_;
  for (InputAction* action : actions) {
    Vector2 value(0.0f);
    float best = -1.0f;
    for (const auto& source : sources) {
      const std::optional<Vector2> candidate = source->ReadValue(action->name(), frame);
      if (!candidate) continue;
      // Squared length ranks values as length does, without a root: (3, 4) gives 25 and beats (0,
      // 4.5) with 20.25.
      const float length = candidate->x * candidate->x + candidate->y * candidate->y;
      if (length > best) {
        best = length;
        value = *candidate;
      }
    }
    InvokeGuarded("Input action '" + action->name() + "'", [&] { action->Latch(value); });
  }
}

}  // namespace engine
