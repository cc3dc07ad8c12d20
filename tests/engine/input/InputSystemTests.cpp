/*
 * Drives an EngineWorld in fixed-length frames and checks what the input system's actions report.
 * A test fills scripted sources with timed values, adds them to the InputSystem, then steps the
 * world or reads an action at once. Results are gathered by direct reads, by MoveReader, which
 * polls Move from inside Update, or by listeners on an action's changed event. Each test that
 * needs a world builds its own, so actions, sources and time don't carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine {
namespace {

// A quarter second is exact in binary, so frame start times add up without rounding and the third
// frame starts at exactly 0.5, the time of the keys in the seconds test.
constexpr float kFrame = 0.25f;

// Reads Move in Update, as a movement component does, and records what each frame saw.
class MoveReader : public Component {
 public:
  // One entry per Update, so seen[0] belongs to the first frame stepped after the component is
  // added.
  std::vector<Vector2> seen;

 protected:
  void Update() override { seen.push_back(world().Subsystem<InputSystem>().move().ReadValue()); }
};

TEST(InputSystemTest, ActionsMoveAndLookExistAndReadZeroWithoutSources) {
  engine::EngineWorld world;
  InputSystem& input = world.Subsystem<InputSystem>();
  EXPECT_EQ(input.FindAction("Move"), &input.move());
  EXPECT_EQ(input.FindAction("Look"), &input.look());
  EXPECT_EQ(input.FindAction("Jump"), nullptr);
  InputAction& jump = input.AddAction("Jump");
  EXPECT_EQ(input.FindAction("Jump"), &jump);
  // Adding a name that already exists must hand back the same action, so a reference taken earlier
  // stays the one in use.
  EXPECT_EQ(&input.AddAction("Jump"), &jump);
  EXPECT_EQ(input.move().ReadValue(), Vector2(0.0f));
}

TEST(InputSystemTest, FrameKeysAreReadDuringTheirFrames) {
  engine::EngineWorld world;
  InputSystem& input = world.Subsystem<InputSystem>();
  auto script = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Clock::Frames);
  script->AddKey("Move", 2, {1, 0});
  script->AddKey("Move", 4, {0, 0});
  script->AddKey("Look", 1, {0, 1});
  input.AddSource(script);
  auto* reader = world.CreateGameObject("Player")->AddComponent<MoveReader>();

  EXPECT_EQ(input.look().ReadValue(), Vector2(0, 1));  // frame 1 is next
  world.StepFrames(5, kFrame);
  // A key holds until the next one: the value set for frame 2 is still read in frame 3, and the
  // zero at frame 4 ends it.
  EXPECT_EQ(reader->seen, (std::vector<Vector2>{{0, 0}, {1, 0}, {1, 0}, {0, 0}, {0, 0}}));
}

TEST(InputSystemTest, SecondKeysApplyFromTheFirstFrameStartingAtOrAfterThem) {
  engine::EngineWorld world;
  InputSystem& input = world.Subsystem<InputSystem>();
  auto script = std::make_shared<ScriptedInputSource>();
  script->AddKey("Move", 0.5, {0, -1});
  script->AddKey("Move", 0.5, {0, 1});  // same point: the later key wins
  input.AddSource(script);
  auto* reader = world.CreateGameObject("Player")->AddComponent<MoveReader>();
  world.StepFrames(3, kFrame);  // frames start at 0, 0.25 and 0.5
  EXPECT_EQ(reader->seen, (std::vector<Vector2>{{0, 0}, {0, 0}, {0, 1}}));
}

TEST(InputSystemTest, ChangesAreRaisedWithTheirPhases) {
  engine::EngineWorld world;
  InputSystem& input = world.Subsystem<InputSystem>();
  std::vector<InputActionPhase> phases;
  std::vector<Vector2> values;
  input.move().changed.Add([&](const InputActionContext& context) {
    phases.push_back(context.phase);
    values.push_back(context.ReadValue());
    EXPECT_EQ(&context.action, &input.move());
  });
  auto script = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Clock::Frames);
  script->AddKey("Move", 1, {1, 0});
  script->AddKey("Move", 2, {0.5f, 0.5f});
  // Repeats the current value and so raises nothing. The four events expected below come from the
  // other three keys, the first of which gives both Started and Performed.
  script->AddKey("Move", 3, {0.5f, 0.5f});
  script->AddKey("Move", 4, {0, 0});
  input.AddSource(script);
  world.StepFrames(4, kFrame);
  using P = InputActionPhase;
  EXPECT_EQ(phases, (std::vector<P>{P::Started, P::Performed, P::Performed, P::Canceled}));
  EXPECT_EQ(values, (std::vector<Vector2>{{1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}}));
}

TEST(InputSystemTest, TheStrongestSourceWinsAndRemovingOneFallsBack) {
  engine::EngineWorld world;
  InputSystem& input = world.Subsystem<InputSystem>();
  auto bot = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Clock::Frames);
  bot->AddKey("Move", 0, {0.3f, 0});
  auto stick = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Clock::Frames);
  stick->AddKey("Move", 0, {0, -0.8f});
  input.AddSource(bot);
  input.AddSource(stick);
  // Strength goes by length, 0.8 against 0.3, so a negative component can win. No step is run:
  // adding or removing a source must show in the very next read.
  EXPECT_EQ(input.move().ReadValue(), Vector2(0, -0.8f));
  input.RemoveSource(*stick);
  EXPECT_EQ(input.move().ReadValue(), Vector2(0.3f, 0));
}

TEST(InputSystemTest, ADisabledActionReadsZeroAndCancels) {
  engine::EngineWorld world;
  InputSystem& input = world.Subsystem<InputSystem>();
  auto script = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Clock::Frames);
  script->AddKey("Look", 0, {1, 1});
  input.AddSource(script);
  std::vector<InputActionPhase> phases;
  // Subscribed only after the source is added, so the recorded list begins with Canceled and not
  // with the start of the held value.
  input.look().changed.Add([&](const InputActionContext& c) { phases.push_back(c.phase); });
  input.look().Disable();
  world.Step(kFrame);
  EXPECT_EQ(input.look().ReadValue(), Vector2(0.0f));
  // The source still holds (1, 1), so enabling starts the action again without a new key or
  // another step.
  input.look().Enable();
  EXPECT_EQ(input.look().ReadValue(), Vector2(1, 1));
  using P = InputActionPhase;
  EXPECT_EQ(phases, (std::vector<P>{P::Canceled, P::Started, P::Performed}));
}

}  // namespace
}  // namespace engine
