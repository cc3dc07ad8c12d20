#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace {

using engine::LayerMask;
using engine::PhysicsWorld;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

constexpr int kEnvironment = 6;
constexpr int kEnemy = 7;

// The yes-or-no ray must answer what the nearest-hit ray answers, on every segment: the places where a quick
// test could go wrong are faces it starts on, runs along or grazes, edges and corners, thin boxes and long rays.
class RayAnswerTest : public physics_test::PhysicsFixture {
 protected:
  void SetUp() override {
    Box("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(60.0f, 1.0f, 60.0f), kEnvironment);
    Turned(Box("Wall", Vector3(8.0f, 1.5f, 0.0f), Vector3(0.4f, 3.0f, 12.0f), kEnvironment), Vector3(0, 30, 0));
    Box("Step", Vector3(-6.0f, 0.25f, 4.0f), Vector3(3.0f, 0.5f, 3.0f), kEnvironment);
    Box("Sheet", Vector3(0.0f, 1.0f, -8.0f), Vector3(4.0f, 0.02f, 4.0f), kEnvironment);
    Turned(Box("Tilted", Vector3(-8.0f, 2.0f, -6.0f), Vector3(2.0f, 1.0f, 3.0f), kEnvironment), Vector3(20, 40, 65));
    Box("Post", Vector3(3.0f, 2.0f, 9.0f), Vector3(0.3f, 4.0f, 0.3f), kEnvironment);
    Sphere("Boulder", Vector3(-3.0f, 1.0f, -3.0f), 1.0f, kEnvironment);
    auto* pillar = Make("Pillar", Vector3(5.0f, 1.5f, -5.0f), kEnvironment)->AddComponent<engine::CapsuleCollider>();
    pillar->SetHeight(3.0f);
    pillar->SetRadius(0.5f);
    Make("Ground", Vector3(0.0f, -3.0f, 0.0f), kEnvironment)->AddComponent<engine::PlaneCollider>();
    Make("Ramp", Vector3(-12.0f, 0.0f, 10.0f), kEnvironment)
        ->AddComponent<engine::MeshCollider>()
        ->SetMesh({Vector3(0, 0, 0), Vector3(4, 0, 0), Vector3(4, 2, 4), Vector3(0, 2, 4)}, {0, 1, 2, 0, 2, 3});
    Box("Zone", Vector3(0.0f, 1.0f, 4.0f), Vector3(3.0f), kEnvironment)->SetIsTrigger(true);
    // A moving collider on the same layer, and one on another.
    mover = Box("Crate", Vector3(2.0f, 1.0f, 2.0f), Vector3(1.0f), kEnvironment);
    mover->gameObject().AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Sphere("Enemy", Vector3(-2.0f, 1.0f, 6.0f), 0.5f, kEnemy)
        ->gameObject()
        .AddComponent<engine::Rigidbody>()
        ->SetIsKinematic(true);
    StepSeconds(0.02f);
    for (engine::Collider* c : world.FindObjectsByType<engine::Collider>()) {
      if (dynamic_cast<engine::BoxCollider*>(c) != nullptr) boxes.push_back(static_cast<engine::BoxCollider*>(c));
    }
  }

  static engine::BoxCollider* Turned(engine::BoxCollider* box, const Vector3& degrees) {
    box->transform().SetRotation(engine::Quat::Euler(degrees));
    return box;
  }

  // A point of a box's surface (or near it, `lift` along the face's normal), in world space.
  Vector3 NearFace(const engine::BoxCollider& box, float lift) {
    const Vector3 half = box.size() * 0.5f;
    const int axis = static_cast<int>(random.Range(0, 3));
    const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
    Vector3 local(random.Range(-half.x, half.x), random.Range(-half.y, half.y), random.Range(-half.z, half.z));
    // Often right at an edge or a corner.
    for (int k = 0; k < 3; ++k) {
      if (k != axis && random.Range(0, 4) == 0) local[k] = (random.Range(0, 2) == 0 ? -1.0f : 1.0f) * half[k];
    }
    local[axis] = side * (half[axis] + lift);
    return box.transform().TransformPoint(box.center() + local);
  }

  Vector3 Anywhere() {
    return Vector3(random.Range(-20.0f, 20.0f), random.Range(-1.0f, 5.0f), random.Range(-20.0f, 20.0f));
  }

  Vector3 Direction() {
    const Vector3 d(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    return glm::length(d) > 1e-3f ? d : Vector3(1, 0, 0);
  }

  // Along a box's face (and so along the floor), tipped in or out by a little.
  Vector3 AlongFace(const engine::BoxCollider& box, float tip) {
    const Vector3 up = box.transform().rotation() * Vector3(0, 1, 0);
    Vector3 d = Direction();
    d -= up * glm::dot(d, up);
    return d + up * (tip * glm::length(d));
  }

  static constexpr std::array<float, 9> kLifts = {0.0f, 1e-5f, -1e-5f, 5e-4f, 1e-3f, 2e-3f, 0.01f, 0.04f, -0.02f};
  static constexpr std::array<float, 7> kTips = {0.0f, 1e-4f, -1e-4f, 3e-3f, -3e-3f, 0.02f, -0.02f};

  engine::Random random{24};
  engine::BoxCollider* mover = nullptr;
  std::vector<engine::BoxCollider*> boxes;
};

TEST_F(RayAnswerTest, AYesOrNoRayAnswersAsTheNearestHitRayDoes) {
  const std::array<std::uint32_t, 3> masks = {LayerMask::Bit(kEnvironment), LayerMask::Of({kEnvironment, kEnemy}),
                                              LayerMask::kEverything};
  const std::array<QueryTriggerInteraction, 2> triggers = {QueryTriggerInteraction::Ignore,
                                                           QueryTriggerInteraction::Collide};
  int hits = 0;
  int misses = 0;
  constexpr int rounds = 6000;
  for (int i = 0; i < rounds; ++i) {
    // Every so often the crate moves, so the moving set is read where it is now.
    if (i % 1000 == 999) {
      mover->transform().SetPosition(Anywhere());
      StepSeconds(0.02f);
    }
    const engine::BoxCollider& box = *boxes[static_cast<std::size_t>(random.Range(0, static_cast<int>(boxes.size())))];
    Vector3 origin;
    Vector3 direction;
    float distance = random.Range(0.5f, 40.0f);
    switch (i % 6) {
      case 0:  // anywhere to anywhere
        origin = Anywhere();
        direction = Anywhere() - origin;
        break;
      case 1:  // from a face, out or in
        origin = NearFace(box, kLifts[static_cast<std::size_t>(i / 6) % kLifts.size()]);
        direction = Direction();
        break;
      case 2:  // from a face, along it
        origin = NearFace(box, kLifts[static_cast<std::size_t>(i / 6) % kLifts.size()]);
        direction = AlongFace(box, kTips[static_cast<std::size_t>(i / 6) % kTips.size()]);
        break;
      case 3:  // from afar onto a face, an edge or a corner
        direction = NearFace(box, kLifts[static_cast<std::size_t>(i / 6) % kLifts.size()]) - Anywhere();
        origin = NearFace(box, 0.0f) - direction;
        direction += Direction() * 0.01f;
        distance = glm::length(direction) * random.Range(0.9f, 1.1f);
        break;
      case 4:  // grazing past a face
        origin = NearFace(box, kLifts[static_cast<std::size_t>(i / 6) % kLifts.size()]) - AlongFace(box, 0.0f) * 5.0f;
        direction = AlongFace(box, kTips[static_cast<std::size_t>(i / 6) % kTips.size()]);
        break;
      default:  // as far as a ray goes
        origin = Anywhere();
        direction = Direction();
        distance = PhysicsWorld::kMaxDistance;
        break;
    }
    const std::uint32_t mask = masks[static_cast<std::size_t>(i) % masks.size()];
    const QueryTriggerInteraction trigger = triggers[static_cast<std::size_t>(i / 3) % triggers.size()];
    RaycastHit hit;
    const bool nearest = physics.Raycast(origin, direction, hit, distance, mask, trigger);
    const bool any = physics.Raycast(origin, direction, distance, mask, trigger);
    ASSERT_EQ(any, nearest) << "round " << i << " from (" << origin.x << ", " << origin.y << ", " << origin.z
                            << ") towards (" << direction.x << ", " << direction.y << ", " << direction.z << ") for "
                            << distance << " near " << box.gameObject().name();
    (nearest ? hits : misses) += 1;
  }
  // Both answers were asked often enough to mean something.
  EXPECT_GT(hits, rounds / 5);
  EXPECT_GT(misses, rounds / 5);
}

// A static collider that moves, appears or goes changes the answer at once; so does a layer change.
TEST_F(RayAnswerTest, StaticChangesReachTheYesOrNoRayAtOnce) {
  const Vector3 from(-20.0f, 1.0f, 15.0f);
  const Vector3 along(1.0f, 0.0f, 0.0f);
  const std::uint32_t mask = LayerMask::Bit(kEnvironment);
  EXPECT_FALSE(physics.Raycast(from, along, 40.0f, mask, QueryTriggerInteraction::Ignore));
  engine::BoxCollider* block = Box("Block", Vector3(0.0f, 1.0f, 15.0f), Vector3(1.0f), kEnvironment);
  EXPECT_TRUE(physics.Raycast(from, along, 40.0f, mask, QueryTriggerInteraction::Ignore)) << "a new one";
  block->transform().SetPosition(Vector3(0.0f, 1.0f, 18.0f));
  physics.SyncTransforms();
  EXPECT_FALSE(physics.Raycast(from, along, 40.0f, mask, QueryTriggerInteraction::Ignore)) << "moved away";
  block->transform().SetPosition(Vector3(0.0f, 1.0f, 15.0f));
  block->gameObject().SetLayer(kEnemy);
  physics.SyncTransforms();
  EXPECT_FALSE(physics.Raycast(from, along, 40.0f, mask, QueryTriggerInteraction::Ignore)) << "another layer";
  block->gameObject().SetLayer(kEnvironment);
  physics.SyncTransforms();
  EXPECT_TRUE(physics.Raycast(from, along, 40.0f, mask, QueryTriggerInteraction::Ignore)) << "back";
  block->SetIsTrigger(true);
  EXPECT_FALSE(physics.Raycast(from, along, 40.0f, mask, QueryTriggerInteraction::Ignore)) << "a trigger now";
  block->SetIsTrigger(false);
  block->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast(from, along, 40.0f, mask, QueryTriggerInteraction::Ignore)) << "disabled";
}

}  // namespace
