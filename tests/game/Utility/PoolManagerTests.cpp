/*
 * Drives a pool manager inside a small engine world that the fixture builds, with templates parsed
 * from inline JSON. An instance travels from Get to the caller and back through Release or its own
 * ReturnToPool, and the tests follow that trip through the active flag, the parent transform, the
 * idle count and a counter of woken probes. The container is built first and then injected into
 * the manager, because a Get without it asserts. Later tests step the world's clock so that timed
 * effects return by themselves, and tear down instances, pools or the manager to see which of them
 * outlives the others.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "game/GameModule.h"
#include "game/Utility/PoolManager.h"
#include "game/Utility/PoolReference.h"
#include "game/Utility/PoolableVFX.h"
#include "tests/support/AssertionFired.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;
using ::test::AssertionFired;
namespace Quat = engine::Quat;
namespace Vec = engine::Vec;

// One counter is shared by the probes the container injects. A reused instance does not wake
// again, so the number tells instances that were built from instances that were taken back.
struct Counter {
  int made = 0;
};

// Receives a service from the container and records where it was when it was enabled.
class PoolProbe : public engine::Component {
 public:
  void Inject(engine::Resolver& resolver) override {
    Counter& found = resolver.Resolve<Counter>();
    // A checking pass still resolves, so a missing service shows up there too, but it returns
    // before anything is stored.
    if (resolver.isChecking()) return;
    counter = &found;
  }
  template <class V>
  void Reflect(V&) {}

  Counter* counter = nullptr;
  // World positions in the order of activation: the first entry comes from creation and each later
  // one from a reuse.
  std::vector<Vector3> enabledAt;

 protected:
  // Uses the pointer without a null check, so injection has to run before the component wakes.
  void Awake() override { ++counter->made; }
  void OnEnable() override { enabledAt.push_back(transform().position()); }
};

// Counts the pools it is handed.
class PoolableProbe : public engine::Component, public IPoolable {
 public:
  // Holds a share in the pool, which therefore lives at least as long as this probe keeps it. The
  // count shows a repeated hand-over even when it is the same pool again.
  void SetPool(std::shared_ptr<GameObjectPool> value) override {
    pool = std::move(value);
    ++setPoolCalls;
  }
  // Needs an earlier SetPool, since the pointer is null until then.
  void ReturnToPool() override { pool->Release(gameObject()); }
  template <class V>
  void Reflect(V&) {}

  std::shared_ptr<GameObjectPool> pool;
  int setPoolCalls = 0;
};

class PoolManagerTest : public testing::Test {
 protected:
  // The order of the steps matters. The probe types are registered before a template naming them
  // is parsed, the counter is registered before the container is built, and the manager is
  // injected by hand once it sits on its object.
  PoolManagerTest() : database(std::string(REDOUBT_FIXTURES_DIR) + "/game/foundation", game::GameContent()) {
    database.types().RegisterComponent<PoolProbe>("PoolProbe");
    database.types().RegisterComponent<PoolableProbe>("PoolableProbe");
    world.CreateScene("Level");
    engine::ContainerBuilder builder(world);
    builder.RegisterInstance(counter);
    resolver = builder.Build();
    GameObject* managerObject = world.CreateGameObject("Pools");
    // Placed away from the origin so that a pose kept under the manager differs from a world pose;
    // the reuse test relies on this -100.
    managerObject->transform().SetPosition({0.0f, -100.0f, 0.0f});
    manager = managerObject->AddComponent<PoolManager>();
    resolver->Inject(*manager);
  }

  // Wraps the given components in a one-object template and loads it under the given path. The
  // root's scale of 2 is the base scale that the effect test works from. If the loaded asset were
  // no template, the cast to a reference would throw std::bad_cast.
  engine::Template& MakeTemplate(const std::string& path, const char* components) {
    const std::string text = std::string(R"({"$type": "Template", "root": {"name": "Pooled", )") +
                             R"("transform": {"scale": [2, 2, 2]}, "components": [)" + components + "]}}";
    return dynamic_cast<engine::Template&>(database.LoadFromJson(path, engine::Json::parse(text)));
  }

  engine::Template& Probe() { return MakeTemplate("templates/probe", R"({"$type": "PoolProbe"})"); }
  // The effect plays once for one second, which the timing tests count out in steps of 0.25.
  engine::Template& Effect() {
    return MakeTemplate("templates/effect", R"({"$type": "ParticleSystem", "main": {"duration": 1.0, "loop": false}},
                                              {"$type": "PoolableVFX", "particles": {"$ref": ""}})");
  }

  // Declared before the world, so it is destroyed after it and the templates outlive the objects
  // made from them.
  engine::AssetDatabase database{"assets", game::GameContent()};
  engine::EngineWorld world;
  Counter counter;
  std::shared_ptr<engine::Resolver> resolver;
  PoolManager* manager = nullptr;
};

TEST_F(PoolManagerTest, ReleasedInstancesAreReusedAtTheNewPose) {
  engine::Template& probe = Probe();
  GameObject& first = manager->Get(probe, {1, 0, 0}, Quat::Euler(0, 90, 0));
  // The pool comes into being with the first Get, and a single Awake shows that the instance was
  // built for it.
  EXPECT_EQ(manager->poolCount(), 1u);
  EXPECT_EQ(counter.made, 1);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(first.transform().parent(), nullptr);
  EXPECT_TRUE(Vec::Equals(first.transform().position(), {1, 0, 0}));
  EXPECT_TRUE(Quat::Equals(first.transform().rotation(), Quat::Euler(0, 90, 0)));
  EXPECT_EQ(first.GetComponent<PoolReference>()->originalPrefab.Get(), &probe);

  manager->Release(first);
  EXPECT_FALSE(first.activeSelf());
  // Idle instances are parked under the manager, while those in use have no parent.
  EXPECT_EQ(first.transform().parent(), &manager->transform());
  EXPECT_EQ(manager->FindPool(probe)->countInactive(), 1);

  GameObject& second = manager->Get(probe, {5, 0, 0}, Quat::identity());
  EXPECT_EQ(&second, &first);
  EXPECT_EQ(counter.made, 1);
  EXPECT_TRUE(second.activeSelf());
  EXPECT_EQ(second.transform().parent(), nullptr);
  EXPECT_TRUE(Vec::Equals(second.transform().position(), {5, 0, 0}));
  // Enabled before it was moved: at its previous local pose under the manager, then unparented keeping it.
  const auto& enabledAt = second.GetComponent<PoolProbe>()->enabledAt;
  ASSERT_EQ(enabledAt.size(), 2u);
  // Released at (1, 0, 0) and parked under a manager at (0, -100, 0), the instance keeps its local
  // pose, so its world position on activation is (1, -100, 0). Keeping the world pose instead
  // would have given (1, 0, 0).
  EXPECT_TRUE(Vec::Equals(enabledAt[1], Vector3(1, -100, 0)));
}

TEST_F(PoolManagerTest, TypedGetReturnsTheRootsComponent) {
  engine::Template& probe = Probe();
  PoolProbe* typed = manager->Get(engine::TemplateRef<PoolProbe>(&probe), {0, 0, 0}, Quat::identity());
  ASSERT_NE(typed, nullptr);
  // Comparing addresses shows that the pooled instance was injected with the fixture's own counter
  // and not with a copy.
  EXPECT_EQ(typed->counter, &counter);
  // The root of this template has no such component, and the typed call answers null rather than
  // asserting.
  EXPECT_EQ(manager->Get(engine::TemplateRef<PoolableVFX>(&probe), {0, 0, 0}, Quat::identity()), nullptr);
}

TEST_F(PoolManagerTest, EveryGetHandsThePoolToThePoolable) {
  engine::Template& poolable = MakeTemplate("templates/poolable", R"({"$type": "PoolableProbe"})");
  GameObject& instance = manager->Get(poolable, {0, 0, 0}, Quat::identity());
  auto* probe = instance.GetComponent<PoolableProbe>();
  EXPECT_EQ(probe->setPoolCalls, 1);
  EXPECT_EQ(probe->pool, manager->FindPool(poolable));
  probe->ReturnToPool();
  manager->Get(poolable, {0, 0, 0}, Quat::identity());
  // The same probe counts 2, so the second Get took the released instance back and handed it the
  // pool once more.
  EXPECT_EQ(probe->setPoolCalls, 2);
}

TEST_F(PoolManagerTest, ReleasingAStrangerDestroysIt) {
  GameObject* stranger = world.CreateGameObject("Stranger");
  manager->Release(*stranger);
  // The object's address is still used here, so Release must leave it standing until the world
  // steps.
  const engine::Ref<GameObject> watch(stranger);
  world.Step(0.02f);
  EXPECT_FALSE(watch);
}

TEST_F(PoolManagerTest, ClearAllPoolsDestroysIdleInstancesAndForgetsThePools) {
  engine::Template& probe = Probe();
  GameObject& idle = manager->Get(probe, {0, 0, 0}, Quat::identity());
  // Taken while the first one is still out, so the pool has to build a second instance.
  GameObject& inUse = manager->Get(probe, {0, 0, 0}, Quat::identity());
  manager->Release(idle);
  const engine::Ref<GameObject> idleRef(&idle);
  const engine::Ref<GameObject> inUseRef(&inUse);
  manager->ClearAllPools();
  EXPECT_EQ(manager->poolCount(), 0u);
  world.Step(0.02f);
  EXPECT_FALSE(idleRef);
  ASSERT_TRUE(inUseRef);

  manager->Release(inUse);  // its template has no pool any more
  world.Step(0.02f);
  EXPECT_FALSE(inUseRef);
  manager->Get(probe, {0, 0, 0}, Quat::identity());
  // Two probes were made before the clearing and one after it, since nothing from the forgotten
  // pool is handed out again.
  EXPECT_EQ(counter.made, 3);
}

// Double release is the callers' rule, not checked: the instance is then idle twice.
TEST_F(PoolManagerTest, DoubleReleaseIsNotDetected) {
  engine::Template& probe = Probe();
  GameObject& instance = manager->Get(probe, {0, 0, 0}, Quat::identity());
  manager->Release(instance);
  EXPECT_NO_THROW(manager->Release(instance));
  EXPECT_EQ(manager->FindPool(probe)->countInactive(), 2);
}

// A manager outside any scope was never injected: a mis-wired scene.
TEST_F(PoolManagerTest, WithoutAContainerGetAsserts) {
  // For the length of this test a failed engine assertion becomes an exception, which EXPECT_THROW
  // can catch.
  engine::ScopedAssertionHandler throwing(&AssertionFired::Throw);
  GameObject* other = world.CreateGameObject("Unbuilt");
  auto* unbuilt = other->AddComponent<PoolManager>();
  engine::Template& probe = Probe();
  EXPECT_THROW(unbuilt->Get(probe, {0, 0, 0}, Quat::identity()), AssertionFired);
  EXPECT_EQ(unbuilt->FindPool(probe), nullptr) << "no pool is left behind";
}

TEST_F(PoolManagerTest, EffectScalesFromItsFirstBaseScale) {
  engine::Template& effect = Effect();
  auto* vfx = manager->Get(engine::TemplateRef<PoolableVFX>(&effect), {0, 0, 0}, Quat::identity());
  vfx->Initialize();
  vfx->SetScale(2.0f);
  EXPECT_TRUE(Vec::Equals(vfx->transform().localScale(), {4, 4, 4}));
  EXPECT_TRUE(vfx->particles->isPlaying());
  vfx->ReturnToPool();
  EXPECT_TRUE(vfx->particles->isStopped());
  EXPECT_FALSE(vfx->gameObject().activeSelf());

  auto* again = manager->Get(engine::TemplateRef<PoolableVFX>(&effect), {0, 0, 0}, Quat::identity());
  ASSERT_EQ(again, vfx);
  again->Initialize();
  again->SetScale(1.0f);
  // The factor applies to the template's scale of 2: first 2 * 2 = 4, now 2 * 1 = 2. Had the base
  // been read again from the 4 that the first use left behind, the result would be 4.
  EXPECT_TRUE(Vec::Equals(again->transform().localScale(), {2, 2, 2}));
}

TEST_F(PoolManagerTest, EffectReturnsItselfAfterItsDurationInGameTime) {
  engine::Template& effect = Effect();
  auto* vfx = manager->Get(engine::TemplateRef<PoolableVFX>(&effect), {0, 0, 0}, Quat::identity());
  vfx->Initialize();
  // Three steps make 0.75 seconds, just short of the duration of 1.
  world.StepFrames(3, 0.25f);
  EXPECT_TRUE(vfx->gameObject().activeSelf());
  world.time().timeScale = 0.0f;
  // At a time scale of 0 these frames add nothing to game time, so the wait stays at 0.75 however
  // many of them pass.
  world.StepFrames(10, 0.25f);
  EXPECT_TRUE(vfx->gameObject().activeSelf());
  world.time().timeScale = 1.0f;
  // The total is now 1.25 seconds. A single step would land exactly on the limit, so the second
  // one keeps the test clear of rounding.
  world.StepFrames(2, 0.25f);
  EXPECT_FALSE(vfx->gameObject().activeSelf());
  EXPECT_EQ(manager->FindPool(effect)->countInactive(), 1);
  EXPECT_EQ(vfx->particles->particleCount(), 0);
}

TEST_F(PoolManagerTest, DestroyedEffectDoesNotReturnItself) {
  engine::Template& effect = Effect();
  auto* vfx = manager->Get(engine::TemplateRef<PoolableVFX>(&effect), {0, 0, 0}, Quat::identity());
  vfx->Initialize();
  world.Step(0.25f);
  world.DestroyImmediate(&vfx->gameObject());
  // Eight steps make two seconds, twice the duration, so a wait that outlived its object would
  // have run out by now.
  world.StepFrames(8, 0.25f);
  EXPECT_EQ(manager->FindPool(effect)->countInactive(), 0);
}

// An effect given back early and taken again must play its whole second use: the first wait is void.
TEST_F(PoolManagerTest, AWaitFromAnEarlierUseDoesNotEndTheNextOne) {
  engine::Template& effect = Effect();
  auto* vfx = manager->Get(engine::TemplateRef<PoolableVFX>(&effect), {0, 0, 0}, Quat::identity());
  vfx->Initialize();
  world.StepFrames(2, 0.25f);
  vfx->ReturnToPool();
  auto* again = manager->Get(engine::TemplateRef<PoolableVFX>(&effect), {0, 0, 0}, Quat::identity());
  ASSERT_EQ(again, vfx);
  again->Initialize();
  world.StepFrames(3, 0.25f);  // the first use's second would have ended here
  EXPECT_TRUE(again->gameObject().activeSelf());
  EXPECT_EQ(manager->FindPool(effect)->countInactive(), 0);
  // The second use stood at 0.75 seconds and now reaches 1.5, so it ends by its own wait. The idle
  // count of 1 shows that it came back once and not twice.
  world.StepFrames(3, 0.25f);
  EXPECT_FALSE(again->gameObject().activeSelf());
  EXPECT_EQ(manager->FindPool(effect)->countInactive(), 1);
}

// Pools are shared with the instances they handed out: one in use when the pools were cleared still goes
// back into its own pool, and one whose manager is gone is destroyed.
TEST_F(PoolManagerTest, InstancesKeepTheirPoolAfterClearAllPools) {
  engine::Template& effect = Effect();
  auto* vfx = manager->Get(engine::TemplateRef<PoolableVFX>(&effect), {0, 0, 0}, Quat::identity());
  // A weak pointer, so that the test itself does not keep the pool alive and hide an early end.
  const std::weak_ptr<GameObjectPool> pool = vfx->Pool();
  manager->ClearAllPools();
  ASSERT_FALSE(pool.expired());
  vfx->ReturnToPool();
  EXPECT_FALSE(vfx->gameObject().activeSelf());
  EXPECT_EQ(pool.lock()->countInactive(), 1);

  auto* other = manager->Get(engine::TemplateRef<PoolableVFX>(&effect), {0, 0, 0}, Quat::identity());
  // The cleared manager has started a new pool for the template, so the instance resting in the
  // old one is not found.
  EXPECT_NE(other, vfx);
  const engine::Ref<GameObject> watch(&other->gameObject());
  world.DestroyImmediate(&manager->gameObject());  // the level's pools end with their manager
  EXPECT_NO_THROW(other->ReturnToPool());
  world.Step(0.02f);
  EXPECT_FALSE(watch);
}

}  // namespace
}  // namespace game
