/*
 * Loads an application scene and then a sample level from the fixtures, and checks that scopes,
 * injection, stored references and unloading work together. The application scope offers the
 * scoreboard and the clock; the level scope, its child, offers the arena, the sentry template and
 * a factory. A sentry receives its services in Inject and uses them in Awake, so injection has to
 * come first. LoadLevel keeps the parent override open for the whole load, which is what ties the
 * two scopes together.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/World.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/LifetimeScopeRegistry.h"
#include "engine/di/ScopeParentOverride.h"
#include "engine/math/Quat.h"
#include "engine/scenes/SceneManager.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

// Application-wide: made by the application scope, shared by every level.
class Scoreboard {
 public:
  int sentriesWoken = 0;
};

class GameClock : public Component {
 public:
  template <class V>
  void Reflect(V&) {}
};

// Declared ahead because Arena stores pointers to sentries while each Sentry points back to its
// arena.
class Sentry;

// The level's registry of sentries; sentries join it when they wake.
class Arena : public Component {
 public:
  // Pointers the arena does not own, in the order the sentries woke; the test relies on that order
  // to tell north from south.
  std::vector<Sentry*> sentries;
  template <class V>
  void Reflect(V&) {}
};

class Sentry : public Component {
 public:
  float range = 0.0f;
  Ref<Transform> eye;
  Ref<Sentry> partner;
  // This and the two pointers below are set by Inject and are left out of Reflect, unlike the
  // range and references above, which come with the scene data.
  Arena* arena = nullptr;
  Scoreboard* scoreboard = nullptr;
  GameClock* clock = nullptr;

  void Inject(Resolver& resolver) override {
    Arena& foundArena = resolver.Resolve<Arena>();
    Scoreboard& foundScoreboard = resolver.Resolve<Scoreboard>();
    GameClock& foundClock = resolver.Resolve<GameClock>();
    // The three resolves stand above this return so that a checking pass still asks for every
    // dependency while leaving the fields null.
    if (resolver.isChecking()) return;
    arena = &foundArena;
    scoreboard = &foundScoreboard;
    clock = &foundClock;
  }
  template <class V>
  void Reflect(V& v) {
    v("range", range);
    v("eye", eye);
    v("partner", partner);
  }

 protected:
  void Awake() override {
    // There is no null check: waking before Inject has run would dereference a null arena.
    arena->sentries.push_back(this);
    ++scoreboard->sentriesWoken;
  }
};

class ISentryFactory {
 public:
  virtual ~ISentryFactory() = default;
  virtual Sentry& Create(const Vector3& position) = 0;
};

class SentryFactory : public ISentryFactory {
 public:
  // The template is resolved once, here, so a scope without one fails when the factory is made and
  // not at the first Create. The resolver is held by reference and must outlive the factory.
  explicit SentryFactory(Resolver& resolver) : resolver_(resolver), sentry_(resolver.Resolve<TemplateRef<Sentry>>()) {}
  Sentry& Create(const Vector3& position) override {
    // Going through the resolver gets the new sentry injected before it wakes, which its Awake
    // depends on.
    return resolver_.Instantiate(sentry_, position, Quaternion(1, 0, 0, 0));
  }

 private:
  Resolver& resolver_;
  TemplateRef<Sentry> sentry_;
};

class AppScope : public LifetimeScope {
 public:
  template <class V>
  void Reflect(V&) {}

 protected:
  void Configure(ContainerBuilder& builder) override {
    builder.Register<Scoreboard>();
    builder.RegisterComponentInHierarchy<GameClock>();
  }
};

class SampleScope : public LifetimeScope {
 public:
  TemplateRef<Sentry> sentry;
  template <class V>
  void Reflect(V& v) {
    v("sentry", sentry);
  }

 protected:
  void Configure(ContainerBuilder& builder) override {
    builder.RegisterComponentInHierarchy<Arena>();
    // The container gets its own copy of the reference, so the field must already be filled from
    // the scene when Configure runs.
    builder.RegisterInstance(std::make_shared<TemplateRef<Sentry>>(sentry));
    builder.Register<SentryFactory>().As<ISentryFactory>();
  }
};

// Runs up to the co_await within the call itself, so "requested" is logged before the caller has
// the task. The arguments are references and must outlive the task.
Task<> LoadLevel(SceneManager& scenes, LifetimeScope& parent, std::vector<std::string>& log) {
  // The level's scopes become children of the application scope while it loads.
  ScopeParentOverride bracket(parent);
  SceneOperation op = scenes.LoadSceneAsync("@scenes/sample", LoadSceneMode::Additive);
  log.push_back("requested");
  // The bracket is a local of the coroutine, so it stays open across this wait and closes only
  // when the body ends, after the result is logged.
  co_await op;
  log.push_back(op.status() == SceneOperationStatus::Succeeded ? "loaded" : "failed: " + op.error());
}

TEST(SampleScene, LoadsThroughTheSceneManagerUnderTheApplicationScope) {
  AssetDatabase database{REDOUBT_FIXTURES_DIR, engine::EngineContent()};
  auto& types = database.types();
  // The types must be registered before the first load, so that the component names in the scenes
  // can be turned into objects.
  types.RegisterComponent<GameClock>("GameClock");
  types.RegisterComponent<Arena>("Arena");
  types.RegisterComponent<Sentry>("Sentry");
  types.RegisterComponent<AppScope, LifetimeScope>("AppScope");
  types.RegisterComponent<SampleScope, LifetimeScope>("SampleScope");

  engine::EngineWorld world;
  auto& scenes = world.Subsystem<SceneManager>();
  scenes.SetAssetDatabase(database);
  SceneOperation app = scenes.LoadSceneAsync(0, LoadSceneMode::Additive);
  world.Step(0.02f);
  ASSERT_EQ(app.status(), SceneOperationStatus::Succeeded) << app.error();
  auto& registry = *world.GetSubsystem<LifetimeScopeRegistry>();
  AppScope* appScope = registry.Find<AppScope>();
  ASSERT_NE(appScope, nullptr);

  std::vector<std::string> log;
  // The log is declared before the task because the coroutine writes to it by reference in later
  // steps.
  Task<> loading = LoadLevel(scenes, *appScope, log);
  EXPECT_EQ(log, (std::vector<std::string>{"requested"}));
  world.StepFrames(3, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"requested", "loaded"}));
  EXPECT_EQ(registry.parentOverride(), nullptr) << "the bracket closed with the load";

  Scene* level = scenes.GetSceneByPath("scenes/sample");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->buildIndex(), 1);
  auto* sampleScope = registry.Find<SampleScope>();
  ASSERT_NE(sampleScope, nullptr);
  EXPECT_EQ(sampleScope->parent(), appScope);
  EXPECT_EQ(registry.scopes(), (std::vector<LifetimeScope*>{appScope, sampleScope}));

  // Both instances woke injected: into the level's arena, counting on the application's scoreboard.
  Arena* arena = world.FindAnyObjectByType<Arena>();
  ASSERT_NE(arena, nullptr);
  ASSERT_EQ(arena->sentries.size(), 2u);
  Sentry* north = arena->sentries[0];
  Sentry* south = arena->sentries[1];
  EXPECT_EQ(north->gameObject().name(), "North Sentry");
  EXPECT_EQ(south->gameObject().name(), "South Sentry");
  EXPECT_EQ(north->clock, world.FindAnyObjectByType<GameClock>());
  Scoreboard& scoreboard = appScope->container().Resolve<Scoreboard>();
  EXPECT_EQ(north->scoreboard, &scoreboard);
  EXPECT_EQ(scoreboard.sentriesWoken, 2);

  EXPECT_FLOAT_EQ(north->range, 4.0f);
  EXPECT_FLOAT_EQ(south->range, 9.0f);
  EXPECT_EQ(south->partner.Get(), north);
  // North names no partner, and an unset reference tests as false.
  EXPECT_FALSE(north->partner);
  EXPECT_EQ(north->eye.Get(), north->transform().Find("Head/Eye"));
  EXPECT_EQ(south->eye.Get(), south->transform().Find("Head/Eye"));
  EXPECT_EQ(south->transform().Find("Head")->localPosition(), Vector3(0, 2, 0));
  // This is a world position, worked out through the parents of the eye, so a small rounding error
  // is allowed.
  EXPECT_NEAR(south->eye->position().z, -10.25f, 1e-4);
  EXPECT_EQ(north->gameObject().layer(), 2);

  // Objects made during play are injected through the level's scope.
  auto& factory = sampleScope->container().Resolve<ISentryFactory>();
  // No step runs between this call and the checks, so the sentry is injected and awake by the time
  // Create returns: the arena goes from two sentries to three, and so does the scoreboard.
  Sentry& third = factory.Create(Vector3(3, 0, 0));
  EXPECT_EQ(arena->sentries.size(), 3u);
  EXPECT_EQ(arena->sentries.back(), &third);
  EXPECT_EQ(third.transform().position(), Vector3(3, 0, 0));
  EXPECT_EQ(scoreboard.sentriesWoken, 3);

  // 1 is the build index checked on the level above; the application scene at 0 stays loaded.
  SceneOperation unload = scenes.UnloadSceneAsync(1);
  world.Step(0.02f);
  EXPECT_EQ(unload.status(), SceneOperationStatus::Succeeded);
  EXPECT_EQ(registry.scopes(), (std::vector<LifetimeScope*>{appScope}));
  // The world is asked again because the arena pointer from before belongs to the unloaded level.
  EXPECT_EQ(world.FindAnyObjectByType<Arena>(), nullptr);
  EXPECT_EQ(&appScope->container().Resolve<Scoreboard>(), &scoreboard) << "the application scope lives on";
}

}  // namespace
}  // namespace engine
