#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Past this many fixed steps in one frame the backlog is dropped, so a long frame cannot spiral.
constexpr int kMaxFixedStepsPerFrame = 50;
// Destruction callbacks may request more destruction; this bounds the rounds within one frame.
constexpr int kMaxDestroyRounds = 64;

}  // namespace

World::World(std::uint64_t randomSeed) : random_(randomSeed), tasks_(std::make_unique<TaskScheduler>(time_)) {}

World::~World() {
  // Waiting tasks unwind first, while the objects they refer to still exist.
  tasks_->Shutdown();
  while (!scenes_.empty()) DestroyScene(*scenes_.back());
  while (!subsystems_.empty()) subsystems_.pop_back();
  tasks_.reset();
}

void World::Step(float deltaTime) {
  if (stepping_) {
    Log::Error("World::Step called from inside a frame; ignored");
    return;
  }
  stepping_ = true;
  if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->FrameStart();

  time_.unscaledDeltaTime = deltaTime;
  time_.unscaledTime += deltaTime;
  time_.deltaTime = deltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  const float frameDelta = time_.deltaTime;
  const double fixedDelta = time_.fixedDeltaTime;
  if (fixedDelta > 0.0) {
    fixedAccumulator_ += frameDelta;
    int steps = 0;
    // The tolerance absorbs rounding when the frame delta is a multiple of the fixed step.
    while (fixedAccumulator_ >= fixedDelta - 1e-7) {
      if (steps == kMaxFixedStepsPerFrame) {
        fixedAccumulator_ = 0.0;
        break;
      }
      ++steps;
      fixedAccumulator_ -= fixedDelta;
      time_.inFixedTimeStep = true;
      time_.deltaTime = time_.fixedDeltaTime;
      time_.fixedTime += fixedDelta;
      ForEachBehaviour([](Component& c) { InvokeGuarded(c.name(), [&c] { c.FixedUpdate(); }); });
      for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->FixedStep(time_.fixedDeltaTime);
      time_.inFixedTimeStep = false;
      time_.deltaTime = frameDelta;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
  }

  RunStarts();
  ForEachBehaviour([](Component& c) { InvokeGuarded(c.name(), [&c] { c.Update(); }); });
  tasks_->PollUpdate();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->Advance(time_.deltaTime);
  ForEachBehaviour([](Component& c) { InvokeGuarded(c.name(), [&c] { c.LateUpdate(); }); });
  tasks_->PollEndOfFrame();
  ProcessDestroys();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->FrameEnd();
  CompactBehaviours();
  stepping_ = false;
}

std::vector<WorldSubsystem*> World::subsystems() const {
  std::vector<WorldSubsystem*> out;
  for (const auto& [type, subsystem] : subsystems_) out.push_back(subsystem.get());
  return out;
}

void World::StepFrames(int frames, float deltaTime) {
  for (int i = 0; i < frames; ++i) Step(deltaTime);
}

template <class F>
void World::ForEachBehaviour(F&& call) {
  // Indexing, not iterators: callbacks may enable components (appended) or disable them (slot cleared).
  const std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = behaviours_[i];
    if (c != nullptr && c->started_) call(*c);
  }
}

void World::RegisterEnabled(Component& component) {
  component.behaviourSlot_ = behaviours_.size();
  behaviours_.push_back(&component);
  if (!component.started_ && !component.startQueued_) {
    component.startQueued_ = true;
    pendingStarts_.emplace_back(&component);
  }
}

void World::UnregisterEnabled(Component& component) {
  if (component.behaviourSlot_ == SIZE_MAX) return;
  behaviours_[component.behaviourSlot_] = nullptr;
  component.behaviourSlot_ = SIZE_MAX;
  ++behaviourHoles_;
  if (!stepping_ && behaviourHoles_ > 64 && behaviourHoles_ * 2 > behaviours_.size()) CompactBehaviours();
}

void World::CompactBehaviours() {
  if (behaviourHoles_ == 0) return;
  std::size_t out = 0;
  for (Component* c : behaviours_) {
    if (c == nullptr) continue;
    c->behaviourSlot_ = out;
    behaviours_[out++] = c;
  }
  behaviours_.resize(out);
  behaviourHoles_ = 0;
}

// Components that become enabled during Start start in the same pass; the rest wait for the next frame.
void World::RunStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStarts_);
    for (const auto& ref : batch) {
      Component* c = ref.Get();
      if (c == nullptr) continue;
      c->startQueued_ = false;
      if (c->started_ || !c->enableCalled_) continue;
      c->started_ = true;
      InvokeGuarded(c->name(), [c] { c->Start(); });
    }
  }
}

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
  Scene& scene = *scenes_.back();
  if (activeScene_ == nullptr) activeScene_ = &scene;
  return scene;
}

void World::DestroyScene(Scene& scene) {
  // Roots go last-first so a root's OnDestroy still sees the ones before it.
  std::vector<Ref<GameObject>> roots;
  for (const auto& root : scene.roots_) roots.emplace_back(root.get());
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyImmediate(it->Get());
  // Objects created during the teardown callbacks go with the scene too.
  while (!scene.roots_.empty() && !scene.roots_.back()->tearingDown_) DestroyImmediate(scene.roots_.back().get());
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it == scenes_.end()) return;
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void World::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> out;
  out.reserve(scenes_.size());
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

Scene* World::GetSceneByName(std::string_view name) const {
  for (const auto& s : scenes_) {
    if (s->name() == name) return s.get();
  }
  return nullptr;
}

Scene& World::SceneForNewObject(Scene* scene) {
  if (scene != nullptr) return *scene;
  if (activeScene_ != nullptr) return *activeScene_;
  return CreateScene("Untitled");
}

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
  Scene& target = SceneForNewObject(scene);
  target.roots_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, target, std::move(name))));
  GameObject* go = target.roots_.back().get();
  go->RefreshActive();
  return go;
}

void World::Destroy(GameObject* object, float delaySeconds) {
  if (object == nullptr || object->tearingDown_) return;
  if (delaySeconds > 0.0f) {
    timedDestroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  pendingObjectDestroys_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (component == nullptr || component->tornDown_ || component->destroyRequested_) return;
  if (component == &component->gameObject().transform()) {
    Log::Error("Destroying the Transform of '" + component->name() + "' is not allowed; destroy the object");
    return;
  }
  component->destroyRequested_ = true;
  pendingComponentDestroys_.emplace_back(component);
}

void World::TearDown(GameObject& object) {
  object.MarkTearingDown();
  object.RefreshActive();  // OnDisable through the subtree; nothing can re-enable it now
  std::vector<Ref<GameObject>> order;
  object.VisitHierarchy([&](GameObject& go) {
    order.emplace_back(&go);
    return true;
  });
  for (const auto& ref : order) {
    GameObject* go = ref.Get();
    if (go == nullptr) continue;
    for (std::size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->HandleTeardown();
  }
}

void World::DestroyImmediate(GameObject* object) {
  if (object == nullptr || object->tearingDown_) return;
  TearDown(*object);
  auto& siblings = object->parent_ != nullptr ? object->parent_->children_ : object->scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == object; });
  if (it == siblings.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
}

void World::TearDown(Component& component) { component.HandleTeardown(); }

void World::DestroyImmediate(Component* component) {
  if (component == nullptr || component->tornDown_) return;
  GameObject& go = component->gameObject();
  if (component == &go.transform()) {
    Log::Error("Destroying the Transform of '" + go.name() + "' is not allowed; destroy the object");
    return;
  }
  TearDown(*component);
  auto it = std::find_if(go.components_.begin(), go.components_.end(),
                         [&](const auto& p) { return p.get() == component; });
  if (it == go.components_.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  go.components_.erase(it);
}

void World::ProcessDestroys() {
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (!it->object) {
      it = timedDestroys_.erase(it);
    } else if (time_.time >= it->dueTime) {
      Destroy(it->object.Get());
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    if (pendingComponentDestroys_.empty() && pendingObjectDestroys_.empty()) return;
    std::vector<Ref<Component>> components;
    components.swap(pendingComponentDestroys_);
    for (const auto& c : components) DestroyImmediate(c.Get());
    std::vector<Ref<GameObject>> objects;
    objects.swap(pendingObjectDestroys_);
    for (const auto& o : objects) DestroyImmediate(o.Get());
  }
}

GameObject* World::FindWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  VisitObjects([&](GameObject& go) {
    if (go.activeInHierarchy() && go.CompareTag(tag)) found = &go;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  VisitObjects([&](GameObject& go) {
    if (go.activeInHierarchy() && go.CompareTag(tag)) out.push_back(&go);
    return true;
  });
  return out;
}

}  // namespace engine
