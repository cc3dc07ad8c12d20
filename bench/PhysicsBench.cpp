#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/BareWorld.h"
#include "bench/BaselineRatio.h"
#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using bench::BareWorld;
using engine::Vector3;

constexpr float kStep = 0.02f;

// ---- physics step: N spheres resting on a ground box ----

Vector3 RestingSpot(int i, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float half = static_cast<float>(side) * 0.75f;
  return Vector3(static_cast<float>(i % side) * 1.5f - half, 0.5f, static_cast<float>(i / side) * 1.5f - half);
}

// N spheres on a ground box, settled for a second.
void BuildResting(engine::World& world, int count) {
  engine::GameObject* ground = world.CreateGameObject("Ground");
  ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
  ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(400.0f, 1.0f, 400.0f));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = world.CreateGameObject("Body" + std::to_string(i));
    go->transform().SetPosition(RestingSpot(i, count));
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    go->AddComponent<engine::Rigidbody>();
  }
  for (int i = 0; i < 50; ++i) world.Subsystem<engine::PhysicsWorld>().FixedStep(kStep);
}

void BuildResting(BareWorld& bare, int count) {
  bare.Add(std::make_unique<btBoxShape>(btVector3(200.0f, 0.5f, 200.0f)), Vector3(0.0f, -0.5f, 0.0f), 0.0f);
  for (int i = 0; i < count; ++i) bare.Add(std::make_unique<btSphereShape>(0.5f), RestingSpot(i, count), 1.0f);
  for (int i = 0; i < 50; ++i) bare.world.stepSimulation(kStep, 0, kStep);
}

// One fixed step of the physics world (what World::Step runs after FixedUpdate): Transforms synced in,
// simulation, poses written back, trigger and collision tracking, with every body resting on the ground.
void BM_PhysicsStep(benchmark::State& state) {
  engine::EngineWorld world;
  BuildResting(world, static_cast<int>(state.range(0)));
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  for (auto _ : state) physics.FixedStep(kStep);
}
BENCHMARK(BM_PhysicsStep)->ArgName("bodies")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_PhysicsStepBareBullet(benchmark::State& state) {
  BareWorld bare;
  BuildResting(bare, static_cast<int>(state.range(0)));
  for (auto _ : state) bare.world.stepSimulation(kStep, 0, kStep);
}
BENCHMARK(BM_PhysicsStepBareBullet)->ArgName("bodies")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Both side by side, one step of each per iteration: the ratio that holds up on a busy machine.
void BM_PhysicsStepPaired(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  engine::EngineWorld world;
  BuildResting(world, count);
  BareWorld bare;
  BuildResting(bare, count);
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  bench::RunPaired(
      state, "the same bodies in a bare Bullet world", [&] { physics.FixedStep(kStep); },
      [&] { bare.world.stepSimulation(kStep, 0, kStep); });
}
BENCHMARK(BM_PhysicsStepPaired)->ArgName("bodies")->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// ---- queries among 1,000 colliders ----

// 1,000 colliders (spheres and boxes on two layers) scattered over 100 x 100 m on a ground box, and 1,000
// query points per frame.
struct QueryScene {
  struct Item {
    Vector3 position;
    bool box;
    int layer;
  };
  std::vector<Item> items;
  std::array<Vector3, 1000> points{};

  QueryScene() {
    engine::Random random(7);
    auto spot = [&] {
      return Vector3(random.Range(-50.0f, 50.0f), random.Range(0.0f, 2.0f), random.Range(-50.0f, 50.0f));
    };
    for (int i = 0; i < 1000; ++i) items.push_back({spot(), i % 3 == 0, i % 2 == 0 ? 7 : 8});
    for (Vector3& p : points) p = spot();
  }

  void Build(engine::World& world) const {
    engine::GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));
    for (std::size_t i = 0; i < items.size(); ++i) {
      engine::GameObject* go = world.CreateGameObject("Collider" + std::to_string(i));
      go->transform().SetPosition(items[i].position);
      go->SetLayer(items[i].layer);
      if (items[i].box) {
        go->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f, 2.0f, 1.0f));
      } else {
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
      }
    }
    world.Subsystem<engine::PhysicsWorld>().SyncTransforms();
  }

  void Build(BareWorld& bare) const {
    bare.Add(std::make_unique<btBoxShape>(btVector3(100.0f, 0.5f, 100.0f)), Vector3(0.0f, -0.5f, 0.0f), 0.0f);
    for (const Item& item : items) {
      if (item.box) {
        bare.Add(std::make_unique<btBoxShape>(btVector3(0.5f, 1.0f, 0.5f)), item.position, 0.0f, item.layer);
      } else {
        bare.Add(std::make_unique<btSphereShape>(0.5f), item.position, 0.0f, item.layer);
      }
    }
    bare.world.updateAabbs();
  }
};

const QueryScene& Scene() {
  static const QueryScene scene;
  return scene;
}

// Overlap spheres of radius 3 into a 50-slot buffer, like area damage does, on layer 7.
void OverlapFrame(engine::PhysicsWorld& physics, long long& found) {
  std::array<engine::Collider*, 50> buffer{};
  for (const Vector3& c : Scene().points) found += physics.OverlapSphere(c, 3.0f, buffer, engine::LayerMask::Bit(7));
}

// Bare Bullet: the broad phase's box test, the layer from the user index, then the exact sphere test.
struct BareOverlap final : btBroadphaseAabbCallback {
  btVector3 center;
  float radius = 0.0f;
  int layerMask = 0;
  btCollisionObject** out = nullptr;
  int capacity = 0;
  int count = 0;

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if ((layerMask & (1 << object->getUserIndex())) == 0 || count == capacity) return true;
    const btTransform& pose = object->getWorldTransform();
    const btVector3& c = center;
    const btCollisionShape* shape = object->getCollisionShape();
    btVector3 closest;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      btVector3 local = pose.invXform(c);
      local.setMax(-half);
      local.setMin(half);
      closest = pose(local);
    } else {
      const btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
      const btVector3 d = c - pose.getOrigin();
      const btScalar length = d.length();
      closest = length <= r ? c : pose.getOrigin() + d * (r / length);
    }
    if ((closest - c).length2() <= radius * radius) out[count++] = const_cast<btCollisionObject*>(object);
    return true;
  }
};

// A frame's queries straight on a broad phase: each point's box, and a fresh `Query` callback asking for
// layer 7 into a 50-slot buffer.
template <class Query>
void BroadphaseOverlapFrame(btBroadphaseInterface& broadphase, long long& found) {
  std::array<std::remove_pointer_t<decltype(Query::out)>, 50> buffer{};
  for (const Vector3& c : Scene().points) {
    Query query;
    query.center = btVector3(c.x, c.y, c.z);
    query.radius = 3.0f;
    query.layerMask = 1 << 7;
    query.out = buffer.data();
    query.capacity = static_cast<int>(buffer.size());
    broadphase.aabbTest(btVector3(c.x - 3.0f, c.y - 3.0f, c.z - 3.0f), btVector3(c.x + 3.0f, c.y + 3.0f, c.z + 3.0f),
                        query);
    found += query.count;
  }
}

void BareOverlapFrame(BareWorld& bare, long long& found) {
  BroadphaseOverlapFrame<BareOverlap>(bare.broadphase, found);
}

// The lean baseline: the same colliders as proxies of a bare Dbvt broad phase, each pointing at its own
// record (shape, where it is, its layer), and a callback that runs the exact sphere-against-sphere or
// sphere-against-box test on the squared distance and keeps what touches, as a program written straight on
// Bullet would. No world, no bodies, no order.
struct RawOverlapScene {
  struct Record {
    bool box;
    int layer;
    btTransform pose;
    btVector3 halfExtents;  // box
    btScalar radius;        // sphere
  };
  btDbvtBroadphase broadphase;
  std::vector<Record> records;

  RawOverlapScene() {
    const QueryScene& scene = Scene();
    records.reserve(scene.items.size() + 1);
    Add({true, 0, btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)),
         btVector3(100.0f, 0.5f, 100.0f), 0});
    for (const QueryScene::Item& item : scene.items) {
      const btTransform pose(btQuaternion::getIdentity(), btVector3(item.position.x, item.position.y, item.position.z));
      Add({item.box, item.layer, pose, btVector3(0.5f, 1.0f, 0.5f), 0.5f});
    }
  }

  void Add(const Record& record) {
    records.push_back(record);
    Record& r = records.back();
    const btVector3 reach = r.box ? r.halfExtents : btVector3(r.radius, r.radius, r.radius);
    broadphase.createProxy(r.pose.getOrigin() - reach, r.pose.getOrigin() + reach, BOX_SHAPE_PROXYTYPE, &r, 1, -1,
                           nullptr);
  }
};

struct RawOverlap final : btBroadphaseAabbCallback {
  btVector3 center;
  btScalar radius = 0;
  int layerMask = 0;
  const RawOverlapScene::Record** out = nullptr;
  int capacity = 0;
  int count = 0;

  bool process(const btBroadphaseProxy* proxy) override {
    const auto& r = *static_cast<const RawOverlapScene::Record*>(proxy->m_clientObject);
    if ((layerMask & (1 << r.layer)) == 0 || count == capacity) return true;
    bool touches = false;
    if (r.box) {
      const btVector3 local = r.pose.invXform(center);
      btVector3 clamped = local;
      clamped.setMax(-r.halfExtents);
      clamped.setMin(r.halfExtents);
      touches = (local - clamped).length2() <= radius * radius;
    } else {
      const btScalar reach = radius + r.radius;
      touches = (center - r.pose.getOrigin()).length2() <= reach * reach;
    }
    if (touches) out[count++] = &r;
    return true;
  }
};

void RawOverlapFrame(RawOverlapScene& raw, long long& found) {
  BroadphaseOverlapFrame<RawOverlap>(raw.broadphase, found);
}

void RawQueries(benchmark::State& state) {
  RawOverlapScene raw;
  long long found = 0;
  for (auto _ : state) RawOverlapFrame(raw, found);
  state.counters["hits/query"] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * 1000.0);
}

// The engine's overlap queries and the lean baseline interleaved; both must find as many colliders.
void OverlapSphereRawPaired(benchmark::State& state) {
  engine::EngineWorld world;
  Scene().Build(world);
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  RawOverlapScene raw;
  long long engineFound = 0;
  long long rawFound = 0;
  bench::RunPaired(
      state, "raw broad-phase box test and exact sphere tests", [&] { OverlapFrame(physics, engineFound); },
      [&] { RawOverlapFrame(raw, rawFound); });
  if (engineFound != rawFound) state.SkipWithError("the engine and the raw queries found different numbers");
}

// 1,000 overlap-sphere queries per frame. Nothing moves, so nothing needs syncing: BM_SyncTransforms is the
// per-frame sync on its own.
using EngineQueryFrame = void (*)(engine::PhysicsWorld&, long long&);
using BareQueryFrame = void (*)(BareWorld&, long long&);

// One kind of query three ways: through the engine, in the bare world, and both interleaved for the ratio.
void EngineQueries(benchmark::State& state, EngineQueryFrame frame, const char* perQuery) {
  engine::EngineWorld world;
  Scene().Build(world);
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  long long found = 0;
  for (auto _ : state) frame(physics, found);
  state.counters[perQuery] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * 1000.0);
}

void BareQueries(benchmark::State& state, BareQueryFrame frame, const char* perQuery) {
  BareWorld bare;
  Scene().Build(bare);
  long long found = 0;
  for (auto _ : state) frame(bare, found);
  state.counters[perQuery] = static_cast<double>(found) / (static_cast<double>(state.iterations()) * 1000.0);
}

// `mustAgree`: both sides must find the same; otherwise both counts are shown.
void PairedQueries(benchmark::State& state, EngineQueryFrame engineFrame, BareQueryFrame bareFrame,
                   const char* baseline, bool mustAgree) {
  engine::EngineWorld world;
  Scene().Build(world);
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  BareWorld bare;
  Scene().Build(bare);
  long long engineFound = 0;
  long long bareFound = 0;
  bench::RunPaired(
      state, baseline, [&] { engineFrame(physics, engineFound); }, [&] { bareFrame(bare, bareFound); });
  if (mustAgree && engineFound != bareFound) {
    state.SkipWithError("the engine and the bare queries found different colliders");
  } else if (!mustAgree) {
    state.counters["engine hits"] = static_cast<double>(engineFound) / static_cast<double>(state.iterations());
    state.counters["bare hits"] = static_cast<double>(bareFound) / static_cast<double>(state.iterations());
  }
}

BENCHMARK_CAPTURE(EngineQueries, OverlapSphere, OverlapFrame, "hits/query")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareQueries, OverlapSphereBareBullet, BareOverlapFrame, "hits/query")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PairedQueries, OverlapSpherePaired, OverlapFrame, BareOverlapFrame,
                  "bare broad phase plus exact test", true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RawQueries)->Name("RawQueries/OverlapSphereRawBroadphase")->Unit(benchmark::kMicrosecond);
BENCHMARK(OverlapSphereRawPaired)->Name("PairedQueries/OverlapSphereRawPaired")->Unit(benchmark::kMicrosecond);

// What a frame's explicit sync of the 1,000 unmoved colliders costs (a bare Bullet world has no Transforms).
void BM_SyncTransforms(benchmark::State& state) {
  engine::EngineWorld world;
  Scene().Build(world);
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  for (auto _ : state) physics.SyncTransforms();
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

// The overlap queries with autoSyncTransforms: every query syncs every collider first.
void BM_OverlapSphereAutoSync(benchmark::State& state) {
  engine::EngineWorld world;
  Scene().Build(world);
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  physics.SetAutoSyncTransforms(true);
  long long found = 0;
  for (auto _ : state) OverlapFrame(physics, found);
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OverlapSphereAutoSync)->Unit(benchmark::kMicrosecond);

// 1,000 ray casts per frame, 30 m from each point along one of four slanting directions, against layers 0 and 7.
Vector3 RayDirection(std::size_t i) {
  static const std::array<Vector3, 4> directions = {Vector3(1.0f, -0.1f, 0.0f), Vector3(0.0f, -0.1f, 1.0f),
                                                    Vector3(-1.0f, -0.1f, 0.0f), Vector3(0.0f, -0.1f, -1.0f)};
  return glm::normalize(directions[i % directions.size()]);
}

void RayFrame(engine::PhysicsWorld& physics, long long& hits) {
  const auto& points = Scene().points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    engine::RaycastHit hit;
    hits += physics.Raycast(points[i], RayDirection(i), hit, 30.0f, engine::LayerMask::Of({0, 7})) ? 1 : 0;
  }
}

// Bare Bullet's nearest-hit ray test, the layer checked in the broad phase, with the same GJK ray test the
// engine asks for.
struct BareRay final : btCollisionWorld::ClosestRayResultCallback {
  BareRay(const btVector3& from, const btVector3& to, int mask) : ClosestRayResultCallback(from, to), layerMask(mask) {
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (layerMask & (1 << object->getUserIndex())) != 0;
  }
  int layerMask;
};

void BareRayFrame(BareWorld& bare, long long& hits) {
  const auto& points = Scene().points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vector3 to = points[i] + RayDirection(i) * 30.0f;
    const btVector3 a(points[i].x, points[i].y, points[i].z);
    const btVector3 b(to.x, to.y, to.z);
    BareRay ray(a, b, (1 << 7) | 1);
    bare.world.rayTest(a, b, ray);
    hits += ray.hasHit() ? 1 : 0;
  }
}

BENCHMARK_CAPTURE(EngineQueries, Raycast, RayFrame, "hits/ray")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareQueries, RaycastBareBullet, BareRayFrame, "hits/ray")->Unit(benchmark::kMicrosecond);
// The engine leaves out colliders a ray starts inside; the bare test does not, so the counts may differ.
BENCHMARK_CAPTURE(PairedQueries, RaycastPaired, RayFrame, BareRayFrame, "bare Bullet ray test", false)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithBaselines(
      argc, argv,
      {{"BM_PhysicsStep", "BM_PhysicsStepBareBullet", "the same bodies in a bare Bullet world"},
       {"EngineQueries/OverlapSphere", "BareQueries/OverlapSphereBareBullet", "bare broad phase plus exact test"},
       {"EngineQueries/OverlapSphere", "RawQueries/OverlapSphereRawBroadphase",
        "raw broad-phase box test and exact sphere tests"},
       {"EngineQueries/Raycast", "BareQueries/RaycastBareBullet", "bare Bullet ray test"}});
}
