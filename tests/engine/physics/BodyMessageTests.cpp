/*
 * Checks which objects hear trigger and collision messages when a collider sits on a child of the
 * object that carries the body. Build() sets up a player with a pickup sphere and a coin, and
 * Frame() moves the player and steps the world, so the sphere passes over the coin. MessageLog
 * components record what each object hears; the fixture's journal gathers the same events in one
 * list that outlives them. One parameterised suite varies the kind of body, another the way an
 * overlap ends, and a last test covers solid contacts.
 */
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace {

using engine::Vector3;
using physics_test::MessageLog;
using Messages = std::vector<std::string>;

enum class Body { KinematicRigidbody, DynamicRigidbody, CharacterController };

// Supplies the test name suffix, and PrintTo() reuses it so that failures show a name instead of
// raw bytes. The index is ignored, which is why PrintTo() can pass 0.
std::string BodyName(const ::testing::TestParamInfo<Body>& info) {
  switch (info.param) {
    case Body::KinematicRigidbody:
      return "KinematicRigidbody";
    case Body::DynamicRigidbody:
      return "DynamicRigidbody";
    case Body::CharacterController:
      return "CharacterController";
  }
  return "Unknown";
}
void PrintTo(Body body, std::ostream* os) { *os << BodyName(::testing::TestParamInfo<Body>(body, 0)); }

// A player whose body (Rigidbody or CharacterController) is on its root and whose pickup trigger sphere is on a
// child, walking past a small coin that only the pickup sphere reaches.
class BodyMessageTest : public physics_test::PhysicsFixture {
 public:
  using PhysicsFixture::world;
  // These point to objects the world owns. After a test destroys one, its pointer and its log must
  // not be used; the journal remains readable.
  engine::GameObject* player = nullptr;
  engine::GameObject* pickup = nullptr;
  engine::GameObject* coin = nullptr;
  MessageLog* playerLog = nullptr;
  MessageLog* pickupLog = nullptr;
  MessageLog* coinLog = nullptr;
  Body body = Body::KinematicRigidbody;
  // Every message as "<object>: <message>", kept when the objects are gone.
  Messages journal;

  MessageLog* Log(engine::GameObject& go) {
    auto* log = go.AddComponent<MessageLog>();
    // The name is copied into the lambda, so the label does not depend on the object later. The
    // hook receives just the kind of message, such as "TriggerExit", whereas the log's own list
    // also names the other object.
    log->onMessage = [this, name = go.name()](const std::string& message) { journal.push_back(name + ": " + message); };
    return log;
  }

  void Build(Body kind) {
    body = kind;
    // The coin's near face is at z = 0.75 and the player walks along z = 0. A body of radius 0.25
    // passes clear of it, while the pickup sphere of radius 1 overlaps it for x between about
    // -0.91 and 0.91.
    coin = &Box("Coin", Vector3(0.0f, 0.0f, 1.0f), Vector3(0.5f))->gameObject();
    coinLog = Log(*coin);
    player = Make("Player", Vector3(-4.0f, 0.0f, 0.0f));
    if (kind == Body::CharacterController) {
      auto* cc = player->AddComponent<engine::CharacterController>();
      cc->SetRadius(0.25f);
      cc->SetHeight(0.5f);
    } else {
      auto* rb = player->AddComponent<engine::Rigidbody>();
      // Without gravity the dynamic body stays at the height of the coin, as the other two kinds
      // do.
      rb->SetUseGravity(false);
      rb->SetIsKinematic(kind == Body::KinematicRigidbody);
      // A dynamic body needs a collider of its own to be simulated through: a small solid one on the root.
      player->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
      // 5 m/s over a 0.02 s step is 0.1 m, the same advance that Frame() gives the other kinds by
      // hand.
      if (kind == Body::DynamicRigidbody) rb->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
    }
    playerLog = Log(*player);
    pickup = world.CreateGameObject("Pickup");
    // As a child the pickup travels with the player, so Frame() only has to move the root.
    pickup->transform().SetParent(&player->transform(), false);
    auto* sphere = pickup->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.0f);
    sphere->SetIsTrigger(true);
    pickupLog = Log(*pickup);
  }
  // One frame with one fixed step; the player advances 0.1 m.
  void Frame() {
    const Vector3 step(0.1f, 0.0f, 0.0f);
    // The move comes before the step, so the step already sees the new position. A dynamic body
    // matches neither line and is carried by its velocity.
    if (body == Body::KinematicRigidbody) player->transform().SetPosition(player->transform().position() + step);
    if (body == Body::CharacterController) player->GetComponent<engine::CharacterController>()->Move(step);
    world.Step(0.02f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

class BodyKindTest : public BodyMessageTest, public ::testing::WithParamInterface<Body> {};

TEST_P(BodyKindTest, ATriggerOnAChildReachesTheChildAndTheBodysObjectOnceEach) {
  Build(GetParam());
  // 40 frames of 0.1 m take the player from x = -4 to 0, right beside the coin. Comparing the
  // whole list also catches a message that is delivered twice.
  Frames(40);  // the pickup sphere reaches the coin when the player is about 0.7 m from it
  EXPECT_EQ(pickupLog->messages, Messages{"TriggerEnter Coin"});
  EXPECT_EQ(playerLog->messages, Messages{"TriggerEnter Coin"});
  EXPECT_EQ(coinLog->messages, Messages{"TriggerEnter Pickup"}) << "a static collider has no body to tell";
  // At x = 4 the overlap is over, and one exit must have followed the one enter.
  Frames(40);
  // The outer parentheses are needed: without them the macro would split the braced list at its
  // comma.
  EXPECT_EQ(pickupLog->messages, (Messages{"TriggerEnter Coin", "TriggerExit Coin"}));
  EXPECT_EQ(playerLog->messages, (Messages{"TriggerEnter Coin", "TriggerExit Coin"}));
  EXPECT_EQ(coinLog->messages, (Messages{"TriggerEnter Pickup", "TriggerExit Pickup"}));
}

INSTANTIATE_TEST_SUITE_P(Bodies, BodyKindTest,
                         ::testing::Values(Body::KinematicRigidbody, Body::DynamicRigidbody, Body::CharacterController),
                         BodyName);

// While the pickup sphere overlaps the coin, something ends the pair; the exits go to exactly the objects that
// heard the enter and can still hear.
struct EndCase {
  // Also used as the test name suffix, so it has to be unique and free of spaces and punctuation.
  std::string name;
  // Receives the fixture from outside the class, which is why the fixture's members, including
  // world, are public.
  std::function<void(BodyMessageTest&)> end;
  Messages exits;  // any order
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndingTest : public BodyMessageTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndingTest, ExitsMirrorTheEnters) {
  Build(Body::KinematicRigidbody);
  Frames(40);
  // Sorted because the order in which the objects are told is not part of what is tested.
  std::sort(journal.begin(), journal.end());
  ASSERT_EQ(journal, (Messages{"Coin: TriggerEnter", "Pickup: TriggerEnter", "Player: TriggerEnter"}));
  // Drops the enters so that the final comparison sees only what the ending causes.
  journal.clear();
  GetParam().end(*this);
  // Stepping the world directly leaves the player where it is, so an exit can only come from the
  // ending and not from walking away. The steps also let a deferred Destroy() take effect.
  world.StepFrames(2, 0.02f);
  Messages expected = GetParam().exits;
  std::sort(journal.begin(), journal.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(journal, expected);
}

// Disabling just the collider leaves all three objects able to hear the exit. An object that is
// deactivated or destroyed hears nothing, and taking the player away silences its child too, so
// only the coin is left to tell.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(
        EndCase{"PickupColliderDisabled",
                [](BodyMessageTest& t) { t.pickup->GetComponent<engine::SphereCollider>()->SetEnabled(false); },
                {"Coin: TriggerExit", "Pickup: TriggerExit", "Player: TriggerExit"}},
        EndCase{"PickupDeactivated",
                [](BodyMessageTest& t) { t.pickup->SetActive(false); },
                {"Coin: TriggerExit", "Player: TriggerExit"}},
        EndCase{"PickupDestroyed",
                [](BodyMessageTest& t) { t.world.DestroyImmediate(t.pickup); },
                {"Coin: TriggerExit", "Player: TriggerExit"}},
        EndCase{"PlayerDeactivated", [](BodyMessageTest& t) { t.player->SetActive(false); }, {"Coin: TriggerExit"}},
        EndCase{"PlayerDestroyedAtTheEndOfTheFrame",
                [](BodyMessageTest& t) { t.world.Destroy(t.player); },
                {"Coin: TriggerExit"}},
        // The sphere is static from then on, and a static sphere makes no pair with a static coin.
        EndCase{"BodyRemoved",
                [](BodyMessageTest& t) { t.world.DestroyImmediate(t.player->GetComponent<engine::Rigidbody>()); },
                {"Coin: TriggerExit", "Pickup: TriggerExit", "Player: TriggerExit"}},
        EndCase{"CoinDestroyed",
                [](BodyMessageTest& t) { t.world.DestroyImmediate(t.coin); },
                {"Pickup: TriggerExit", "Player: TriggerExit"}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST_F(BodyMessageTest, ACollisionNamesTheColliderHitAndItsBodysObject) {
  engine::GameObject* ground = Make("Ground", Vector3(0.0f, -5.0f, 0.0f));
  ground->AddComponent<engine::PlaneCollider>();
  auto* groundLog = ground->AddComponent<MessageLog>();
  engine::GameObject* crate = Make("Crate", Vector3(0.0f, -3.0f, 0.0f));
  auto* rb = crate->AddComponent<engine::Rigidbody>();
  auto* crateLog = crate->AddComponent<MessageLog>();
  // The crate has the Rigidbody but no collider; the child carries the only one. This separates
  // the object that was hit from the object that owns the body.
  engine::GameObject* bumper = world.CreateGameObject("Bumper");
  bumper->transform().SetParent(&crate->transform(), false);
  auto* box = bumper->AddComponent<engine::BoxCollider>();
  auto* bumperLog = bumper->AddComponent<MessageLog>();
  StepSeconds(1.5f);

  // Seen from the ground, the message, collider and gameObject refer to the bumper, while
  // bodyObject and rigidbody lead to the crate.
  EXPECT_EQ(groundLog->messages, Messages{"CollisionEnter Bumper"});
  EXPECT_EQ(groundLog->lastCollision.collider, box);
  EXPECT_EQ(groundLog->lastCollision.gameObject, bumper);
  EXPECT_EQ(groundLog->lastCollision.bodyObject, crate);
  EXPECT_EQ(groundLog->lastCollision.rigidbody, rb);
  EXPECT_EQ(bumperLog->messages, Messages{"CollisionEnter Ground"});
  EXPECT_EQ(crateLog->messages, Messages{"CollisionEnter Ground"});
  EXPECT_EQ(crateLog->lastCollision.bodyObject, ground) << "a static collider is its own body's object";
  ASSERT_FALSE(crateLog->lastContacts.empty());
  EXPECT_EQ(crateLog->lastContacts[0].thisCollider, box) << "the crate's collider that touched";
  // The normal in the crate's log points up, out of the ground and towards the crate.
  EXPECT_GT(crateLog->lastContacts[0].normal.y, 0.9f);

  // Lifting the crate far above the plane ends the contact without a bounce or slide, so a single
  // step must deliver the exits.
  crate->transform().SetPosition(Vector3(0.0f, 20.0f, 0.0f));
  world.Step(0.02f);
  EXPECT_EQ(crateLog->messages.back(), "CollisionExit Ground");
  EXPECT_EQ(bumperLog->messages.back(), "CollisionExit Ground");
  EXPECT_EQ(groundLog->messages.back(), "CollisionExit Bumper");
  // The exit must still carry the body's object, not only the enter.
  EXPECT_EQ(groundLog->lastCollision.bodyObject, crate);
}

}  // namespace
