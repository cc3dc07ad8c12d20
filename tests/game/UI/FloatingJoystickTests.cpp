/*
 * Checks the floating joystick from pointer press to player input. The fixture loads the stick's
 * template, records its start, end and move callbacks, and sends presses and drags through the
 * event system instead of calling the stick directly. Tests then compare three views of one drag:
 * the handle's position, the stick's vector and the value read from the input system. That last
 * value is read after a frame has been stepped.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/GameModule.h"
#include "game/UI/FloatingJoystick.h"

namespace game {
namespace {

using engine::Vector2;

// The shipped stick on a 1080 x 1920 overlay canvas, driven through the event system's pointer path.
class FloatingJoystickTest : public testing::Test {
 protected:
  FloatingJoystickTest() {
    std::shared_ptr<engine::Resolver> resolver = engine::ContainerBuilder(world).Build();
    engine::GameObject& canvas =
        resolver->Instantiate(database.Load<engine::Template>("templates/ui/floating_joystick"));
    stick = canvas.transform().Find("Joystick")->gameObject().GetComponent<FloatingJoystick>();
    // Fixed here so the numbers below follow from the test alone: a drag of 40 gives 40 / 50 =
    // 0.8.
    stick->joystickRadius = 50.0f;
    // With no drag threshold even a move of 4 pixels reaches the stick, which the dead zone case
    // relies on.
    events().SetPixelDragThreshold(0);
    stick->OnJoystickStart.Add(this, [this] { heard.push_back("start"); });
    stick->OnJoystickEnd.Add(this, [this] { heard.push_back("end"); });
    stick->OnJoystickMove.Add(this, [this](Vector2 v) { moves.push_back(v); });
    world.StepFrames(1, 0.02f);
  }

  engine::EventSystem& events() { return world.Subsystem<engine::EventSystem>(); }
  // Reads the move action itself, not the stick, and so covers the path from the stick into player
  // input.
  Vector2 Move() { return world.Subsystem<engine::InputSystem>().move().ReadValue(); }
  engine::Transform& Handle() { return *stick->transform().Find("Background/Handle"); }

  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::EngineWorld world;
  FloatingJoystick* stick = nullptr;
  std::vector<std::string> heard;
  std::vector<Vector2> moves;
};

TEST_F(FloatingJoystickTest, APressInTheUpperScreenDoesNothing) {
  // A height of 1200 is above the middle of the 1920 high canvas, 960. The sideways move of 100 is
  // twice the radius, so it would register had the press been taken.
  events().PointerDown({540, 1200});
  events().PointerMove({640, 1200});
  EXPECT_FALSE(stick->IsActive());
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(moves.empty());
}

TEST_F(FloatingJoystickTest, APressInTheLowerAreaShowsTheStickUnderTheFingerAndFadesIn) {
  auto* group = stick->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(group->alpha(), 0.0f);
  events().PointerDown({300, 700});
  EXPECT_TRUE(stick->IsActive());
  EXPECT_THAT(heard, testing::ElementsAre("start"));
  // The canvas's pivot is the screen's centre.
  EXPECT_FLOAT_EQ(stick->transform().localPosition().x, 300.0f - 540.0f);
  EXPECT_FLOAT_EQ(stick->transform().localPosition().y, 700.0f - 960.0f);
  // Ten frames of 0.02 make 0.2 seconds, by which time the fade in is complete.
  world.StepFrames(10, 0.02f);
  EXPECT_EQ(group->alpha(), 1.0f);
}

// One horizontal drag: `dx` in pixels from the press, then the expected handle offset and the
// expected input vector.
struct DragCase {
  std::string name;
  float dx;
  Vector2 handle;
  Vector2 vector;
};
// Lets GoogleTest print a failing case by name instead of dumping its bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class JoystickDragTest : public FloatingJoystickTest, public testing::WithParamInterface<DragCase> {};

// The handle and the vector are limited separately. A drag of 100 is 100 / 50 = 2, cut to 1, with
// the handle held at 50. A drag of 4 gives 0.08, which the dead zone turns to 0 although the
// handle still moves by 4. A drag of 5 gives 0.1, which passes and is not rescaled.
TEST_P(JoystickDragTest, TheVectorIsTheDragOverTheRadiusWithADeadZone) {
  events().PointerDown({300, 300});
  events().PointerMove({300 + GetParam().dx, 300});
  EXPECT_NEAR(Handle().localPosition().x, GetParam().handle.x, 1e-4f);
  EXPECT_NEAR(Handle().localPosition().y, GetParam().handle.y, 1e-4f);
  EXPECT_NEAR(stick->InputVector().x, GetParam().vector.x, 1e-5f);
  EXPECT_NEAR(stick->InputVector().y, GetParam().vector.y, 1e-5f);
  // Stops the test here if no move was heard, since back() on an empty vector is undefined.
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), stick->InputVector());
}

INSTANTIATE_TEST_SUITE_P(Drags, JoystickDragTest,
                         testing::Values(DragCase{"BeyondTheRadius", 100, {50, 0}, {1, 0}},
                                         DragCase{"InsideTheDeadZone", 4, {4, 0}, {0, 0}},
                                         DragCase{"AtTheDeadZone", 5, {5, 0}, {0.1f, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FloatingJoystickTest, TheStickMovesThePlayersMoveInputUntilReleased) {
  events().PointerDown({300, 300});
  events().PointerMove({300, 340});
  world.StepFrames(1, 0.02f);
  EXPECT_NEAR(Move().x, 0.0f, 1e-5f);
  EXPECT_NEAR(Move().y, 0.8f, 1e-5f);

  events().PointerUp({300, 340});
  EXPECT_THAT(heard, testing::ElementsAre("start", "end"));
  // Release sends a last move of zero, so a listener that only keeps the latest vector also comes
  // to rest.
  EXPECT_EQ(moves.back(), Vector2(0, 0));
  EXPECT_FALSE(stick->IsMoving());
  EXPECT_EQ(Handle().localPosition(), engine::Vector3(0, 0, 0));
  world.StepFrames(20, 0.02f);
  EXPECT_EQ(Move(), Vector2(0, 0));
  EXPECT_EQ(stick->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
}

}  // namespace
}  // namespace game
