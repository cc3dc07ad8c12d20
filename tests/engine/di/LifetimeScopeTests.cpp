/*
 * Tests dependency injection tied to scenes: a LifetimeScope builds a container when it wakes, its
 * scene's components are injected from it before their Awake, and it disposes what it made when it
 * goes. The fixture writes scene and template files to temporary content, loads them through the
 * SceneManager and steps the world so that the load completes. An application scope or the
 * RootScope supplies shared services, among them a Journal in which components and services record
 * what happened. The components here resolve everything first, ask isChecking(), and store only
 * after that, Hasty being the deliberate exception.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Assert.h"
#include "engine/core/Event.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/LifetimeScope.h"
#include "engine/di/LifetimeScopeRegistry.h"
#include "engine/di/ResolveException.h"
#include "engine/di/RootScope.h"
#include "engine/di/ScopeParentOverride.h"
#include "engine/math/Quat.h"
#include "engine/reflect/ContentError.h"
#include "engine/scenes/SceneManager.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/support/AssertionFired.h"

namespace engine {
namespace {

// The application scope's record of what happened.
struct Journal {
  // The journal belongs to the application's side, so this count carries on when a level is
  // unloaded and loaded again.
  int factoriesMade = 0;
  std::vector<std::string> lines;
};

class AppService {};

class IEnemyFactory {
 public:
  virtual ~IEnemyFactory() = default;
  virtual int id() const = 0;
};

class EnemyFactory : public IEnemyFactory {
 public:
  // Each new factory raises the shared count and takes it as its id, so ids tell a reused factory
  // from a new one.
  explicit EnemyFactory(Resolver& resolver) : id_(++resolver.Resolve<Journal>().factoriesMade) {}
  int id() const override { return id_; }

 private:
  int id_;
};

class WaveManager : public Component {
 public:
  Event<int> onWave;
  template <class V>
  void Reflect(V&) {}
};

class ITutorial {
 public:
  virtual ~ITutorial() = default;
};

class TutorialManager : public Component, public ITutorial, public IInitializable, public IDisposable {
 public:
  Journal* journal = nullptr;
  void Inject(Resolver& resolver) override {
    Journal* found = resolver.TryResolve<Journal>();
    // During a checking pass Inject must only resolve. Whatever is missing then comes to light
    // while the component is still unchanged, and a later pass does the storing.
    if (resolver.isChecking()) return;
    journal = found;
  }
  void Initialize() override {
    // The journal is optional, so without one the manager runs silently.
    if (journal) journal->lines.push_back("tutorial initialize");
  }
  void Dispose() override {
    if (journal) journal->lines.push_back("tutorial dispose");
  }
  template <class V>
  void Reflect(V&) {}

 protected:
  void Awake() override {
    if (journal) journal->lines.push_back("tutorial awake");
  }
};

// Subscribes in Awake to a manager it was injected with.
class Listener : public Component {
 public:
  Ref<WaveManager> waves;  // may go first when the scenes unload
  IEnemyFactory* factory = nullptr;
  AppService* app = nullptr;
  ITutorial* tutorial = nullptr;
  Journal* journal = nullptr;
  // Set in Awake from whether waves was already filled in, since a look after loading could not
  // tell which came first.
  bool injectedBeforeAwake = false;
  int injections = 0;
  int lastWave = -1;

  void Inject(Resolver& resolver) override {
    // The first two are required: Resolve throws if either is missing, which leaves Inject before
    // anything is stored. The other three are optional and may come back null.
    WaveManager& foundWaves = resolver.Resolve<WaveManager>();
    IEnemyFactory& foundFactory = resolver.Resolve<IEnemyFactory>();
    AppService* foundApp = resolver.TryResolve<AppService>();
    ITutorial* foundTutorial = resolver.TryResolve<ITutorial>();
    Journal* foundJournal = resolver.TryResolve<Journal>();
    if (resolver.isChecking()) return;
    // Counted after the check, so a tree that is first checked and then injected still counts as
    // 1.
    ++injections;
    waves = &foundWaves;
    factory = &foundFactory;
    app = foundApp;
    tutorial = foundTutorial;
    journal = foundJournal;
  }
  void OnWave(int wave) { lastWave = wave; }
  template <class V>
  void Reflect(V&) {}

 protected:
  void Awake() override {
    injectedBeforeAwake = static_cast<bool>(waves);
    if (journal) journal->lines.push_back("listener awake");
    if (waves) waves->onWave.Add(this, &Listener::OnWave);
  }
  void OnDestroy() override {
    // The Ref turns false once the manager is destroyed, so a listener that outlives it does not
    // touch its event.
    if (waves) waves->onWave.Remove(this, &Listener::OnWave);
  }
};

class Sleeper : public Component {
 public:
  bool injected = false;
  bool awoke = false;
  void Inject(Resolver& resolver) override {
    if (!resolver.isChecking()) injected = true;
  }
  template <class V>
  void Reflect(V&) {}

 protected:
  void Awake() override { awoke = true; }
};

// A window of the persistent scene that needs the level's wave manager: injected on demand.
class Window : public Component {
 public:
  WaveManager* waves = nullptr;
  AppService* app = nullptr;
  int injections = 0;

  // Loading a scene and Instantiate both pass over such a component. InjectGameObject and
  // TryInjectFromLoadedScopes do inject it.
  bool InjectsOnDemand() const override { return true; }
  void Inject(Resolver& resolver) override {
    // AppService comes first, so a failure over WaveManager happens with one service already
    // found. Keeping it in a local is what leaves app null in that case.
    auto& foundApp = resolver.Resolve<AppService>();
    auto& foundWaves = resolver.Resolve<WaveManager>();
    if (resolver.isChecking()) return;
    app = &foundApp;
    waves = &foundWaves;
    ++injections;
  }
  template <class V>
  void Reflect(V&) {}
};

// Needs only the application's service, which the root scope has.
class AppReader : public Component {
 public:
  AppService* app = nullptr;
  int injections = 0;

  bool InjectsOnDemand() const override { return true; }
  void Inject(Resolver& resolver) override {
    AppService& found = resolver.Resolve<AppService>();
    if (resolver.isChecking()) return;
    app = &found;
    ++injections;
  }
};

// Stores as it resolves, so a tree it is in could not be left as it was.
class Hasty : public Component {
 public:
  AppService* app = nullptr;
  void Inject(Resolver& resolver) override { app = &resolver.Resolve<AppService>(); }
};

// Carries the assertion's message in the exception, so that a test can compare the text.
[[noreturn]] void Throw(const AssertionFailure& failure) { throw std::logic_error(std::string(failure.message)); }

class LevelScope : public LifetimeScope {
 public:
  template <class V>
  void Reflect(V&) {}

 protected:
  void Configure(ContainerBuilder& builder) override {
    // Finds the component in the scope's own scene. If there is none, this throws and the scene
    // fails to load, so each level file for this scope needs a WaveManager and a Sleeper.
    builder.RegisterComponentInHierarchy<WaveManager>();
    builder.RegisterComponentInHierarchy<Sleeper>();
    builder.Register<EnemyFactory>().As<IEnemyFactory>();
    // Optional, and only when active: an inactive tutorial is not registered.
    if (auto* tutorial = builder.FindInLoadedScenes<TutorialManager>()) {
      // The tutorial then answers both to ITutorial, which Listener asks for, and to its own
      // class. Its Initialize and Dispose are run along with the scope as well.
      builder.RegisterComponent(*tutorial).AsImplementedInterfaces<ITutorial>().AsSelf();
    }
  }
};

class LifetimeScopeTest : public ::testing::Test {
 protected:
  // The database initialiser here replaces the default one given at the member, so files are read
  // from the temporary content and not from "assets".
  LifetimeScopeTest() : database(content.root(), engine::EngineContent()), scenes(world.Subsystem<SceneManager>()) {
    auto& types = database.types();
    types.RegisterComponent<WaveManager>("WaveManager");
    types.RegisterComponent<TutorialManager>("TutorialManager");
    types.RegisterComponent<Listener>("Listener");
    types.RegisterComponent<Sleeper>("Sleeper");
    types.RegisterComponent<Window>("Window");
    types.RegisterComponent<LevelScope, LifetimeScope>("LevelScope");
    scenes.SetAssetDatabase(database);
    // The order of the roots matters to the tests: Asleep is looked up as index 4, and Managers
    // stands before the two listeners, so the tutorial wakes first. Tutorial is a child and
    // therefore out of reach for Find, which looks at roots.
    content.Write("scenes/level", R"({"$type": "Scene", "objects": [
      {"name": "Scope", "components": [{"$type": "LevelScope"}]},
      {"name": "Managers", "components": [{"$type": "WaveManager"}],
       "children": [{"name": "Tutorial", "components": [{"$type": "TutorialManager"}]}]},
      {"name": "Player", "components": [{"$type": "Listener"}]},
      {"name": "Ally", "components": [{"$type": "Listener"}]},
      {"name": "Asleep", "active": false, "components": [{"$type": "Sleeper"}]}
    ]})");
    content.Write("templates/grunt",
                  R"({"$type": "Template", "root": {"name": "Grunt", "components": [{"$type": "Listener"}]}})");
    content.Write("templates/window",
                  R"({"$type": "Template", "root": {"name": "Window", "components": [{"$type": "Window"}]}})");
    // This scope is a plain LifetimeScope that registers nothing, so the window cannot get its
    // wave manager from it.
    content.Write("scenes/persistent", R"({"$type": "Scene", "objects": [
      {"name": "Scope", "components": [{"$type": "LifetimeScope"}]},
      {"name": "Window", "components": [{"$type": "Window"}]}
    ]})");
    // Has no components at all, which makes a typed Instantiate fail.
    content.Write("templates/rock", R"({"$type": "Template", "root": {"name": "Rock"}})");
  }

  // The application scope, in a persistent scene made in code.
  LifetimeScope& MakeAppScope() {
    Scene& persistent = world.CreateScene("persistent");
    GameObject* go = world.CreateGameObject("App", &persistent);
    // On an active object AddComponent would wake the scope at once, and it would build its
    // container before SetConfigure had given it anything to register. Holding the lifecycle
    // delays that until ReleaseLifecycle.
    go->HoldLifecycle();
    auto* scope = go->AddComponent<LifetimeScope>();
    scope->SetConfigure([this](ContainerBuilder& builder) {
      builder.RegisterInstance(journal);
      builder.Register<AppService>();
    });
    go->ReleaseLifecycle();
    return *scope;
  }

  Scene& Load(std::string_view path) {
    // Additive, so that scenes already present, such as the application's, stay loaded. The load
    // finishes inside the Step that follows.
    SceneOperation op = scenes.LoadSceneAsync(path, LoadSceneMode::Additive);
    world.Step(0.1f);
    EXPECT_EQ(op.status(), SceneOperationStatus::Succeeded) << op.error();
    return *op.scene();
  }
  void Unload(Scene& scene) {
    scenes.UnloadSceneAsync(scene);
    world.Step(0.1f);
  }
  // Matches the names of root objects only, whatever the parameter is called, and gives null if no
  // root has that name.
  template <class T>
  T* Find(Scene& scene, const char* path) {
    for (GameObject* root : scene.GetRootGameObjects()) {
      if (root->name() == path) return root->GetComponent<T>();
    }
    return nullptr;
  }

  // Members are initialised from top to bottom: database needs content.root(), and scenes refers
  // to a subsystem of world, so each has to follow what it uses.
  test::TempContent content;
  AssetDatabase database{"assets", engine::EngineContent()};
  engine::EngineWorld world;
  SceneManager& scenes;
  // The fixture keeps its own share, so the lines can still be read after the scope holding the
  // journal is gone.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(LifetimeScopeTest, ASceneIsInjectedFromItsScopeBeforeAnythingWakes) {
  MakeAppScope();
  // While the bracket lives, newly built scopes take the application scope as parent. Without it
  // the level could not find the Journal that the EnemyFactory constructor requires.
  ScopeParentOverride bracket(*world.GetSubsystem<LifetimeScopeRegistry>()->Find<LifetimeScope>());
  Scene& level = Load("scenes/level");
  auto* player = Find<Listener>(level, "Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->injectedBeforeAwake);
  EXPECT_EQ(player->injections, 1);
  EXPECT_NE(player->app, nullptr) << "resolved from the application scope";
  EXPECT_NE(player->tutorial, nullptr);

  // It subscribed when it woke, to the manager it was given.
  Find<WaveManager>(level, "Managers")->onWave.Invoke(3);
  EXPECT_EQ(player->lastWave, 3);
  EXPECT_EQ(Find<Listener>(level, "Ally")->lastWave, 3);

  // An inactive object's component is injected, and registered, but not awake.
  auto* sleeper = level.GetRootGameObjects()[4]->GetComponent<Sleeper>();
  EXPECT_TRUE(sleeper->injected);
  EXPECT_FALSE(sleeper->awoke);
  auto* scope = Find<LevelScope>(level, "Scope");
  // Being registered does not depend on being active, so the container hands out the sleeping
  // component itself.
  EXPECT_EQ(&scope->container().Resolve<Sleeper>(), sleeper);
}

TEST_F(LifetimeScopeTest, EntryPointsRunWhenTheScopeIsBuiltAndWhenItsSceneUnloads) {
  LifetimeScope& app = MakeAppScope();
  ScopeParentOverride bracket(app);
  Scene& level = Load("scenes/level");
  // Initialize runs while the scope is being built, ahead of any Awake. The Awake calls then
  // follow the order of the objects in the file: Tutorial, Player, Ally.
  EXPECT_EQ(journal->lines,
            (std::vector<std::string>{"tutorial initialize", "tutorial awake", "listener awake", "listener awake"}));
  Unload(level);
  EXPECT_EQ(journal->lines.back(), "tutorial dispose");
}

TEST_F(LifetimeScopeTest, AnInactiveTutorialIsNotRegistered) {
  // Here the Sleeper sits on Managers, because LevelScope cannot be configured without one.
  content.Write("scenes/quiet", R"({"$type": "Scene", "objects": [
    {"name": "Scope", "components": [{"$type": "LevelScope"}]},
    {"name": "Managers", "components": [{"$type": "WaveManager"}, {"$type": "Sleeper"}],
     "children": [{"name": "Tutorial", "active": false, "components": [{"$type": "TutorialManager"}]}]},
    {"name": "Player", "components": [{"$type": "Listener"}]}]})");
  LifetimeScope& app = MakeAppScope();
  ScopeParentOverride bracket(app);
  Scene& level = Load("scenes/quiet");
  auto* player = Find<Listener>(level, "Player");
  EXPECT_EQ(player->tutorial, nullptr);
  EXPECT_TRUE(player->injectedBeforeAwake);
  // Neither tutorial line appears: its object is inactive, so it does not wake, and it was not
  // registered, so it is not initialised.
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"listener awake"}));
}

TEST_F(LifetimeScopeTest, OneInstancePerScopeAndANewOneAfterTheSceneReloads) {
  LifetimeScope& app = MakeAppScope();
  ScopeParentOverride bracket(app);
  Scene& first = Load("scenes/level");
  IEnemyFactory* factory = Find<Listener>(first, "Player")->factory;
  EXPECT_EQ(Find<Listener>(first, "Ally")->factory, factory);
  EXPECT_EQ(factory->id(), 1);
  Unload(first);
  Scene& second = Load("scenes/level");
  // Compares ids and not addresses, since a new factory may be placed where the old one was.
  EXPECT_EQ(Find<Listener>(second, "Player")->factory->id(), 2);
  EXPECT_EQ(journal->factoriesMade, 2);
}

TEST_F(LifetimeScopeTest, ScopesAreListedInLoadOrderWhileTheyLive) {
  LifetimeScope& app = MakeAppScope();
  auto& registry = *world.GetSubsystem<LifetimeScopeRegistry>();
  LifetimeScope* level = nullptr;
  {
    ScopeParentOverride bracket(app);
    Scene& scene = Load("scenes/level");
    level = Find<LevelScope>(scene, "Scope");
    EXPECT_EQ(registry.parentOverride(), &app);
  }
  // Leaving the block ends the override, but the level keeps the parent that it took when it was
  // built.
  EXPECT_EQ(registry.parentOverride(), nullptr);
  EXPECT_EQ(level->parent(), &app);
  EXPECT_EQ(registry.scopes(), (std::vector<LifetimeScope*>{&app, level}));
  EXPECT_EQ(registry.Find<LevelScope>(), level);
  Unload(level->gameObject().scene());
  EXPECT_EQ(registry.scopes(), (std::vector<LifetimeScope*>{&app}));
}

TEST_F(LifetimeScopeTest, InjectionTriesTheLoadedScopesInTurnAndReportsFailure) {
  LifetimeScope& app = MakeAppScope();
  auto& registry = *world.GetSubsystem<LifetimeScopeRegistry>();
  GameObject* window = world.CreateGameObject("Window", &app.gameObject().scene());
  // Deactivated before the Listener is added, so that it does not wake without its dependencies.
  window->SetActive(false);
  window->AddComponent<Listener>();

  std::string error;
  // The application scope is the only one loaded and it has no WaveManager. Null says that no
  // scope would do, and the error names what was missing.
  EXPECT_EQ(registry.TryInjectFromLoadedScopes(*window, &error), nullptr);
  EXPECT_NE(error.find("WaveManager"), std::string::npos) << error;

  ScopeParentOverride bracket(app);
  Scene& level = Load("scenes/level");
  LifetimeScope* satisfied = registry.TryInjectFromLoadedScopes(*window, &error);
  EXPECT_EQ(satisfied, Find<LevelScope>(level, "Scope"));
  EXPECT_TRUE(window->GetComponent<Listener>()->waves);
}

TEST_F(LifetimeScopeTest, InstantiateInjectsTheNewTreeBeforeItWakes) {
  LifetimeScope& app = MakeAppScope();
  ScopeParentOverride bracket(app);
  Scene& level = Load("scenes/level");
  Resolver& resolver = Find<LevelScope>(level, "Scope")->container();

  GameObject& grunt =
      resolver.Instantiate(database.Load<Template>("templates/grunt"), Vector3(1, 0, 2), Quat::Euler(0, 0, 0));
  auto* listener = grunt.GetComponent<Listener>();
  EXPECT_TRUE(listener->injectedBeforeAwake);
  EXPECT_EQ(grunt.transform().position(), Vector3(1, 0, 2));
  // With no parent given, the new object lands in the active scene.
  EXPECT_EQ(&grunt.scene(), world.activeScene());

  // A typed reference makes Instantiate return the component instead of its game object.
  TemplateRef<Listener> typed(&database.Load<Template>("templates/grunt"));
  Listener& made = resolver.Instantiate(typed, &grunt.transform());
  EXPECT_EQ(made.gameObject().transform().parent(), &grunt.transform());
  EXPECT_TRUE(made.injectedBeforeAwake);

  // Taken just before the failing call, so an instance left behind would show up as one extra
  // root.
  const int objectsBefore = grunt.scene().rootCount();
  TemplateRef<Listener> rock(&database.Load<Template>("templates/rock"));
  try {
    resolver.Instantiate(rock);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), "templates/rock.json: root: has no engine::(anonymous namespace)::Listener");
  }
  EXPECT_EQ(grunt.scene().rootCount(), objectsBefore) << "nothing is left of the failed instance";
}

TEST_F(LifetimeScopeTest, ASceneWhoseInjectionFailsDoesNotLoad) {
  // There is no WaveManager, so the first registration in LevelScope::Configure fails.
  content.Write("scenes/broken", R"({"$type": "Scene", "objects": [
    {"name": "Scope", "components": [{"$type": "LevelScope"}]},
    {"name": "Player", "components": [{"$type": "Listener"}]}]})");
  LogCapture capture;
  SceneOperation op = scenes.LoadSceneAsync("scenes/broken", LoadSceneMode::Additive);
  bool completed = false;
  // Subscribed before the Step, because the load ends, and fails, inside it.
  op.completed().Add([&](const SceneOperation&) { completed = true; });
  world.Step(0.1f);
  EXPECT_TRUE(completed);
  EXPECT_EQ(op.status(), SceneOperationStatus::Failed);
  EXPECT_EQ(
      op.error(),
      "Cannot resolve engine::(anonymous namespace)::WaveManager: no engine::(anonymous namespace)::WaveManager in "
      "the hierarchy of scene \"broken\"");
  EXPECT_EQ(op.scene(), nullptr);
  // No application scope was made in this test, so zero means that the half-loaded scene itself
  // was removed.
  EXPECT_EQ(world.sceneCount(), 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Exception, "Loading scene scenes/broken: " + op.error()));
  EXPECT_TRUE(world.GetSubsystem<LifetimeScopeRegistry>()->scopes().empty());
}

class Disposer : public IDisposable {
 public:
  explicit Disposer(Resolver& resolver) : journal(resolver.Resolve<Journal>()) {}
  void Dispose() override { journal.lines.push_back("disposed"); }
  Journal& journal;
};

TEST_F(LifetimeScopeTest, AScopeMadeInCodeBuildsWhenItWakesAndDisposesWhenDestroyed) {
  GameObject* go = world.CreateGameObject("Scope");
  // An inactive object does not wake its components, which leaves time to set the callback.
  // SetActive(true) then builds the scope.
  go->SetActive(false);
  auto* scope = go->AddComponent<LifetimeScope>();
  scope->SetConfigure([this](ContainerBuilder& builder) {
    builder.RegisterInstance(journal);
    builder.RegisterEntryPoint<Disposer>();
  });
  EXPECT_FALSE(scope->isBuilt());
  {
    // The throwing handler covers just this block, where asking an unbuilt scope for its container
    // has to assert.
    ScopedAssertionHandler throwing(&::test::AssertionFired::Throw);
    EXPECT_THROW(scope->container(), ::test::AssertionFired);
  }
  go->SetActive(true);
  EXPECT_TRUE(scope->isBuilt());
  EXPECT_EQ(&scope->container().Resolve<Journal>(), journal.get());
  world.Destroy(go);
  world.Step(0.1f);
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"disposed"}));
}

TEST_F(LifetimeScopeTest, AnExplicitParentWinsOverTheBracket) {
  LifetimeScope& app = MakeAppScope();
  GameObject* other = world.CreateGameObject("Other");
  other->SetActive(false);
  auto* otherScope = other->AddComponent<LifetimeScope>();
  GameObject* child = world.CreateGameObject("Child");
  child->SetActive(false);
  auto* childScope = child->AddComponent<LifetimeScope>();
  childScope->SetParent(otherScope);
  {
    ScopeParentOverride bracket(app);
    child->SetActive(true);
  }
  // The other object is still inactive, so it was the child's build that built this scope.
  EXPECT_TRUE(otherScope->isBuilt()) << "a parent is built before its child";
  EXPECT_EQ(childScope->parent(), otherScope);
  EXPECT_EQ(childScope->container().parent().get(), &otherScope->container());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(LifetimeScopeTest, OnDemandComponentsAreSkippedAtLoadAndInjectedFromTheFirstScopeThatCanSatisfyThem) {
  // The persistent scene's own scope cannot satisfy its window (no wave manager); it still loads.
  world.Subsystem<RootScope>().Build([this](ContainerBuilder& builder) {
    // The root scope needs neither a game object nor a bracket: a scope without a parent falls
    // back on it, which is how the level's Listener gets its journal.
    builder.Register<AppService>();
    builder.RegisterInstance(journal);
  });
  Scene& persistent = Load("scenes/persistent");
  auto* window = Find<Window>(persistent, "Window");
  ASSERT_NE(window, nullptr);
  // The window's dependencies are not even tried while loading, which is why Load could succeed.
  EXPECT_EQ(window->injections, 0);

  auto& registry = world.Subsystem<LifetimeScopeRegistry>();
  std::string error;
  EXPECT_EQ(registry.TryInjectFromLoadedScopes(window->gameObject(), &error), nullptr);
  EXPECT_NE(error.find("WaveManager"), std::string::npos) << error;
  EXPECT_EQ(window->app, nullptr);  // the failed attempt left it as it was
  EXPECT_EQ(window->injections, 0);

  Scene& level = Load("scenes/level");
  // The persistent scene's scope was loaded first and is tried first. It fails again over the wave
  // manager, and the level's scope is then the one returned.
  EXPECT_EQ(registry.TryInjectFromLoadedScopes(window->gameObject(), &error), Find<LevelScope>(level, "Scope"));
  EXPECT_EQ(window->waves, Find<WaveManager>(level, "Managers"));
  EXPECT_NE(window->app, nullptr);  // through the root scope
  EXPECT_EQ(window->injections, 1);

  // Instantiating skips it too; asking injects it.
  Resolver& resolver = Find<LevelScope>(level, "Scope")->container();
  GameObject& copy = resolver.Instantiate(database.Load<Template>("templates/window"));
  EXPECT_EQ(copy.GetComponent<Window>()->injections, 0);
  resolver.InjectGameObject(copy);
  EXPECT_EQ(copy.GetComponent<Window>()->injections, 1);
}

TEST_F(LifetimeScopeTest, AFailedOnDemandInjectionLeavesEveryComponentOfTheTreeAsItWas) {
  world.Subsystem<RootScope>().Build([this](ContainerBuilder& builder) {
    builder.Register<AppService>();
    builder.RegisterInstance(journal);
  });
  Scene& persistent = Load("scenes/persistent");
  GameObject* panel = world.CreateGameObject("Panel", &persistent);
  // The order matters: the reader is asked first and finds its service, and only then does the
  // window fail. This shows that earlier components are left untouched too.
  auto* reader = panel->AddComponent<AppReader>();
  auto* window = panel->AddComponent<Window>();  // needs the level's wave manager as well

  auto& registry = world.Subsystem<LifetimeScopeRegistry>();
  std::string error;
  EXPECT_EQ(registry.TryInjectFromLoadedScopes(*panel, &error), nullptr);
  EXPECT_NE(error.find("WaveManager"), std::string::npos) << error;
  EXPECT_EQ(reader->app, nullptr) << "the first component resolved its service but holds nothing";
  EXPECT_EQ(reader->injections, 0);
  EXPECT_EQ(window->app, nullptr);
  EXPECT_EQ(window->injections, 0);

  Scene& level = Load("scenes/level");
  EXPECT_EQ(registry.TryInjectFromLoadedScopes(*panel, &error), Find<LevelScope>(level, "Scope"));
  EXPECT_NE(reader->app, nullptr);
  EXPECT_EQ(window->waves, Find<WaveManager>(level, "Managers"));
  // One each after two attempts, because the failed attempt went no further than checking.
  EXPECT_EQ(reader->injections, 1);
  EXPECT_EQ(window->injections, 1);
}

TEST_F(LifetimeScopeTest, AnInjectThatStoresBeforeAskingWhetherTheTreeIsCheckingAsserts) {
  ScopedAssertionHandler throwing(&Throw);
  world.Subsystem<RootScope>().Build([](ContainerBuilder& builder) { builder.Register<AppService>(); });
  GameObject* go = world.CreateGameObject("Hasty");
  go->AddComponent<Hasty>();
  auto* scope = world.CreateGameObject("Scope")->AddComponent<LifetimeScope>();
  try {
    scope->container().InjectGameObject(*go);
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "engine::(anonymous namespace)::Hasty::Inject resolves but never asks Resolver::isChecking() before "
              "storing");
  }
  // A single component has no siblings that could fail after it, so Inject stores directly and
  // does not need the isChecking() question.
  EXPECT_NO_THROW(scope->container().Inject(*go->GetComponent<Hasty>())) << "alone, a component is injected once";
}

TEST_F(LifetimeScopeTest, AScopeWithoutAParentResolvesThroughTheRootScope) {
  world.Subsystem<RootScope>().Build([this](ContainerBuilder& builder) { builder.RegisterInstance(journal); });
  GameObject* go = world.CreateGameObject("Scope");
  // The object is active, so the scope wakes and builds inside this call, with no Step needed.
  auto* scope = go->AddComponent<LifetimeScope>();
  ASSERT_TRUE(scope->isBuilt());
  // The scope's parent() names another LifetimeScope and stays null. The link to the root scope
  // shows on the container instead.
  EXPECT_EQ(scope->parent(), nullptr);
  EXPECT_EQ(&scope->container().Resolve<Journal>(), journal.get());
  EXPECT_EQ(scope->container().parent(), world.Subsystem<RootScope>().container());
}

// A level channel the scope makes, and a listener that leaves it when its object goes.
class LevelChannel {
 public:
  explicit LevelChannel(Resolver& resolver) : journal(resolver.Resolve<Journal>()) {}
  // Writes to the journal while being destroyed, which works because the journal is held outside
  // the level's scope.
  ~LevelChannel() { journal.lines.push_back("channel gone"); }
  Event<int> raised;
  Journal& journal;
};

class ChannelListener : public Component {
 public:
  LevelChannel* channel = nullptr;
  void Inject(Resolver& resolver) override {
    LevelChannel& found = resolver.Resolve<LevelChannel>();
    if (resolver.isChecking()) return;
    channel = &found;
  }
  void OnRaised(int) {}
  template <class V>
  void Reflect(V&) {}

 protected:
  // No null check is needed: the channel is required, so a scene without one fails to load before
  // anything wakes.
  void Awake() override { channel->raised.Add(this, &ChannelListener::OnRaised); }
  void OnDestroy() override {
    // The channel is held by plain pointer, which cannot tell whether it is still alive. The scope
    // therefore has to keep its instances until the scene's objects are gone.
    channel->raised.Remove(this, &ChannelListener::OnRaised);
    channel->journal.lines.push_back("listener left");
  }
};

class ChannelScope : public LifetimeScope {
 public:
  template <class V>
  void Reflect(V&) {}

 protected:
  void Configure(ContainerBuilder& builder) override { builder.Register<LevelChannel>(); }
};

TEST_F(LifetimeScopeTest, WhatAScopeMadeOutlivesTheObjectsOfItsSceneAtUnload) {
  // Registered here because the fixture does not know these two types, and before the load, which
  // has to find them by name.
  database.types().RegisterComponent<ChannelListener>("ChannelListener");
  database.types().RegisterComponent<ChannelScope, LifetimeScope>("ChannelScope");
  // The listener comes first, so its object goes after the scope's when the scene's roots go last-first.
  content.Write("scenes/channel", R"({"$type": "Scene", "objects": [
    {"name": "Listener", "components": [{"$type": "ChannelListener"}]},
    {"name": "Scope", "components": [{"$type": "ChannelScope"}]}]})");
  LifetimeScope& app = MakeAppScope();
  ScopeParentOverride bracket(app);
  Scene& level = Load("scenes/channel");
  Unload(level);
  // The other way round, the listener would have unsubscribed from a channel that no longer
  // existed. The scope's own object goes first, but what it made stays until the listener has
  // left.
  EXPECT_EQ(journal->lines, (std::vector<std::string>{"listener left", "channel gone"}));
}

}  // namespace
}  // namespace engine
