/*
 * Checks loading and unloading of scenes through the scene manager, from the JSON text to the live
 * objects in a world. A request returns an operation handle at once, and the work is finished by a
 * later world step, so the tests request, step and then look at the handle. The same handle is
 * followed through polling, a completion callback, a component routine and an awaiting task.
 * Requests for scenes that do not exist end as failed operations, while faulty scene content
 * throws from the request itself.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/ContentError.h"
#include "engine/scenes/SceneManager.h"
#include "engine/scenes/SceneReference.h"
#include "engine/tasks/Task.h"
#include "tests/engine/assets/ContentTestTypes.h"
#include "tests/engine/assets/TempContent.h"

namespace engine {
namespace {

using test::Gun;
using test::Health;
using test::Turret;

// The Health sits on the child Body and not on the root, so a reference to it has to name a path.
// The range of 3 and maxHealth of 10 are the values an instance has when nothing overrides them.
constexpr const char* kEnemy = R"({"$type": "Template", "root": {
  "name": "Enemy", "tag": "Enemy",
  "components": [{"$type": "Turret", "range": 3, "health": {"$ref": "Body", "component": "Health"}}],
  "children": [{"name": "Body", "components": [{"$type": "Health", "maxHealth": 10}]}]}})";

// Two instances of one template, of which only Enemy B is overridden. An override path starts at
// the instance root, so "" is Enemy B itself and "Body" its child. References inside overrides and
// on Spawn start at the scene instead, which is why they can name another root, as in "Enemy
// B/Body".
constexpr const char* kArena = R"({"$type": "Scene", "objects": [
  {"template": "@templates/enemy", "name": "Enemy A", "transform": {"position": [-2, 0, 0]}},
  {"template": "@templates/enemy", "name": "Enemy B", "transform": {"position": [2, 0, 0]},
   "overrides": [{"path": "Body", "component": "Health", "fields": {"maxHealth": 50}},
                 {"path": "", "component": "Turret", "fields": {"range": 9, "base": {"$ref": "Spawn"}}}]},
  {"name": "Spawn", "components": [{"$type": "Turret", "target": {"$ref": "Enemy B/Body"}, "health": {"$ref": "Enemy A/Body"}}]}
]})";

// Starts, from Update, a load of the scene it is told about and notes when it finished.
class Requester : public Component {
 public:
  // Stays null until the test sets it, and Update does nothing before that.
  SceneAsset* scene = nullptr;
  SceneOperation operation;
  std::int64_t requestedIn = -1;
  // Set by the routine and not by Update, so the test can tell when the operation finished from
  // when the waiting routine was resumed.
  bool routineSawIt = false;

 protected:
  void Update() override {
    // The handle doubles as the "already asked" flag: once it is valid, later updates return here
    // and the scene is requested only once.
    if (scene == nullptr || operation.isValid()) return;
    operation = world().GetSubsystem<SceneManager>()->LoadSceneAsync(*scene, LoadSceneMode::Additive);
    // Keeps the number of the requesting frame, so the test can count frames from the request to
    // the finished load.
    requestedIn = world().time().frameCount;
    StartRoutine(WaitFor(operation));
  }

 private:
  // The handle is taken by value so that the coroutine keeps its own copy while it is suspended.
  Routine WaitFor(SceneOperation op) {
    co_await op.WaitForCompletion();
    routineSawIt = op.isDone();
  }
};

// The log is held by reference across the suspension, so it must outlive the task. It gets
// "waiting" before the first suspension and the outcome after it.
Task<> AwaitInTask(SceneOperation op, std::vector<std::string>& log) {
  log.push_back("waiting");
  co_await op;
  log.push_back(op.status() == SceneOperationStatus::Succeeded ? "loaded" : "failed");
}

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() : database(content.root(), engine::EngineContent()), scenes(world.Subsystem<SceneManager>()) {
    // The component types have to be registered before a template or scene that names them is
    // loaded.
    test::RegisterTestContentTypes(database.types());
    content.Write("templates/enemy", kEnemy);
    content.Write("scenes/arena", kArena);
    content.Write("scenes/empty", R"({"$type": "Scene", "objects": [{"name": "Nothing"}]})");
    content.Write("scenes/boot", R"({"$type": "Scene", "objects": [{"name": "Boot"}]})");
    // The order of buildScenes gives the build indexes the tests use: boot is 0, arena is 1 and
    // empty is 2.
    content.Write("settings/project", R"({"$type": "ProjectSettings", "tags": ["Enemy"],
      "buildScenes": ["@scenes/boot", "@scenes/arena", "@scenes/empty"]})");
    scenes.SetAssetDatabase(database);
  }

  // Requests a load and runs the one step it needs to finish. Use it only for loads that should
  // succeed, because the scene pointer is dereferenced without a null check.
  Scene& LoadNow(std::string_view path, LoadSceneMode mode = LoadSceneMode::Additive) {
    SceneOperation op = scenes.LoadSceneAsync(path, mode);
    world.Step(0.1f);
    EXPECT_TRUE(op.isDone());
    return *op.scene();
  }

  // The order of these members matters: the database is built from the content root, and scenes is
  // bound to a subsystem of the world, so each must come after what it uses.
  test::TempContent content;
  AssetDatabase database{"assets", engine::EngineContent()};
  engine::EngineWorld world;
  SceneManager& scenes;
};

TEST_F(SceneManagerTest, ASceneWithTwoTemplateInstancesAndOverrides) {
  Scene& arena = LoadNow("@scenes/arena");
  ASSERT_EQ(arena.rootCount(), 3);
  const auto roots = arena.GetRootGameObjects();
  GameObject* a = roots[0];
  GameObject* b = roots[1];
  EXPECT_EQ(a->name(), "Enemy A");
  EXPECT_EQ(b->name(), "Enemy B");
  EXPECT_EQ(a->tag(), "Enemy");
  EXPECT_EQ(a->transform().position(), Vector3(-2, 0, 0));
  EXPECT_EQ(b->transform().position(), Vector3(2, 0, 0));

  auto* turretA = a->GetComponent<Turret>();
  auto* turretB = b->GetComponent<Turret>();
  EXPECT_FLOAT_EQ(turretA->range, 3.0f);
  // Enemy B takes its range of 9 and its health of 50 from the overrides, while Enemy A keeps the
  // template's 3 and 10. An override must therefore not write into the shared template.
  EXPECT_FLOAT_EQ(turretB->range, 9.0f);
  EXPECT_FLOAT_EQ(turretA->health->maxHealth, 10.0f);
  EXPECT_FLOAT_EQ(turretB->health->maxHealth, 50.0f);
  // Each instance's own references stay inside it; scene-level ones cross between roots.
  EXPECT_EQ(turretA->health.Get(), a->transform().Find("Body")->gameObject().GetComponent<Health>());
  EXPECT_EQ(turretB->health.Get(), b->transform().Find("Body")->gameObject().GetComponent<Health>());
  EXPECT_EQ(turretB->base.Get(), roots[2]);
  auto* spawn = roots[2]->GetComponent<Turret>();
  // The reference names no component, so the Health is found through the interface type of the
  // field. The cast makes both sides pointers to that interface before they are compared.
  EXPECT_EQ(spawn->target.Get(), static_cast<test::IDamageable*>(turretB->health.Get()));
  EXPECT_EQ(spawn->health.Get(), turretA->health.Get());
  EXPECT_EQ(turretA->awakes, 1);
}

TEST_F(SceneManagerTest, ALoadFinishesNoEarlierThanTheNextFrame) {
  SceneOperation op = scenes.LoadSceneAsync("scenes/arena", LoadSceneMode::Additive);
  EXPECT_TRUE(op.isValid());
  EXPECT_FALSE(op.isDone());
  EXPECT_EQ(op.status(), SceneOperationStatus::None);
  // The request alone adds no scene to the world; that happens in the step below.
  EXPECT_EQ(world.sceneCount(), 0);
  int completions = 0;
  // The callback is added after the request, which is early enough because the operation cannot
  // finish before a step. When it runs, the scene must already be loaded and reachable through the
  // handle.
  op.completed().Add([&](const SceneOperation& done) {
    ++completions;
    EXPECT_EQ(done, op);
    EXPECT_TRUE(done.isDone());
    ASSERT_NE(done.scene(), nullptr);
    EXPECT_TRUE(done.scene()->isLoaded());
  });
  world.Step(0.1f);
  EXPECT_TRUE(op.isDone());
  EXPECT_EQ(op.status(), SceneOperationStatus::Succeeded);
  EXPECT_EQ(completions, 1);
  Scene* arena = op.scene();
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->name(), "arena");
  EXPECT_EQ(arena->path(), "scenes/arena");
  EXPECT_EQ(arena->buildIndex(), 1);
  // A further step shows that the callback is not called a second time.
  world.Step(0.1f);
  EXPECT_EQ(completions, 1);
}

TEST_F(SceneManagerTest, ALoadRequestedDuringAFrameFinishesAtTheEndOfTheNext) {
  Scene& boot = LoadNow("scenes/boot");
  auto* requester = boot.GetRootGameObjects()[0]->AddComponent<Requester>();
  requester->scene = &database.Load<SceneAsset>("scenes/empty");
  world.Step(0.1f);  // Update requests
  ASSERT_TRUE(requester->operation.isValid());
  EXPECT_FALSE(requester->operation.isDone());
  world.Step(0.1f);
  EXPECT_TRUE(requester->operation.isDone());
  // A request made by Update in frame N is done by the end of frame N + 1, not within frame N.
  EXPECT_EQ(world.time().frameCount, requester->requestedIn + 1);
  EXPECT_FALSE(requester->routineSawIt) << "the routine resumes at the next update";
  world.Step(0.1f);
  EXPECT_TRUE(requester->routineSawIt);
}

TEST_F(SceneManagerTest, TasksAwaitOperations) {
  std::vector<std::string> log;
  SceneOperation op = scenes.LoadSceneAsync("scenes/empty", LoadSceneMode::Additive);
  Task<> task = AwaitInTask(op, log);
  // The task runs up to its first suspension when it is called, so "waiting" is there before any
  // step.
  EXPECT_EQ(log, (std::vector<std::string>{"waiting"}));
  world.Step(0.1f);
  // The log is read only after two steps, so the test leaves open in which of them the task
  // resumes.
  world.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"waiting", "loaded"}));
  EXPECT_TRUE(task.IsCompleted());

  // A finished operation does not suspend.
  Task<> again = AwaitInTask(op, log);
  // No step runs between the call and this check, so the task must have run to its end inside the
  // call.
  EXPECT_TRUE(again.IsCompleted());
}

TEST_F(SceneManagerTest, SingleReplacesAdditiveAdds) {
  Scene& boot = LoadNow("scenes/boot");
  Scene& arena = LoadNow("scenes/arena", LoadSceneMode::Additive);
  EXPECT_EQ(scenes.loadedScenes(), (std::vector<Scene*>{&boot, &arena}));
  // The first scene loaded becomes the active one, and an additive load leaves it so until
  // SetActiveScene is called.
  EXPECT_EQ(scenes.activeScene(), &boot);
  scenes.SetActiveScene(arena);
  EXPECT_EQ(world.activeScene(), &arena);
  EXPECT_EQ(scenes.GetSceneByBuildIndex(1), &arena);
  EXPECT_EQ(scenes.GetSceneByPath("@scenes/boot"), &boot);

  // Single drops boot and arena from the loaded scenes, so those two references are not used after
  // this. The new scene also takes over as the active one.
  Scene& empty = LoadNow("scenes/empty", LoadSceneMode::Single);
  EXPECT_EQ(scenes.loadedScenes(), (std::vector<Scene*>{&empty}));
  EXPECT_EQ(scenes.activeScene(), &empty);
}

TEST_F(SceneManagerTest, LoadByBuildIndexUnloadByBuildIndex) {
  SceneOperation load = scenes.LoadSceneAsync(2, LoadSceneMode::Additive);
  world.Step(0.1f);
  ASSERT_NE(load.scene(), nullptr);
  EXPECT_EQ(load.scene()->path(), "scenes/empty");

  SceneOperation unload = scenes.UnloadSceneAsync(2);
  EXPECT_FALSE(unload.isDone());
  // Unloading is deferred like loading: the scene still counts until the next step.
  EXPECT_EQ(world.sceneCount(), 1);
  world.Step(0.1f);
  EXPECT_EQ(unload.status(), SceneOperationStatus::Succeeded);
  EXPECT_EQ(world.sceneCount(), 0);
  EXPECT_EQ(load.scene(), nullptr) << "the load's scene is gone";

  // Nothing with index 2 is loaded any more. The request still returns an operation, and the
  // failure shows in its status and error after a step.
  SceneOperation missing = scenes.UnloadSceneAsync(2);
  world.Step(0.1f);
  EXPECT_EQ(missing.status(), SceneOperationStatus::Failed);
  EXPECT_EQ(missing.error(), "no loaded scene has build index 2");
}

// Asking for a scene that is not there is the caller's mistake: it is logged, and the operation fails without
// touching the scenes that are loaded, even in Single mode.
TEST_F(SceneManagerTest, ALoadOfNoSceneLogsAndFailsLeavingTheLoadedScenes) {
  Scene& loaded = LoadNow("scenes/empty", LoadSceneMode::Single);
  SceneReference none;
  // Created after the first load, so that it captures only what the two failing requests log.
  LogCapture capture;
  // The build list has three scenes, 0 to 2, so index 7 names none.
  SceneOperation byIndex = scenes.LoadSceneAsync(7);
  SceneOperation byReference = scenes.LoadSceneAsync(none);
  EXPECT_EQ(capture.Messages(LogLevel::Error),
            (std::vector<std::string>{"Loading a scene failed: no scene has build index 7",
                                      "Loading a scene failed: the scene reference is empty"}));
  world.Step(0.1f);
  EXPECT_EQ(byIndex.status(), SceneOperationStatus::Failed);
  EXPECT_EQ(byIndex.error(), "no scene has build index 7");
  EXPECT_EQ(byReference.status(), SceneOperationStatus::Failed);
  EXPECT_EQ(byReference.error(), "the scene reference is empty");
  EXPECT_EQ(byIndex.scene(), nullptr);
  EXPECT_EQ(scenes.loadedScenes(), (std::vector<Scene*>{&loaded}));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2) << "logged once, when asked";
}

TEST_F(SceneManagerTest, UnloadByReferenceReleasesTheLoadHandle) {
  SceneReference reference(database.LoadRef<SceneAsset>("scenes/arena"));
  EXPECT_FALSE(reference.operationHandle().isValid());
  SceneOperation load = scenes.LoadSceneAsync(reference, LoadSceneMode::Additive);
  // Loading through a reference stores the operation in it, which is how the reference can later
  // be used to unload that scene.
  EXPECT_EQ(reference.operationHandle(), load);
  world.Step(0.1f);
  ASSERT_TRUE(reference.operationHandle().isValid());
  ASSERT_NE(reference.operationHandle().scene(), nullptr);

  SceneOperation unload = scenes.UnloadSceneAsync(reference);
  world.Step(0.1f);
  EXPECT_EQ(unload.status(), SceneOperationStatus::Succeeded);
  EXPECT_FALSE(reference.operationHandle().isValid());
  EXPECT_EQ(world.sceneCount(), 0);

  // The first unload cleared the stored handle, so there is nothing left for the reference to
  // unload and the operation fails.
  SceneOperation again = scenes.UnloadSceneAsync(reference);
  world.Step(0.1f);
  EXPECT_EQ(again.status(), SceneOperationStatus::Failed);
}

TEST_F(SceneManagerTest, ReleasingAHandleInvalidatesItsCopies) {
  SceneOperation op = scenes.LoadSceneAsync("scenes/empty", LoadSceneMode::Additive);
  SceneOperation copy = op;
  // Validity is shared between copies of a handle, so releasing one makes the other invalid too.
  copy.Release();
  EXPECT_FALSE(op.isValid());
  world.Step(0.1f);
  // Being done can still be read from a released handle; losing validity does not cancel the load.
  EXPECT_TRUE(op.isDone()) << "the load itself goes on";
  EXPECT_EQ(world.sceneCount(), 1);
  EXPECT_FALSE(SceneOperation().isValid());
}

TEST_F(SceneManagerTest, ScenesAreCheckedWhenTheyLoad) {
  content.Write("scenes/bad", R"({"$type": "Scene", "objects": [
    {"template": "@templates/enemy", "overrides": [{"path": "Body", "component": "Health", "fields": {"armor": 2}}]}]})");
  try {
    // The error comes out of the call itself, before any step, unlike a missing build index, which
    // is logged and ends as a failed operation.
    scenes.LoadSceneAsync("scenes/bad", LoadSceneMode::Additive);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "scenes/bad.json: objects[0].overrides[0].fields.armor: unknown field");
  }
  // A request that throws must leave nothing queued for the next step.
  EXPECT_EQ(scenes.pendingCount(), 0);
}

}  // namespace
}  // namespace engine
