/*
 * Checks which enter and exit messages objects receive as colliders begin and stop touching. Most
 * tests call Build to place a trigger zone and a mover, drive the mover with Frame or Frames, and
 * compare the texts that a MessageLog on either object has gathered in order. Between those steps
 * they deactivate, disable, destroy or relayer something to see how an open pair is closed and
 * whether it can start again. The last test uses solid bodies and also looks at the contact
 * normals.
 */
#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace {

using engine::Vector3;
using physics_test::MessageLog;
using Messages = std::vector<std::string>;

enum class Mover { Kinematic, Dynamic, Controller };

const char* MoverName(Mover mover) {
  switch (mover) {
    case Mover::Kinematic:
      return "Kinematic";
    case Mover::Dynamic:
      return "Dynamic";
    case Mover::Controller:
      return "Controller";
  }
  return "?";
}
void PrintTo(Mover mover, std::ostream* os) { *os << MoverName(mover); }

// A 1 m trigger zone at the origin and a small mover that starts 3 m to its left.
class TriggerTest : public physics_test::PhysicsFixture {
 protected:
  engine::GameObject* zone = nullptr;
  engine::GameObject* mover = nullptr;
  // Both logs are components of the objects above, so these pointers dangle once their object is
  // destroyed; tests that destroy things inside callbacks hold a Ref instead.
  MessageLog* zoneLog = nullptr;
  MessageLog* moverLog = nullptr;
  Mover kind = Mover::Kinematic;

  // May run several times in one test, but it merely repoints the fields. The caller has to
  // destroy the previous zone and mover first, or they would stay in the scene and add messages of
  // their own.
  void Build(Mover moverKind) {
    kind = moverKind;
    engine::BoxCollider* box = Box("Zone", Vector3(0.0f), Vector3(1.0f));
    box->SetIsTrigger(true);
    zone = &box->gameObject();
    zoneLog = zone->AddComponent<MessageLog>();
    mover = Make("Mover", Vector3(-3.0f, 0.0f, 0.0f));
    // The controller gets no collider or Rigidbody added here. Its height of twice the radius
    // gives it the same extent as the sphere of the other movers, so the enter and exit positions
    // agree.
    if (kind == Mover::Controller) {
      auto* cc = mover->AddComponent<engine::CharacterController>();
      cc->SetRadius(0.25f);
      cc->SetHeight(0.5f);
    } else {
      mover->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
      auto* body = mover->AddComponent<engine::Rigidbody>();
      body->SetUseGravity(false);
      body->SetIsKinematic(kind == Mover::Kinematic);
      // At 5 m/s a step of 0.02 s covers 0.1 m, the same advance that Frame gives the other two
      // kinds by hand.
      if (kind == Mover::Dynamic) body->SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
    }
    moverLog = mover->AddComponent<MessageLog>();
  }
  // One frame with one fixed step; the mover advances 0.1 m.
  void Frame() {
    // The move comes before the step so that the step sees the new position. A dynamic mover needs
    // no line here, since its velocity carries it.
    if (kind == Mover::Kinematic) mover->transform().SetPosition(mover->transform().position() + Vector3(0.1f, 0, 0));
    if (kind == Mover::Controller) mover->GetComponent<engine::CharacterController>()->Move(Vector3(0.1f, 0, 0));
    world.Step(0.02f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

class MoverTest : public TriggerTest, public ::testing::WithParamInterface<Mover> {};

TEST_P(MoverTest, EntersAndLeavesOnceOnBothSides) {
  Build(GetParam());
  // 25 frames bring the mover from x = -3 to -0.5, just past the point of entry.
  Frames(25);  // the edges meet when the mover is at x = -0.75
  EXPECT_EQ(zoneLog->messages, Messages{"TriggerEnter Mover"});
  EXPECT_EQ(moverLog->messages, Messages{"TriggerEnter Zone"});
  // 40 more frames take it to x = 3.5, well beyond x = 0.75 where the edges part. Full lists are
  // compared, so a repeated enter while inside would fail as well.
  Frames(40);
  EXPECT_EQ(zoneLog->messages, (Messages{"TriggerEnter Mover", "TriggerExit Mover"}));
  EXPECT_EQ(moverLog->messages, (Messages{"TriggerEnter Zone", "TriggerExit Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Movers, MoverTest, ::testing::Values(Mover::Kinematic, Mover::Dynamic, Mover::Controller),
                         [](const auto& info) { return std::string(MoverName(info.param)); });

TEST_F(TriggerTest, DeactivatingTheMoverInsideSendsTheExit) {
  Build(Mover::Kinematic);
  // 30 frames of 0.1 m put the mover at x = 0, the middle of the zone.
  Frames(30);
  // The exit has to be sent by this call itself, since the check follows without a step in
  // between.
  mover->SetActive(false);
  EXPECT_EQ(zoneLog->messages, (Messages{"TriggerEnter Mover", "TriggerExit Mover"})) << "at once";
  EXPECT_EQ(moverLog->messages, Messages{"TriggerEnter Zone"}) << "an inactive object hears nothing";
  // A step passes while the mover is inactive, so its return is a fresh overlap and not a
  // continuation of the old one.
  world.Step(0.02f);
  mover->SetActive(true);
  world.Step(0.02f);
  EXPECT_EQ(zoneLog->messages.back(), "TriggerEnter Mover") << "back inside, entered again";
}

TEST_F(TriggerTest, DisablingTheColliderTellsBothSides) {
  Build(Mover::Kinematic);
  Frames(30);
  // Unlike deactivation, this leaves the mover's object active, so its own log still receives the
  // exit.
  mover->GetComponent<engine::SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(zoneLog->messages.back(), "TriggerExit Mover");
  EXPECT_EQ(moverLog->messages.back(), "TriggerExit Zone");
}

TEST_F(TriggerTest, DestroyingTheMoverInsideSendsTheExit) {
  for (const bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    Build(Mover::Kinematic);
    Frames(30);
    if (immediate) {
      world.DestroyImmediate(mover);
    } else {
      world.Destroy(mover);
      // Destroy is deferred and needs a step to take effect, whereas DestroyImmediate has sent the
      // exit by the time it returns.
      world.Step(0.02f);
    }
    EXPECT_EQ(zoneLog->messages, (Messages{"TriggerEnter Mover", "TriggerExit Mover"}));
    // Removes the zone so that the second round builds into a scene without leftovers.
    world.DestroyImmediate(zone);
  }
}

TEST_F(TriggerTest, ACallbackMayDestroyOrDeactivateAnything) {
  // The callback runs inside message delivery, so the lists show how far delivery gets. With
  // "destroy the other now", the zone's first listener destroys the mover, which sends the exit to
  // both listeners at once; the enter is then no longer passed on, and the second listener hears
  // an exit alone. A deferred Destroy lets both sides hear the enter first.
  struct Case {
    const char* name;
    std::function<void()> onEnter;
    Messages mover;       // what the mover hears, when it survives
    Messages secondZone;  // what a second listener on the zone hears, when it survives
  };
  const Messages both{"TriggerEnter Zone", "TriggerExit Zone"};
  const std::vector<Case> cases = {
      {"destroy own object", [this] { world.Destroy(zone); }, both, {"TriggerEnter Mover", "TriggerExit Mover"}},
      // The zone vanishes before the mover is told of the enter, so the mover hears nothing at all.
      {"destroy own object now", [this] { world.DestroyImmediate(zone); }, {}, {}},
      {"deactivate own object", [this] { zone->SetActive(false); }, {}, {}},
      {"destroy the other now", [this] { world.DestroyImmediate(mover); }, {}, {"TriggerExit Mover"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(Mover::Kinematic);
    // Added after the log that Build created, so it stands for a listener whose turn comes after
    // the callback has acted. As a Ref it tests false once the zone is destroyed.
    engine::Ref<MessageLog> second(zone->AddComponent<MessageLog>());
    zoneLog->onMessage = [&](const std::string& message) {
      // The handler is given the bare message name, while the stored texts also carry the other
      // object's name.
      if (message == "TriggerEnter") c.onEnter();
    };
    engine::Ref<engine::GameObject> zoneRef(zone);
    engine::Ref<engine::GameObject> moverRef(mover);
    engine::Ref<MessageLog> moverLogRef(moverLog);
    // 60 frames would carry the mover from -3 to 3, past the exit. The loop stops when the mover
    // is gone because Frame dereferences it.
    for (int i = 0; i < 60 && moverRef; ++i) Frame();
    if (moverLogRef) {
      EXPECT_EQ(moverLogRef->messages, c.mover);
    }
    if (second) {
      EXPECT_EQ(second->messages, c.secondZone);
    }
    if (moverRef) world.DestroyImmediate(moverRef.Get());
    // A zone that was merely deactivated still exists, so it has to be removed before the next
    // Build.
    if (zoneRef) world.DestroyImmediate(zoneRef.Get());
  }
}

TEST_F(TriggerTest, NoMessagesWithoutAMoverOrBetweenIgnoredLayers) {
  Build(Mover::Kinematic);
  mover->SetLayer(3);
  // Layer collision is set per pair of layers; the zone is still on layer 0, so turning off 3 with
  // 0 separates the two even though they overlap.
  physics.SetLayerCollision(3, 0, false);
  Frames(30);
  EXPECT_TRUE(zoneLog->messages.empty());
  physics.SetLayerCollision(3, 0, true);
  // The mover does not move in this step: lifting the ban is enough for an existing overlap to be
  // reported.
  world.Step(0.02f);
  EXPECT_EQ(zoneLog->messages, Messages{"TriggerEnter Mover"});

  // Two static colliders overlapping never pair.
  auto* other = Box("Static", Vector3(0.2f, 0.0f, 0.0f), Vector3(1.0f));
  // This box overlaps the mover at x = 0 too. Neither of them is a trigger, and a kinematic body
  // against a static collider sends no collision message, so the log must stay empty.
  auto* otherLog = other->gameObject().AddComponent<MessageLog>();
  world.StepFrames(3, 0.02f);
  EXPECT_TRUE(otherLog->messages.empty());
}

// While the mover is inside, something makes the pair stop qualifying; undoing it starts the pair afresh.
class RequalifyTest;
struct Requalify {
  std::string name;
  // Called with false to break the pair and with true to restore it.
  std::function<void(RequalifyTest&, bool undo)> change;
};
void PrintTo(const Requalify& c, std::ostream* os) { *os << c.name; }

// Republishes protected fixture members, because the lambdas in the instantiation below are not
// members and could not reach them otherwise.
class RequalifyTest : public TriggerTest, public ::testing::WithParamInterface<Requalify> {
 public:
  using TriggerTest::mover;
  using TriggerTest::physics;
  using TriggerTest::zone;
};

TEST_P(RequalifyTest, ThePairEndsAndBeginsAgainExactlyOnce) {
  Build(Mover::Kinematic);
  Frames(30);
  ASSERT_EQ(zoneLog->messages, Messages{"TriggerEnter Mover"});
  GetParam().change(*this, false);
  // The mover stands still for three steps, so a message sent again on each step would show up as
  // an extra entry.
  world.StepFrames(3, 0.02f);
  EXPECT_EQ(zoneLog->messages, (Messages{"TriggerEnter Mover", "TriggerExit Mover"}));
  EXPECT_EQ(moverLog->messages, (Messages{"TriggerEnter Zone", "TriggerExit Zone"}));
  GetParam().change(*this, true);
  world.StepFrames(3, 0.02f);
  EXPECT_EQ(zoneLog->messages, (Messages{"TriggerEnter Mover", "TriggerExit Mover", "TriggerEnter Mover"}));
  EXPECT_EQ(moverLog->messages, (Messages{"TriggerEnter Zone", "TriggerExit Zone", "TriggerEnter Zone"}));
}

INSTANTIATE_TEST_SUITE_P(Changes, RequalifyTest,
                         ::testing::Values(Requalify{"MoverToAnIgnoredLayer",
                                                     [](RequalifyTest& t, bool undo) {
                                                       // The ban on 3 with 0 is set in both directions of
                                                       // the change and never lifted; it is the move back
                                                       // to layer 0 that restores the pair.
                                                       t.physics.SetLayerCollision(3, 0, false);
                                                       t.mover->SetLayer(undo ? 0 : 3);
                                                     }},
                                           Requalify{"LayersStopColliding",
                                                     [](RequalifyTest& t, bool undo) {
                                                       // Zone and mover both sit on layer 0, so the setting
                                                       // that matters is layer 0 against itself.
                                                       t.physics.SetLayerCollision(0, 0, undo);
                                                     }},
                                           Requalify{"ZoneTurnedSolid",
                                                     [](RequalifyTest& t, bool undo) {
                                                       // Once solid, the zone is a static collider touched
                                                       // by a kinematic body, which brings no collision
                                                       // messages into the logs.
                                                       t.zone->GetComponent<engine::BoxCollider>()->SetIsTrigger(undo);
                                                     }}),
                         [](const ::testing::TestParamInfo<Requalify>& info) { return info.param.name; });

TEST_F(TriggerTest, SolidBodiesCollideAndSeparate) {
  engine::GameObject* ground = Make("Ground", Vector3(0.0f, -5.0f, 0.0f));
  ground->AddComponent<engine::PlaneCollider>();
  auto* groundMessages = ground->AddComponent<MessageLog>();
  auto* box = Box("Crate", Vector3(0.0f, -3.0f, 0.0f), Vector3(1.0f));
  box->gameObject().AddComponent<engine::Rigidbody>();
  auto* crateLog = box->gameObject().AddComponent<MessageLog>();
  // The crate's lower face starts at y = -3.5 and the plane is at -5. A fall of 1.5 m takes about
  // 0.55 s at 9.81, leaving time to settle; the single enter shows that resting contact is not
  // reported again.
  StepSeconds(1.5f);
  EXPECT_EQ(crateLog->messages, Messages{"CollisionEnter Ground"});
  EXPECT_EQ(groundMessages->messages, Messages{"CollisionEnter Crate"});
  ASSERT_FALSE(crateLog->lastContacts.empty());
  EXPECT_GT(crateLog->lastContacts[0].normal.y, 0.9f) << "points from the ground to the crate";
  EXPECT_EQ(crateLog->lastContacts[0].thisCollider, box);
  ASSERT_FALSE(groundMessages->lastContacts.empty());
  // Each side gets the normal from its own point of view, so the ground sees the crate's upward
  // normal reversed.
  EXPECT_LT(groundMessages->lastContacts[0].normal.y, -0.9f);

  // Moves the crate far out of reach, so one step must be enough to end the contact.
  box->transform().SetPosition(Vector3(0.0f, 20.0f, 0.0f));
  world.Step(0.02f);
  EXPECT_EQ(crateLog->messages.back(), "CollisionExit Ground");
  EXPECT_EQ(groundMessages->messages.back(), "CollisionExit Crate");
}

}  // namespace
