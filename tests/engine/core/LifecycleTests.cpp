/*
 * Drives a World through creation, activation, stepping and destruction, and compares the
 * component callbacks that fire with an exact expected order. Probes append their callbacks to one
 * trace owned by the fixture, so calls on different objects interleave in it as they happened.
 * Hooks on a probe re-enter the world from inside a callback, which is how the nested cases are
 * reached. Many tests clear the trace after setup, so that the comparison covers just the
 * transition under test. Refs tell whether an object still exists, since a raw pointer cannot be
 * asked once its target is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// Records every callback as "<label>.<callback>"; hooks let a test act from inside a callback.
class Probe : public Component {
 public:
  // Keeps a reference to the trace, so the trace must live longer than the probe.
  Probe(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}

  // An unset hook is skipped. onUpdate runs whether or not recordFrames is set, so a test can act
  // in Update without adding frame entries to its trace.
  std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;
  // Off by default, so a trace taken across a Step shows only the one-time and enable or disable
  // callbacks.
  bool recordFrames = false;  // Update and LateUpdate
  bool recordFixed = false;

 protected:
  void Awake() override { Record("Awake", onAwake); }
  void OnEnable() override { Record("OnEnable", onEnable); }
  void Start() override { Record("Start", onStart); }
  void FixedUpdate() override {
    if (recordFixed) trace_.push_back(label_ + ".FixedUpdate");
  }
  void Update() override {
    if (recordFrames) trace_.push_back(label_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (recordFrames) trace_.push_back(label_ + ".LateUpdate");
  }
  void OnDisable() override { Record("OnDisable", onDisable); }
  void OnDestroy() override { Record("OnDestroy", onDestroy); }

 private:
  // The entry goes in before the hook runs, so callbacks that the hook triggers appear after the
  // one that caused them, and a hook that throws still leaves its entry.
  void Record(const char* what, const std::function<void()>& hook) {
    trace_.push_back(label_ + "." + what);
    if (hook) hook();
  }
  Trace& trace_;
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  // Declared before world because members are destroyed in reverse order.
  Trace trace;  // outlives the world, whose teardown still records
  World world;

  Probe* AddProbe(GameObject* go, const std::string& label) { return go->AddComponent<Probe>(trace, label); }
  // 0.25 is exact in binary, so sums of such frames carry no rounding error.
  void Step() { world.Step(0.25f); }
};

TEST_F(LifecycleTest, AddedComponentWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* go = world.CreateGameObject("A");
  Probe* a = AddProbe(go, "a");
  a->recordFrames = true;
  a->recordFixed = true;
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable"}));
  trace.clear();
  Step();
  // recordFixed is on as well, so a FixedUpdate run ahead of Start would show up here and fail the
  // comparison.
  EXPECT_EQ(trace, (Trace{"a.Start", "a.Update", "a.LateUpdate"})) << "not started yet: no FixedUpdate before Start";
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerAccumulatedFixedStep) {
  Probe* a = AddProbe(world.CreateGameObject("A"), "a");
  // A step of zero length runs Start but adds nothing to the time that fixed steps are taken from.
  world.Step(0.0f);  // starts it
  a->recordFixed = true;
  trace.clear();
  // The counts rest on a fixed step of 0.02: 0.05 gives two steps and leaves 0.01.
  world.Step(0.05f);  // 2 fixed steps, 0.01 carried
  world.Step(0.01f);  // carried 0.01 + 0.01 = one more
  int fixed = 0;
  for (const auto& t : trace) fixed += t == "a.FixedUpdate";
  // Dropping the remainder between frames would give 2 here.
  EXPECT_EQ(fixed, 3);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  Probe* spawner = AddProbe(world.CreateGameObject("S"), "s");
  Probe* spawned = nullptr;
  spawner->onUpdate = [&] {
    // The hook runs again in the second frame; this check keeps it from spawning another object.
    if (spawned != nullptr) return;
    spawned = AddProbe(world.CreateGameObject("N"), "n");
    spawned->recordFrames = true;
  };
  Step();
  // The newcomer wakes inside s's Update, yet has no Start, Update or LateUpdate in that frame;
  // recordFrames was set at once, so frame callbacks would have been seen.
  EXPECT_EQ(trace, (Trace{"s.Awake", "s.OnEnable", "s.Start", "n.Awake", "n.OnEnable"}));
  trace.clear();
  Step();
  // Start comes before its first Update, in the frame after creation.
  auto start = std::find(trace.begin(), trace.end(), "n.Start");
  auto update = std::find(trace.begin(), trace.end(), "n.Update");
  // Both must be found before their order means anything: a missing n.Update would be trace.end(),
  // which compares greater than start and would pass.
  ASSERT_NE(start, trace.end());
  ASSERT_NE(update, trace.end());
  EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, InactiveObjectsNeverWakeUntilActivated) {
  GameObject* parent = world.CreateGameObject("P");
  // Switched off before the child is attached, so the probe is added under an inactive parent and
  // cannot wake at once.
  parent->SetActive(false);
  GameObject* child = world.CreateGameObject("C");
  child->transform().SetParent(&parent->transform());
  AddProbe(child, "c");
  Step();
  EXPECT_TRUE(trace.empty());
  // The child's own flag stays on while the parent's state decides the effective one.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  EXPECT_EQ(trace, (Trace{"c.Awake", "c.OnEnable"}));
  trace.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(trace, (Trace{"c.OnDisable", "c.OnEnable"})) << "Awake only once";
}

TEST_F(LifecycleTest, DestroyingANeverWokenComponentCallsNoOnDestroy) {
  GameObject* go = world.CreateGameObject("A");
  go->SetActive(false);
  AddProbe(go, "a");
  world.Destroy(go);
  // Runs the deferred destroy. With no Awake before it, the teardown must leave out OnDisable as
  // well as OnDestroy.
  Step();
  EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleTest, DisablingAComponentOnlyTogglesEnableCallbacks) {
  GameObject* go = world.CreateGameObject("A");
  Probe* a = AddProbe(go, "a");
  a->SetEnabled(false);
  // Repeating the current state does nothing, hence the single a.OnDisable below.
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
  trace.clear();
  // No Step has run yet, so Start is still pending when the component goes off, and the frame must
  // not deliver it.
  a->SetEnabled(false);
  Step();
  EXPECT_EQ(trace, (Trace{"a.OnDisable"})) << "a disabled component does not start or update";
  // Cycling the object does not enable a component whose own flag is off, so the trace gains
  // nothing.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(trace, (Trace{"a.OnDisable"}));
}

TEST_F(LifecycleTest, AComponentAddedDisabledStillWakes) {
  GameObject* go = world.CreateGameObject("A");
  go->SetActive(false);
  Probe* a = AddProbe(go, "a");
  // The component has never been enabled, so this call records no OnDisable. Activation then
  // brings Awake without OnEnable.
  a->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(trace, (Trace{"a.Awake"}));
}

TEST_F(LifecycleTest, CallbackThatDeactivatesItsOwnObjectIsReentrant) {
  GameObject* go = world.CreateGameObject("A");
  go->SetActive(false);
  Probe* a = AddProbe(go, "a");
  AddProbe(go, "b");
  bool once = true;
  // The flag limits the hook to the first OnEnable; otherwise the second activation below would
  // switch the object off again.
  a->onEnable = [&] {
    if (once) {
      once = false;
      go->SetActive(false);
    }
  };
  // The nested SetActive(false) runs while this call is still going through the components. On
  // return the outer call has to notice that the object is inactive and stop before b.
  go->SetActive(true);
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable"})) << "b is left for the next activation";
  EXPECT_FALSE(go->activeInHierarchy());
  trace.clear();
  go->SetActive(true);
  // a has been awake since the first round and is only enabled again, while b gets its postponed
  // Awake now.
  EXPECT_EQ(trace, (Trace{"a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenButKeepsTheirOwnFlags) {
  GameObject* parent = world.CreateGameObject("P");
  GameObject* on = world.CreateGameObject("On");
  GameObject* off = world.CreateGameObject("Off");
  on->transform().SetParent(&parent->transform());
  off->transform().SetParent(&parent->transform());
  // Inactive before its probe is added, so "off" never wakes and must be absent from the whole
  // trace.
  off->SetActive(false);
  AddProbe(parent, "p");
  AddProbe(on, "on");
  AddProbe(off, "off");
  trace.clear();
  parent->SetActive(false);
  parent->SetActive(true);
  // The parent comes before the child in both directions.
  EXPECT_EQ(trace, (Trace{"p.OnDisable", "on.OnDisable", "p.OnEnable", "on.OnEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  GameObject* parent = world.CreateGameObject("P");
  GameObject* child = world.CreateGameObject("C");
  child->transform().SetParent(&parent->transform());
  Probe* p = AddProbe(parent, "p");
  AddProbe(child, "c");
  Ref<GameObject> parentRef(parent);
  Ref<GameObject> childRef(child);
  Ref<Probe> probeRef(p);
  Step();
  trace.clear();

  // Set on p alone, so the child's frame callbacks stay out of the trace.
  p->recordFrames = true;
  p->onUpdate = [&] {
    world.Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  };
  Step();
  // The request made in Update does not cost p its LateUpdate. At the end of the frame the whole
  // subtree is disabled, parent first, before the first OnDestroy runs.
  EXPECT_EQ(trace, (Trace{"p.Update", "p.LateUpdate", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(parentRef.Get(), nullptr);
}

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedInsideCallbacks) {
  GameObject* a = world.CreateGameObject("A");
  Probe* pa = AddProbe(a, "a");
  Ref<GameObject> createdInDestroy;
  // Creates an object while the world is in the middle of destroying another; the new one must
  // come out awake and survive the frame.
  pa->onDestroy = [&] {
    GameObject* late = world.CreateGameObject("Late");
    AddProbe(late, "late");
    createdInDestroy = late;
  };
  world.Destroy(a);
  Step();
  // Has to stop the test on failure, because the next line dereferences the Ref.
  ASSERT_TRUE(createdInDestroy);
  EXPECT_TRUE(createdInDestroy->activeInHierarchy());

  // An object that destroys itself from its own Update, and one destroyed twice.
  GameObject* b = world.CreateGameObject("B");
  Probe* pb = AddProbe(b, "b");
  // The hook belongs to the probe it destroys. Deferral lets it finish running before the probe is
  // freed.
  pb->onUpdate = [&] {
    world.Destroy(b);
    world.Destroy(b);
  };
  Ref<GameObject> bRef(b);
  trace.clear();
  Step();
  EXPECT_FALSE(bRef);
  // Two requests for one object still give one teardown.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "b.OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = world.CreateGameObject("A");
  Probe* a = AddProbe(go, "a");
  Ref<Probe> ref(a);
  world.Destroy(a);
  // The request alone does not detach the component; lookup finds it until the frame ends.
  EXPECT_EQ(go->GetComponent<Probe>(), a);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  // Start still runs in the frame of the destroy, since the removal waits for that frame's end.
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
  GameObject* go = world.CreateGameObject("A");
  Ref<GameObject> ref(go);
  // Three frames bring scaled time to 0.75, the ten at timeScale 0 add nothing, and the last one
  // reaches 1.0, which is enough to destroy. Counting unscaled time would reach 3.25 before the
  // second check and fail it.
  world.Destroy(go, 1.0f);
  world.StepFrames(3, 0.25f);
  EXPECT_TRUE(ref);
  world.time().timeScale = 0.0f;
  world.StepFrames(10, 0.25f);
  EXPECT_TRUE(ref);
  world.time().timeScale = 1.0f;
  world.Step(0.25f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  Probe* bad = AddProbe(world.CreateGameObject("Bad"), "bad");
  Probe* good = AddProbe(world.CreateGameObject("Good"), "good");
  good->recordFrames = true;
  bad->onUpdate = [] { throw std::runtime_error("boom"); };
  LogCapture capture;
  Step();
  // The prefix is the name of the object, "Bad", and not the probe's label "bad".
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Bad: boom"));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "good.Update"), trace.end());
}

TEST_F(LifecycleTest, DestroyingASceneTearsDownItsObjects) {
  Scene& level = world.CreateScene("Level");
  GameObject* go = world.CreateGameObject("A", &level);
  AddProbe(go, "a");
  trace.clear();
  // Acts at once, without a Step. The scene is looked up by name afterwards because the reference
  // is no longer usable.
  world.DestroyScene(level);
  EXPECT_EQ(trace, (Trace{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(world.GetSceneByName("Level"), nullptr);
}

TEST_F(LifecycleTest, HeldObjectsWakeOnlyWhenReleased) {
  GameObject* root = world.CreateGameObject("Root");
  // The hold is placed on the root before the child is attached, and covers the child and its
  // probe too.
  root->HoldLifecycle();
  GameObject* child = world.CreateGameObject("Child");
  child->transform().SetParent(&root->transform());
  AddProbe(root, "r");
  AddProbe(child, "c");
  EXPECT_TRUE(trace.empty());
  root->ReleaseLifecycle();
  // Each object goes through Awake and OnEnable before the next one begins, from the root down.
  EXPECT_EQ(trace, (Trace{"r.Awake", "r.OnEnable", "c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, OnDestroyMayDestroyTheAncestorOfTheObjectBeingDestroyed) {
  GameObject* root = world.CreateGameObject("Root");
  GameObject* child = world.CreateGameObject("Child");
  child->transform().SetParent(&root->transform());
  AddProbe(root, "root");
  Probe* c = AddProbe(child, "child");
  Ref<GameObject> rootRef(root);
  Ref<GameObject> childRef(child);
  // The inner call destroys the root while the destroy of its child is still on the stack. The
  // child must not be torn down a second time as part of the root's subtree.
  c->onDestroy = [&] {
    world.DestroyImmediate(root);
    EXPECT_FALSE(rootRef) << "empty at once, though the memory waits for the outer destroy to finish";
  };
  trace.clear();
  world.DestroyImmediate(child);
  EXPECT_EQ(trace, (Trace{"child.OnDisable", "child.OnDestroy", "root.OnDisable", "root.OnDestroy"}));
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(childRef);
  // The nested destroys must also leave the scene's root list empty.
  EXPECT_EQ(world.activeScene()->rootCount(), 0);
}

TEST_F(LifecycleTest, AnObjectDestroyedNowAfterItsDestroyWasRequestedIsDestroyedOnce) {
  GameObject* parent = world.CreateGameObject("P");
  GameObject* child = world.CreateGameObject("C");
  child->transform().SetParent(&parent->transform());
  GameObject* lone = world.CreateGameObject("L");
  AddProbe(parent, "p");
  AddProbe(child, "c");
  AddProbe(lone, "l");
  trace.clear();
  world.Destroy(child);
  world.Destroy(lone);
  world.DestroyImmediate(parent);  // takes the child, whose request is then void
  world.DestroyImmediate(lone);
  // Reaches the requests queued for the child and for lone, whose targets are already gone; they
  // must add no callbacks.
  Step();
  EXPECT_EQ(trace, (Trace{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy", "l.OnDisable", "l.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroysRequestedByOnDestroyRunInTheSameFrame) {
  GameObject* first = world.CreateGameObject("First");
  GameObject* second = world.CreateGameObject("Second");
  Probe* a = AddProbe(first, "a");
  Probe* b = AddProbe(second, "b");
  // A chain of requests: destroying first asks for component b, whose OnDestroy asks for the
  // object holding it. Each arrives while earlier ones are being carried out, so the world has to
  // go on until none are left.
  a->onDestroy = [&] { world.Destroy(b); };
  b->onDestroy = [&] { world.Destroy(second); };
  Ref<GameObject> secondRef(second);
  Step();
  trace.clear();
  world.Destroy(first);
  Step();
  EXPECT_EQ(trace, (Trace{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(secondRef);
}

TEST_F(LifecycleTest, UnloadingASceneFromItsOwnTeardownFinishesTheUnload) {
  Scene& level = world.CreateScene("Level");
  Probe* a = AddProbe(world.CreateGameObject("A", &level), "a");
  AddProbe(world.CreateGameObject("B", &level), "b");
  // The trace shows B torn down before A, so this re-enters with B already gone. Both calls work
  // on the same scene, and the outer one must still finish without repeating a callback.
  a->onDestroy = [&] { world.DestroyScene(level); };
  trace.clear();
  world.DestroyScene(level);
  EXPECT_EQ(trace, (Trace{"b.OnDisable", "b.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(world.GetSceneByName("Level"), nullptr);
}

TEST_F(LifecycleTest, AComponentDestroyingItselfFromOnDestroyDoesNotCutTheTeardownShort) {
  GameObject* go = world.CreateGameObject("A");
  Probe* a = AddProbe(go, "a");
  AddProbe(go, "b");
  // Asks to destroy a component whose destruction is already under way. a.OnDestroy must not
  // repeat, and b, next on the same object, must not be skipped.
  a->onDestroy = [&] { world.DestroyImmediate(a); };
  trace.clear();
  world.DestroyImmediate(go);
  EXPECT_EQ(trace, (Trace{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

// The world passes over the start a destroyed component was waiting for; one made right after it (most likely
// at the same address) still starts.
TEST_F(LifecycleTest, AComponentMadeAfterOneDestroyedBeforeStartStillStarts) {
  GameObject* go = world.CreateGameObject("A");
  // Several rounds give freed memory more chances to be reused while earlier kept components are
  // still waiting to start.
  for (int round = 0; round < 3; ++round) {
    world.DestroyImmediate(AddProbe(go, "gone"));
    AddProbe(go, "kept" + std::to_string(round));
  }
  trace.clear();
  Step();
  // Starts come in the order the components were added, with none for "gone".
  EXPECT_EQ(trace, (Trace{"kept0.Start", "kept1.Start", "kept2.Start"}));
}

// Moved in from an OnDisable of the teardown: under a child of the destroyed object, or under the destroyed
// object itself when it had no children (a leaf needs no list otherwise).
TEST_F(LifecycleTest, AnObjectMovedUnderAParentBeingDestroyedGoesWithIt) {
  for (const bool underLeaf : {false, true}) {
    SCOPED_TRACE(underLeaf ? "under the destroyed leaf" : "under a child of the destroyed object");
    trace.clear();
    GameObject* destroyed = world.CreateGameObject("P");
    // In the first round P itself has no probe, so both rounds expect the same trace.
    GameObject* host = destroyed;
    if (!underLeaf) {
      host = world.CreateGameObject("C");
      host->transform().SetParent(&destroyed->transform());
    }
    Probe* h = AddProbe(host, "h");
    GameObject* newcomer = world.CreateGameObject("N");
    AddProbe(newcomer, "n");
    Ref<GameObject> newcomerRef(newcomer);
    // Reparents during the disabling pass. The newcomer must still be reached by that pass, so
    // that n.OnDisable comes before the first OnDestroy.
    h->onDisable = [&] { newcomer->transform().SetParent(&host->transform()); };
    trace.clear();
    world.DestroyImmediate(destroyed);
    EXPECT_EQ(trace, (Trace{"h.OnDisable", "n.OnDisable", "h.OnDestroy", "n.OnDestroy"}));
    EXPECT_FALSE(newcomerRef);
  }
}

// Looks, from its destructor, at its own object and at another through Refs.
class RefWatcher : public Component {
 public:
  RefWatcher(std::vector<bool>& seen, GameObject* other) : seen_(seen), other_(other) {}
  // Adds two flags per watcher, its own object first; the vector must outlive the watcher.
  ~RefWatcher() override {
    seen_.push_back(static_cast<bool>(self_));
    seen_.push_back(static_cast<bool>(other_));
  }

 protected:
  // The objects in use are active, so Awake has run, and self_ is set, by the time AddComponent
  // returns.
  void Awake() override { self_ = Ref<GameObject>(&gameObject()); }

 private:
  std::vector<bool>& seen_;
  Ref<GameObject> self_;
  Ref<GameObject> other_;
};

TEST_F(LifecycleTest, DestructorsFindTheirDestroyedSubtreeEmptyThroughRefs) {
  std::vector<bool> seen;
  GameObject* parent = world.CreateGameObject("P");
  GameObject* child = world.CreateGameObject("C");
  child->transform().SetParent(&parent->transform());
  child->AddComponent<RefWatcher>(seen, parent);  // freed while its parent is being freed
  parent->AddComponent<RefWatcher>(seen, child);  // freed after its parent's children
  world.DestroyImmediate(parent);
  // Two watchers with two flags each. All are false only if the Refs of the whole subtree are
  // emptied before any destructor in it runs.
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, false}));
}

}  // namespace
}  // namespace engine
