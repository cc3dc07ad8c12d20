#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Past this many fixed steps in one frame the backlog is dropped, so a long frame cannot spiral.
constexpr int kMaxFixedStepsPerFrame = 50;
// Destruction callbacks may request more destruction; this bounds the rounds within one frame.
constexpr int kMaxDestroyRounds = 64;
// A pass list is compacted between frames, or earlier once it is mostly holes.
constexpr std::size_t kMinHolesToCompact = 64;
// How many objects ahead the destroy pass fetches.
constexpr std::size_t kPrefetchAhead = 8;

}  // namespace

// Held by DestroyImmediate and by the frame's passes for their whole run: while any is held, objects torn down
// by nested calls are kept (unlinked, their Refs empty) and freed when the outermost lets go.
class World::DestroyHold {
 public:
  explicit DestroyHold(World& world) : world_(world) { ++world_.holdDepth_; }
  ~DestroyHold() {
    if (--world_.holdDepth_ == 0) world_.FreeTheDead();
  }
  DestroyHold(const DestroyHold&) = delete;
  DestroyHold& operator=(const DestroyHold&) = delete;

 private:
  World& world_;
};

World::World(std::uint64_t randomSeed)
    : random_(randomSeed),
      tasks_(std::make_unique<TaskScheduler>(time_)),
      objectBlocks_(sizeof(GameObject) + sizeof(Transform), alignof(GameObject)) {}

namespace detail {

std::size_t NextSubsystemKey() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace detail

World::~World() {
  // Waiting tasks unwind first, while the objects they refer to still exist.
  tasks_->Shutdown();
  while (!scenes_.empty()) DestroyScene(*scenes_.back());
  while (!subsystems_.empty()) {
    subsystemsByKey_[subsystems_.back().first] = nullptr;
    subsystems_.pop_back();
  }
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
      RunPass(Component::kFixedUpdatePass, [](Component& c) { c.FixedUpdate(); });
      for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->FixedStep(time_.fixedDeltaTime);
      time_.inFixedTimeStep = false;
      time_.deltaTime = frameDelta;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
  }

  RunStarts();
  RunPass(Component::kUpdatePass, [](Component& c) { c.Update(); });
  tasks_->PollUpdate();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->Advance(time_.deltaTime);
  RunPass(Component::kLateUpdatePass, [](Component& c) { c.LateUpdate(); });
  tasks_->PollEndOfFrame();
  ProcessDestroys();
  for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i].second->FrameEnd();
  CompactPasses();
  CompactQueuedLists();
  stepping_ = false;
}

std::vector<WorldSubsystem*> World::subsystems() const {
  std::vector<WorldSubsystem*> out;
  for (const auto& [key, subsystem] : subsystems_) out.push_back(subsystem.get());
  return out;
}

void World::StepFrames(int frames, float deltaTime) {
  for (int i = 0; i < frames; ++i) Step(deltaTime);
}

// Indexing, not iterators: callbacks may enable components (appended, and left for the next frame) or disable
// or destroy them (slot cleared). The name is looked up only if a callback throws.
template <class F>
void World::RunPass(int pass, F&& call) {
  // A component destroyed by its own callback stays readable until the pass ends (its name, should it throw).
  DestroyHold hold(*this);
  std::vector<Component*>& items = passes_[pass].items;
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = items[i];
    if (c == nullptr || !c->started_) continue;
    InvokeGuardedLazy([c]() -> const std::string& { return c->name(); }, [&] { call(*c); });
  }
}

std::uint32_t& World::PassSlot(Component& component, int pass) {
  if (component.hasOnePass()) return component.slot_;
  if (component.slot_ == Component::kNoSlot) {
    if (!freeRegistrations_.empty()) {
      component.slot_ = freeRegistrations_.back();
      freeRegistrations_.pop_back();
    } else {
      REDOUBT_ASSERT(registrations_.size() < Component::kNoSlot, "too many components");
      component.slot_ = static_cast<std::uint32_t>(registrations_.size());
      registrations_.emplace_back();
    }
    registrations_[component.slot_] = {{Component::kNoSlot, Component::kNoSlot, Component::kNoSlot}};
  }
  return registrations_[component.slot_].passSlots[pass];
}

// Once the component is out of every list.
void World::ReleaseRegistration(Component& component) {
  if (component.passes_ == 0 || component.hasOnePass() || component.slot_ == Component::kNoSlot) return;
  freeRegistrations_.push_back(component.slot_);
  component.slot_ = Component::kNoSlot;
}

void World::RegisterEnabled(Component& component) {
  for (int pass = 0; pass < Component::kPassCount; ++pass) {
    if ((component.passes_ & (1u << pass)) == 0) continue;
    std::vector<Component*>& items = passes_[pass].items;
    REDOUBT_ASSERT(items.size() < Component::kNoSlot, "too many enabled components");
    PassSlot(component, pass) = static_cast<std::uint32_t>(items.size());
    items.push_back(&component);
  }
  if (!component.started_ && !component.startPending_) {
    component.startPending_ = true;
    pendingStarts_.push_back(&component);
  }
}

void World::UnregisterEnabled(Component& component) {
  if (component.passes_ == 0 || (!component.hasOnePass() && component.slot_ == Component::kNoSlot)) return;
  for (int pass = 0; pass < Component::kPassCount; ++pass) {
    if ((component.passes_ & (1u << pass)) == 0) continue;
    std::uint32_t& slot = PassSlot(component, pass);
    if (slot == Component::kNoSlot) continue;
    PassList& list = passes_[pass];
    list.items[slot] = nullptr;
    slot = Component::kNoSlot;
    ++list.holes;
    if (!stepping_ && list.holes > kMinHolesToCompact && list.holes * 2 > list.items.size()) CompactPass(pass);
  }
}

// Its entry stays; RunStarts passes over it.
void World::CancelStart(Component& component) {
  if (!component.startPending_) return;
  component.startPending_ = false;
  ++cancelledStarts_[&component];
}

void World::CompactPass(int pass) {
  PassList& list = passes_[pass];
  if (list.holes == 0) return;
  std::size_t out = 0;
  for (Component* c : list.items) {
    if (c == nullptr) continue;
    PassSlot(*c, pass) = static_cast<std::uint32_t>(out);
    list.items[out++] = c;
  }
  list.items.resize(out);
  list.holes = 0;
}

void World::CompactPasses() {
  for (int pass = 0; pass < Component::kPassCount; ++pass) CompactPass(pass);
}

// Components that become enabled during Start start in the same pass; the rest wait for the next frame.
void World::RunStarts() {
  DestroyHold hold(*this);
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (c == nullptr) continue;
    pendingStarts_[i] = nullptr;
    if (!cancelledStarts_.empty()) {
      if (auto cancelled = cancelledStarts_.find(c); cancelled != cancelledStarts_.end()) {
        if (--cancelled->second == 0) cancelledStarts_.erase(cancelled);
        continue;
      }
    }
    c->startPending_ = false;
    if (c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    InvokeGuardedLazy([c]() -> const std::string& { return c->name(); }, [c] { c->Start(); });
  }
  REDOUBT_ASSERT(cancelledStarts_.empty(), "a cancelled start outlived its entry");
  // A burst of new components should not keep its queue's memory for the rest of the level.
  if (pendingStarts_.capacity() > 1024) {
    std::vector<Component*>().swap(pendingStarts_);
  } else {
    pendingStarts_.clear();
  }
}

Scene& World::CreateScene(std::string name) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
  Scene& scene = *scenes_.back();
  if (activeScene_ == nullptr) activeScene_ = &scene;
  return scene;
}

void World::DestroyScene(Scene& scene) {
  // A callback of this very unload asking for it again: the unload in progress finishes the job.
  if (scene.unloading_) return;
  auto found = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (found == scenes_.end()) return;
  scene.unloading_ = true;
  // Roots go last-first so a root's OnDestroy still sees the ones before it. By slot: callbacks may destroy
  // roots too, and taking out the last one leaves no hole.
  detail::ObjectList& roots = scene.roots_;
  for (std::size_t i = roots.slotCount(); i > 0; --i) {
    if (i > roots.slotCount()) continue;
    GameObject* root = roots.slot(i - 1);
    if (root != nullptr && !root->tearingDown_) DestroyImmediate(root);
  }
  // Objects created during the teardown callbacks go with the scene too.
  for (GameObject* last = roots.Last(); last != nullptr && !last->tearingDown_; last = roots.Last()) {
    DestroyImmediate(last);
  }
  found = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  REDOUBT_ASSERT(found != scenes_.end(), "a scene left the world while it was unloading");
  std::unique_ptr<Scene> owned = std::move(*found);
  scenes_.erase(found);
  std::erase(queuedRootLists_, &scene);
  if (activeScene_ == &scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
  if (!stepping_) CompactQueuedLists();
  // Inside a DestroyImmediate its objects may still be waiting to be freed; the scene goes after them.
  scene.ExpireLifeToken();
  if (holdDepth_ > 0) deadScenes_.push_back(std::move(owned));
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
  auto created = std::unique_ptr<GameObject>(new (objectBlocks_) GameObject(target, std::move(name)));
  GameObject* go = created.get();
  target.roots_.PushBack(std::move(created));
  NoteStructureChange();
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
  object->destroySlot_ = static_cast<std::uint32_t>(pendingObjectDestroys_.size());
  pendingObjectDestroys_.push_back(object);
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
  const auto tearDownOne = [this](GameObject& go) {
    if (go.destroySlot_ != GameObject::kNoSlot) {
      pendingObjectDestroys_[go.destroySlot_] = nullptr;
      go.destroySlot_ = GameObject::kNoSlot;
    }
    for (std::size_t i = 0; i < go.components_.size(); ++i) go.components_[i]->HandleTeardown();
  };
  // Marked and listed in one walk, then OnDisable through the subtree, then OnDestroy in hierarchy order. The
  // list is shared with nested teardowns (each keeps to its own tail), and its callbacks cannot free any of it
  // while this destroy holds. Only a reparenting can bring new objects into the subtree meanwhile, even under a
  // leaf, which needs no list otherwise.
  const auto mark = [this](GameObject& go) {
    go.tearingDown_ = true;
    teardownOrder_.push_back(&go);
    return true;
  };
  const std::size_t begin = teardownOrder_.size();
  const bool leaf = !object.children_ || object.children_->empty();
  if (leaf) {
    object.tearingDown_ = true;
  } else {
    object.VisitHierarchy(mark);
  }
  const std::uint64_t reparents = reparentCount_;
  object.RefreshActive();  // OnDisable; nothing can re-enable the subtree now
  if (reparentCount_ != reparents) {
    teardownOrder_.resize(begin);
    object.VisitHierarchy(mark);
  } else if (leaf) {
    tearDownOne(object);
    return;
  }
  for (std::size_t i = begin; i < teardownOrder_.size(); ++i) tearDownOne(*teardownOrder_[i]);
  teardownOrder_.resize(begin);
}

void World::Bury(std::unique_ptr<GameObject> object) {
  // Freed now: each object empties its own Refs and its components' as its destructor begins.
  if (holdDepth_ <= 1) return;
  // Kept for later: Refs read empty from here on, as they would once the memory is gone.
  object->VisitHierarchy([](GameObject& go) {
    go.ExpireLifeToken();
    for (const auto& c : go.components_) c->ExpireLifeToken();
    return true;
  });
  deadObjects_.push_back(std::move(object));
}

void World::DestroyImmediate(GameObject* object) {
  if (object == nullptr || object->tearingDown_) return;
  DestroyHold hold(*this);
  TearDown(*object);
  GameObject* parent = object->parent_;
  detail::ObjectList& siblings = object->siblings();
  std::unique_ptr<GameObject> owned = siblings.Take(*object);
  // Once it is out: what a teardown callback found still held it.
  NoteStructureChange();
  SlotReleased(siblings, parent, *object->scene_);
  Bury(std::move(owned));
}

void World::DestroyImmediate(Component* component) {
  // One already on its way out (asking from its own OnDestroy, say) goes with the teardown under way.
  if (component == nullptr || component->tornDown_ || component->tearingDown_) return;
  GameObject& go = component->gameObject();
  if (component == &go.transform()) {
    Log::Error("Destroying the Transform of '" + go.name() + "' is not allowed; destroy the object");
    return;
  }
  DestroyHold hold(*this);
  component->HandleTeardown();
  auto it =
      std::find_if(go.components_.begin(), go.components_.end(), [&](const auto& p) { return p.get() == component; });
  if (it == go.components_.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  go.components_.erase(it);
  NoteStructureChange();
  owned->ExpireLifeToken();
  if (holdDepth_ > 1) deadComponents_.push_back(std::move(owned));
}

void World::FreeTheDead() {
  // Components first (each may still look at its object), then objects, then the scenes they were in. A
  // destructor may destroy more; that waits in the same lists, so the hold covers it.
  ++holdDepth_;
  std::size_t objects = 0;
  std::size_t components = 0;
  std::size_t scenes = 0;
  while (objects < deadObjects_.size() || components < deadComponents_.size() || scenes < deadScenes_.size()) {
    if (components < deadComponents_.size()) {
      std::unique_ptr<Component> dead = std::move(deadComponents_[components++]);
    } else if (objects < deadObjects_.size()) {
      std::unique_ptr<GameObject> dead = std::move(deadObjects_[objects++]);
    } else {
      std::unique_ptr<Scene> dead = std::move(deadScenes_[scenes++]);
    }
  }
  deadObjects_.clear();
  deadComponents_.clear();
  deadScenes_.clear();
  --holdDepth_;
}

void World::SlotReleased(detail::ObjectList& list, GameObject* parent, Scene& scene) {
  if (!list.hasHoles()) return;
  // Outside a frame a list is closed as soon as half of it is holes, which keeps removals O(1) amortised;
  // during a frame, or a destroy nested in another, callbacks may be walking it, so it waits.
  if (!stepping_ && holdDepth_ <= 1 && list.isSparse()) {
    list.Compact();
    return;
  }
  if (list.isQueued()) return;
  list.SetQueued(true);
  if (parent != nullptr) {
    queuedChildLists_.emplace_back(parent);
    return;
  }
  // The scene itself may be on its way out (unloaded by a callback of this pass); then its list goes with it.
  const bool loaded = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (loaded) queuedRootLists_.push_back(&scene);
}

void World::CompactQueuedLists() {
  for (const Ref<GameObject>& parent : queuedChildLists_) {
    if (GameObject* go = parent.Get(); go != nullptr && go->children_) {
      go->children_->Compact();
      go->children_->SetQueued(false);
    }
  }
  queuedChildLists_.clear();
  for (Scene* scene : queuedRootLists_) {
    scene->roots_.Compact();
    scene->roots_.SetQueued(false);
  }
  queuedRootLists_.clear();
}

void World::ProcessDestroys() {
  std::erase_if(timedDestroys_, [this](const TimedDestroy& timed) {
    if (!timed.object) return true;
    if (time_.time < timed.dueTime) return false;
    Destroy(timed.object.Get());
    return true;
  });
  // Objects are taken in place, by slot, so one torn down with an earlier one's subtree just leaves a hole.
  std::size_t next = 0;
  std::vector<Ref<Component>> components;
  for (int round = 0; round < kMaxDestroyRounds; ++round) {
    if (pendingComponentDestroys_.empty() && next == pendingObjectDestroys_.size()) break;
    components.clear();
    components.swap(pendingComponentDestroys_);
    for (const auto& c : components) DestroyImmediate(c.Get());
    // Requests made by these callbacks wait for the next round.
    const std::size_t end = pendingObjectDestroys_.size();
    for (; next < end; ++next) {
      if (next + kPrefetchAhead < end) {
        // The objects were last touched when their destroy was asked for; fetch them ahead of the teardown.
        if (const GameObject* ahead = pendingObjectDestroys_[next + kPrefetchAhead]) {
          __builtin_prefetch(ahead);
          __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
        }
      }
      GameObject* o = pendingObjectDestroys_[next];
      if (o == nullptr) continue;
      pendingObjectDestroys_[next] = nullptr;
      o->destroySlot_ = GameObject::kNoSlot;
      DestroyImmediate(o);
    }
  }
  // Past the last round, what is left waits for the next frame.
  std::size_t kept = 0;
  for (std::size_t i = next; i < pendingObjectDestroys_.size(); ++i) {
    GameObject* o = pendingObjectDestroys_[i];
    if (o == nullptr) continue;
    o->destroySlot_ = static_cast<std::uint32_t>(kept);
    pendingObjectDestroys_[kept++] = o;
  }
  pendingObjectDestroys_.resize(kept);
  CompactQueuedLists();
}

std::uint16_t World::InternTag(std::string_view tag) {
  for (std::size_t i = 0; i < tags_.size(); ++i) {
    if (tags_[i] == tag) return static_cast<std::uint16_t>(i);
  }
  REDOUBT_ASSERT(tags_.size() < UINT16_MAX, "too many distinct tags");
  tags_.emplace_back(tag);
  return static_cast<std::uint16_t>(tags_.size() - 1);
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
