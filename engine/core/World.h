#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSubsystem.h"
#include "engine/core/detail/BlockPool.h"
#include "engine/core/detail/NameTable.h"
#include "engine/core/detail/PoseCache.h"

namespace engine {

// Owns the loaded scenes, the time, the task scheduler and the per-world subsystems, and runs the frame.
class World {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x5EED;
  explicit World(std::uint64_t randomSeed = kDefaultSeed);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // timeScale and fixedDeltaTime may be set; the rest is written by Step.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  TaskScheduler& tasks() { return *tasks_; }

  // One frame: time, fixed steps (FixedUpdate, physics), Start, Update and task continuations, agents and
  // animators, LateUpdate, end-of-frame continuations, deferred destruction, scene loads.
  void Step(float deltaTime);
  void StepFrames(int frames, float deltaTime);
  bool isStepping() const { return stepping_; }
  // Goes up whenever a Transform of this world changes or an object changes layer, so a cache of where
  // things are can tell it is still good without reading them all.
  std::uint64_t poseVersion() const { return poseVersion_; }
  void NotePoseChange() { ++poseVersion_; }
  // Goes up whenever an object or a component comes or goes, an object moves in the hierarchy (parent, sibling
  // order, scene) or is renamed, so a cache of what is where can tell it is still good.
  std::uint64_t structureVersion() const { return structureVersion_; }
  void NoteStructureChange() { ++structureVersion_; }

  // Scenes. The first scene made becomes the active one.
  Scene& CreateScene(std::string name);
  // Tears down every object of the scene now and removes it.
  void DestroyScene(Scene& scene);
  Scene* activeScene() const { return activeScene_; }
  void SetActiveScene(Scene& scene);
  std::vector<Scene*> scenes() const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  // Objects whose blocks the world's object pool holds out: alive, or destroyed and not yet torn down.
  std::size_t liveObjectCount() const { return objectBlocks_.liveBlocks(); }
  Scene* GetSceneByName(std::string_view name) const;

  // Objects. Without a scene the object goes to the active scene (one named "Untitled" is made if none).
  GameObject* CreateGameObject(std::string name = "GameObject", Scene* scene = nullptr);
  // Deferred to the end of the frame (or after delaySeconds of scaled time); children go with their parent.
  void Destroy(GameObject* object, float delaySeconds = 0.0f);
  void Destroy(Component* component);
  // Now, for tools and tests.
  void DestroyImmediate(GameObject* object);
  void DestroyImmediate(Component* component);

  // Snapshots across loaded scenes, in hierarchy order.
  template <class T>
  std::vector<T*> FindObjectsByType(bool includeInactive = false) const;
  template <class T>
  T* FindAnyObjectByType(bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  // Subsystems are installed once, when the world is set up (engine::InstallEngineSubsystems), and their
  // frame hooks run in installation order, so the frame order never depends on which scene touched what first.
  template <class T, class... Args>
  T& AddSubsystem(Args&&... args);
  // Null when T is not installed.
  template <class T>
  T* GetSubsystem() const;
  // T must be installed; a missing one is a broken set-up and asserts.
  template <class T>
  T& Subsystem() const;
  // In installation order, which is the order their frame hooks run in.
  std::vector<WorldSubsystem*> subsystems() const;

  // Visits every object of every scene depth first; stops when the visitor returns false.
  template <class F>
  void VisitObjects(F&& visitor) const;

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;

  // Components that override one frame pass, in the order they were enabled. Disabling leaves a hole (each
  // component knows its slot in each list); holes are closed between frames.
  struct PassList {
    std::vector<Component*> items;
    std::size_t holes = 0;
  };
  // Where one enabled (or once enabled) component overriding more than one pass sits in the pass lists.
  struct Registration {
    std::uint32_t passSlots[Component::kPassCount];
  };
  class DestroyHold;

  void RegisterEnabled(Component& component);
  void UnregisterEnabled(Component& component);
  void CancelStart(Component& component);
  // The component's slot in a pass list it overrides; made on first use.
  std::uint32_t& PassSlot(Component& component, int pass);
  void ReleaseRegistration(Component& component);
  void RunStarts();
  template <class F>
  void RunPass(int pass, F&& call);
  void CompactPass(int pass);
  void CompactPasses();
  void ProcessDestroys();
  void TearDown(GameObject& object);
  void Bury(std::unique_ptr<GameObject> object);
  void FreeTheDead();
  // After an object left list (owned by parent, or the scene's roots when parent is null).
  void SlotReleased(detail::ObjectList& list, GameObject* parent, Scene& scene);
  void CompactQueuedLists();
  Scene& SceneForNewObject(Scene* scene);
  std::uint16_t InternTag(std::string_view tag);
  const std::string& TagName(std::uint16_t tag) const { return tags_[tag]; }

  struct TimedDestroy {
    Ref<GameObject> object;
    double dueTime;
  };

  Time time_;
  Random random_;
  std::unique_ptr<TaskScheduler> tasks_;
  // In installation order (the order they run in), each with its type's key; and by key, for lookups, which
  // every frame makes many of.
  std::vector<std::pair<std::size_t, std::unique_ptr<WorldSubsystem>>> subsystems_;
  std::vector<WorldSubsystem*> subsystemsByKey_;
  std::deque<std::string> tags_{"Untagged"};  // a deque, so tag() references stay put
  // Before the scenes, so they outlive every object.
  detail::BlockPool objectBlocks_;  // each block an object and its Transform
  detail::PoseCache poseCache_;     // the world-space poses of the transforms asked for one
  detail::NameTable names_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  PassList passes_[Component::kPassCount];
  std::vector<Registration> registrations_;
  std::vector<std::uint32_t> freeRegistrations_;
  std::vector<Component*> pendingStarts_;
  // Components torn down while waiting for Start, counted by address: their entries come before any of a newer
  // component at the same address, so the first ones met are theirs.
  std::unordered_map<const Component*, std::uint32_t> cancelledStarts_;
  std::vector<GameObject*> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  std::vector<TimedDestroy> timedDestroys_;
  // Object lists with holes, closed at the end of the frame or of the destroy pass that made them.
  std::vector<Ref<GameObject>> queuedChildLists_;
  std::vector<Scene*> queuedRootLists_;
  // DestroyImmediate calls and frame passes in progress. They hold plain pointers across the callbacks they run,
  // so what a nested destroy tears down waits here, unlinked and with its Refs empty, until the outermost ends.
  int holdDepth_ = 0;
  std::vector<GameObject*> teardownOrder_;
  std::uint64_t reparentCount_ = 0;  // SetParent calls so far, so a teardown can tell its subtree changed
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<std::unique_ptr<Scene>> deadScenes_;
  double fixedAccumulator_ = 0.0;
  std::uint64_t poseVersion_ = 0;
  std::uint64_t structureVersion_ = 0;
  bool stepping_ = false;
};

template <class T, class... Args>
T& World::AddSubsystem(Args&&... args) {
  static_assert(std::is_base_of_v<WorldSubsystem, T>, "subsystems derive from WorldSubsystem");
  REDOUBT_ASSERT(GetSubsystem<T>() == nullptr, "a world subsystem is installed twice");
  auto created = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& ref = *created;
  const std::size_t key = detail::SubsystemKey<T>();
  if (subsystemsByKey_.size() <= key) subsystemsByKey_.resize(key + 1, nullptr);
  subsystemsByKey_[key] = &ref;
  subsystems_.emplace_back(key, std::move(created));
  return ref;
}

template <class T>
T& World::Subsystem() const {
  T* found = GetSubsystem<T>();
  REDOUBT_ASSERT(found != nullptr, "a world subsystem is used but not installed");
  return *found;
}

template <class T>
T* World::GetSubsystem() const {
  const std::size_t key = detail::SubsystemKey<T>();
  return key < subsystemsByKey_.size() ? static_cast<T*>(subsystemsByKey_[key]) : nullptr;
}

template <class F>
void World::VisitObjects(F&& visitor) const {
  for (const auto& scene : scenes_) {
    const detail::ObjectList& roots = scene->roots_;
    for (std::size_t i = 0; i < roots.slotCount(); ++i) {
      const GameObject* root = roots.slot(i);
      if (root != nullptr && !root->VisitHierarchy(visitor)) return;
    }
  }
}

template <class T>
std::vector<T*> World::FindObjectsByType(bool includeInactive) const {
  std::vector<T*> out;
  VisitObjects([&](GameObject& go) {
    if (go.isBeingDestroyed()) return true;
    if (includeInactive || go.activeInHierarchy()) go.AppendComponents(out);
    return true;
  });
  return out;
}

template <class T>
T* World::FindAnyObjectByType(bool includeInactive) const {
  T* found = nullptr;
  VisitObjects([&](GameObject& go) {
    if (go.isBeingDestroyed()) return true;
    if (includeInactive || go.activeInHierarchy()) found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
