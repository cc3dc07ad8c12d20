/*
 * Tests the parts that turn the state of the game world into pictures and sound, and device events
 * into input, without opening a window. Most tests build a small world or a few hand-made values,
 * call one function of the window code and compare the result with numbers worked out from the
 * setup. The mesh cases share one parameterised test, and the sound tests share a fixture that
 * writes a short WAV file and mixes blocks of samples from it. The other tests keep no state
 * between them.
 */
#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/EngineModule.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempDirectory.h"
#include "window/AudioMixer.h"
#include "window/CharacterPose.h"
#include "window/DeviceInput.h"
#include "window/Primitives.h"
#include "window/TransformHistory.h"
#include "window/WidgetList.h"

namespace window {
namespace {

using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

// --- meshes ---------------------------------------------------------------------------------------------------

struct PrimitiveCase {
  // min and max are the corners of the box that the finished mesh must touch on each axis, not
  // merely stay within.
  PrimitiveType type;
  Vector3 min;
  Vector3 max;
};
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << static_cast<int>(c.type); }

// Turns the case into the readable end of the test's name. The enum value is used as an index, so
// kNames must keep the enum's order, with None at 0.
std::string PrimitiveName(const ::testing::TestParamInfo<PrimitiveCase>& info) {
  static constexpr const char* kNames[] = {"None", "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
  return kNames[static_cast<int>(info.param.type)];
}

class PrimitiveBounds : public ::testing::TestWithParam<PrimitiveCase> {};

// Each mesh fills the size its colliders and content assume, with outward unit normals.
TEST_P(PrimitiveBounds, FillTheirUnitSizeWithOutwardNormals) {
  const std::vector<MeshVertex> mesh = BuildPrimitive(GetParam().type);
  ASSERT_FALSE(mesh.empty());
  // The vertices are a plain triangle list without an index buffer, so they come in threes.
  ASSERT_EQ(mesh.size() % 3, 0u);
  // Starts inside out, so that the first vertex replaces both corners.
  Vector3 min(1e9f);
  Vector3 max(-1e9f);
  for (const MeshVertex& v : mesh) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(min[axis], GetParam().min[axis], 1e-4f) << axis;
    EXPECT_NEAR(max[axis], GetParam().max[axis], 1e-4f) << axis;
  }
  // The origin lies inside these convex solids, so an outward normal never points against the
  // vertex's own position. On a flat mesh through the origin the product is zero whichever way the
  // normal faces, so this check would tell nothing there.
  if (GetParam().type == PrimitiveType::Cube || GetParam().type == PrimitiveType::Sphere) {
    for (const MeshVertex& v : mesh) EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, PrimitiveBounds,
    ::testing::Values(PrimitiveCase{PrimitiveType::Cube, Vector3(-0.5f), Vector3(0.5f)},
                      PrimitiveCase{PrimitiveType::Sphere, Vector3(-0.5f), Vector3(0.5f)},
                      PrimitiveCase{PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      PrimitiveCase{PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                      PrimitiveCase{PrimitiveType::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}),
    PrimitiveName);

// --- poses ----------------------------------------------------------------------------------------------------

engine::AnimatorStateInfo State(const std::string& name, float normalizedTime) {
  engine::AnimatorStateInfo info;
  info.name = name;
  info.normalizedTime = normalizedTime;
  return info;
}

// The fourth component of 1 makes the matrix's translation count, as it must for a point.
Vector3 Apply(const engine::Matrix4x4& m, const Vector3& p) { return Vector3(m * engine::Vector4(p, 1.0f)); }

TEST(CharacterPose, AnAttackLungesForwardAndBackADeathFallsOverAndIdleStaysPut) {
  // Facing +X, standing at (2, 0, 3).
  const DrawnPose root{{2.0f, 0.0f, 3.0f}, glm::angleAxis(glm::radians(90.0f), Vector3(0.0f, 1.0f, 0.0f))};
  // Two metres straight above the feet, so the distances below can be read off directly.
  const Vector3 head(2.0f, 2.0f, 3.0f);

  // Compared exactly: a state without a pose of its own must give the identity, not something
  // close to it.
  EXPECT_EQ(PoseOffset(State("Idle", 0.4f), root), engine::Matrix4x4(1.0f));
  // The offset acts on world positions, so subtracting the head leaves only the movement. A lunge
  // along the facing direction shows up in x and leaves z alone; by the end of the attack it is
  // back to nothing.
  const Vector3 lunge = Apply(PoseOffset(State("Attack", 0.5f), root), head) - head;
  EXPECT_GT(lunge.x, 0.3f);
  EXPECT_NEAR(lunge.z, 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(Apply(PoseOffset(State("Attack", 1.0f), root), head) - head), 0.0f, 1e-4f);

  // Lying down: the head is at foot height, ahead of the feet, which stay where they were.
  const engine::Matrix4x4 dead = PoseOffset(State("Death", 1.0f), root);
  EXPECT_NEAR(Apply(dead, head).y, 0.0f, 1e-4f);
  // A quarter turn about the feet at (2, 0, 3) carries the head from 2 above them to 2 ahead of
  // them, so x is 2 + 2 = 4.
  EXPECT_NEAR(Apply(dead, head).x, 4.0f, 1e-4f);
  EXPECT_NEAR(glm::length(Apply(dead, root.position) - root.position), 0.0f, 1e-4f);
  // Half way through the fall it is part way down.
  const float halfway = Apply(PoseOffset(State("Death", 0.3f), root), head).y;
  // Upright is 2 and lying is 0; the margins only ask that the fall is under way, not how fast it
  // goes.
  EXPECT_GT(halfway, 0.1f);
  EXPECT_LT(halfway, 1.9f);
}

// --- interpolation --------------------------------------------------------------------------------------------

TEST(TransformHistory, DrawsPartWayFromTheCapturedPoseAndNewObjectsWhereTheyAre) {
  engine::EngineWorld world;
  engine::Transform& moving = world.CreateGameObject("Moving")->transform();
  TransformHistory history;
  std::vector<const engine::Transform*> tracked{&moving};
  // Takes the pose before the move, with x at 0. After the move to 4, a quarter of the way is 0 +
  // 0.25 * 4 = 1, and a factor of 1 gives the current pose.
  history.Capture(tracked);
  moving.SetPosition({4.0f, 0.0f, 0.0f});
  EXPECT_NEAR(history.Interpolated(moving, 0.25f).position.x, 1.0f, 1e-5f);
  EXPECT_NEAR(history.Interpolated(moving, 1.0f).position.x, 4.0f, 1e-5f);

  engine::Transform& fresh = world.CreateGameObject("Fresh")->transform();
  fresh.SetPosition({0.0f, 5.0f, 0.0f});
  // The object was made after the capture and has no earlier pose. Even a factor of 0, which asks
  // for the earlier pose alone, must give the current one, or new objects would be drawn sliding
  // in from elsewhere.
  EXPECT_NEAR(history.Interpolated(fresh, 0.0f).position.y, 5.0f, 1e-5f);
}

// --- the interface --------------------------------------------------------------------------------------------

TEST(StripRichText, DropsFormattingTagsAndKeepsOtherAngleBrackets) {
  EXPECT_EQ(StripRichText("<b>Redoubt</b>"), "Redoubt");
  EXPECT_EQ(StripRichText("<color=#ff0000>Gold</color> <size=40>x2</size> <i>!</i>"), "Gold x2 !");
  EXPECT_EQ(StripRichText("1 < 2 and <unknown> stays"), "1 < 2 and <unknown> stays");
  EXPECT_EQ(StripRichText("unclosed <b"), "unclosed <b");
}

// Widgets come bottom first: canvases by sorting order, then each tree in hierarchy order; inactive objects,
// disabled graphics and invisible ones are left out; a filled image covers its filled part.
TEST(CollectWidgets, FollowTheHierarchyAndSortingOrderInWindowPixels) {
  engine::EngineWorld world;  // the default 1080 x 1920 screen
  const auto canvas = [&](const std::string& name, int order) -> engine::RectTransform& {
    engine::RectTransform& rect = engine::RectTransform::Create(world, name);
    rect.gameObject().AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return rect;
  };
  const auto widget = [&](const std::string& name, engine::RectTransform& parent, Vector2 at,
                          Vector2 size) -> engine::RectTransform& {
    engine::RectTransform& rect = engine::RectTransform::Create(world, name, &parent);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  };
  // Top is created first but has the higher sorting order, so creation order alone would not give
  // the expected result.
  engine::RectTransform& top = canvas("Top", 5);
  engine::RectTransform& bottom = canvas("Bottom", 0);
  widget("Cover", top, {0.0f, 0.0f}, {100.0f, 100.0f}).gameObject().AddComponent<engine::Image>();
  engine::RectTransform& panel = widget("Panel", bottom, {0.0f, 860.0f}, {200.0f, 100.0f});
  panel.gameObject().AddComponent<engine::Image>()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  auto* label = widget("Label", panel, {0.0f, 0.0f}, {200.0f, 50.0f}).gameObject().AddComponent<engine::Text>();
  label->SetText("<b>Hi</b>");
  auto* bar = widget("Bar", bottom, {0.0f, 0.0f}, {400.0f, 40.0f}).gameObject().AddComponent<engine::Image>();
  bar->SetType(engine::ImageType::Filled);
  bar->SetFillAmount(0.25f);
  // The next three widgets are each left out for a different reason: a colour with alpha 0, a
  // CanvasGroup with alpha 0, and an inactive object.
  widget("Hidden", bottom, {0.0f, 0.0f}, {10.0f, 10.0f})
      .gameObject()
      .AddComponent<engine::Image>()
      ->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  engine::RectTransform& faded = widget("Faded", bottom, {0.0f, 0.0f}, {10.0f, 10.0f});
  faded.gameObject().AddComponent<engine::Image>();
  faded.gameObject().AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
  engine::RectTransform& off = widget("Off", bottom, {0.0f, 0.0f}, {10.0f, 10.0f});
  off.gameObject().AddComponent<engine::Image>();
  off.gameObject().SetActive(false);
  engine::Canvas::ForceUpdateCanvases(world);

  // The height passed equals the screen's, so one canvas unit is one pixel. The panel, 200 wide
  // and centred at 1080 / 2 = 540, therefore starts at x = 440.
  const std::vector<WidgetQuad> widgets = CollectWidgets(world, 1920);
  std::vector<std::string> order;
  for (const WidgetQuad& w : widgets) order.push_back(w.path);
  EXPECT_THAT(order, ::testing::ElementsAre("Bottom/Panel", "Bottom/Panel/Label", "Bottom/Bar", "Top/Cover"));
  // The panel's centre is 860 above the screen's: 1920 / 2 - 860 - 50 = 50 from the top.
  EXPECT_FLOAT_EQ(widgets[0].rect.x, 440.0f);
  EXPECT_FLOAT_EQ(widgets[0].rect.y, 50.0f);
  EXPECT_EQ(widgets[1].kind, WidgetQuad::Kind::Text);
  EXPECT_EQ(widgets[1].text, "Hi");
  // No font size was set on the label, so this is the default size of Text at a scale of one.
  EXPECT_FLOAT_EQ(widgets[1].fontPixels, 36.0f);
  // A quarter of the bar's 400 is filled, which leaves a rectangle 100 wide.
  EXPECT_FLOAT_EQ(widgets[2].rect.width, 100.0f);
}

// A world canvas is seen through the main camera: its rectangle and text size are those of its size in metres
// at its distance; one behind the camera is left out rather than drawn mirrored.
TEST(CollectWidgets, ProjectWorldCanvasesThroughTheMainCameraAndLeaveOutThoseBehindIt) {
  engine::EngineWorld world;  // the default 1080 x 1920 screen
  engine::GameObject* eye = world.CreateGameObject("Camera");
  const engine::Camera* camera = eye->AddComponent<engine::Camera>();
  eye->transform().SetPosition({0.0f, 0.0f, -10.0f});
  const auto bar = [&](const std::string& name, float z) -> engine::RectTransform& {
    engine::RectTransform& rect = engine::RectTransform::Create(world, name);
    rect.gameObject().AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    rect.SetSizeDelta({100.0f, 20.0f});
    rect.transform().SetPosition({0.0f, 0.0f, z});
    rect.transform().SetLocalScale(engine::Vector3(0.01f));  // 1 x 0.2 m
    rect.gameObject().AddComponent<engine::Image>();
    return rect;
  };
  engine::RectTransform& ahead = bar("Ahead", 0.0f);
  auto* label = engine::RectTransform::Create(world, "Label", &ahead).gameObject().AddComponent<engine::Text>();
  label->SetText("80/100");
  // The label inherits the bar's scale of 0.01, so a size of 10 is 0.1 m in the world.
  label->SetFontSize(10.0f);
  // The camera stands at z = -10 and looks towards +Z, so this bar is 10 m behind it.
  bar("Behind", -20.0f);
  engine::Canvas::ForceUpdateCanvases(world);

  const std::vector<WidgetQuad> widgets = CollectWidgets(world, 1920);
  ASSERT_EQ(widgets.size(), 2u);
  EXPECT_EQ(widgets[0].path, "Ahead");
  EXPECT_EQ(widgets[1].path, "Ahead/Label");
  // The window's height divided by the height in metres that the camera sees at the bar's distance
  // of 10. With a field of view of 60 degrees that would be 1920 / 11.55, about 166 pixels per
  // metre, making the bar about 166 by 33 pixels and its text about 17.
  const float pixelsPerMetre =
      1920.0f / (2.0f * 10.0f * std::tan(camera->fieldOfView() * 0.5f * engine::Mathf::Deg2Rad));
  EXPECT_NEAR(widgets[0].rect.width, pixelsPerMetre, 0.5f);
  EXPECT_NEAR(widgets[0].rect.height, 0.2f * pixelsPerMetre, 0.5f);
  // The camera looks straight at the bar, so its centre falls on the middle of the screen, at
  // (540, 960).
  EXPECT_NEAR(widgets[0].rect.x + widgets[0].rect.width * 0.5f, 540.0f, 0.5f);
  EXPECT_NEAR(widgets[0].rect.y + widgets[0].rect.height * 0.5f, 960.0f, 0.5f);
  EXPECT_NEAR(widgets[1].fontPixels, 0.1f * pixelsPerMetre, 0.1f);
}

// --- input ----------------------------------------------------------------------------------------------------

SDL_Event Key(SDL_Scancode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = key;
  return event;
}

// value covers the whole signed 16-bit range, so -16384 is half of the way to one end.
SDL_Event Stick(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  return event;
}

TEST(DeviceInput, KeysAndTheStickGiveMoveAndTheFurtherOneWins) {
  DeviceInput input;
  const engine::InputFrame frame;
  // An empty result means that the devices have nothing to say, which is different from a zero
  // vector.
  EXPECT_FALSE(input.ReadValue("Move", frame));
  input.Handle(Key(SDL_SCANCODE_W, true));
  input.Handle(Key(SDL_SCANCODE_D, true));
  const auto diagonal = input.ReadValue("Move", frame);
  ASSERT_TRUE(diagonal);
  // W and D together would give (1, 1); scaled to length 1, each part is 0.7071, so moving
  // diagonally is no faster.
  EXPECT_NEAR(diagonal->x, 0.7071f, 1e-3f);
  EXPECT_NEAR(diagonal->y, 0.7071f, 1e-3f);
  EXPECT_FALSE(input.ReadValue("Look", frame));
  input.Handle(Key(SDL_SCANCODE_W, false));
  input.Handle(Key(SDL_SCANCODE_D, false));
  input.Handle(Key(SDL_SCANCODE_LEFT, true));
  EXPECT_EQ(input.ReadValue("Move", frame), Vector2(-1.0f, 0.0f));
  // With every key released, the values read below come from the stick alone.
  input.Handle(Key(SDL_SCANCODE_LEFT, false));

  // The stick's y grows downwards; inside the dead zone it says nothing.
  input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, -16384));
  const auto forward = input.ReadValue("Move", frame);
  ASSERT_TRUE(forward);
  // -16384 / 32768 is -0.5, turned round to +0.5 because up on the stick is forward. The dead zone
  // does not shift the values outside it.
  EXPECT_NEAR(forward->y, 0.5f, 1e-3f);
  // About 0.09 of the full range. The new event replaces the earlier position of the axis, so
  // nothing of the 0.5 remains.
  input.Handle(Stick(SDL_CONTROLLER_AXIS_LEFTY, 3000));
  EXPECT_FALSE(input.ReadValue("Move", frame));
}

// --- sound ----------------------------------------------------------------------------------------------------

// A WAV of 8-bit mono samples.
void WriteWav(const std::filesystem::path& file, int rate, const std::vector<std::uint8_t>& samples) {
  std::ofstream out(file, std::ios::binary);
  // Copies the bytes in the machine's own order, which matches the little-endian fields of a WAV
  // file on a little-endian machine.
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size of everything after this field: 4 for "WAVE", 8 + 16 for the format chunk and 8 for
  // the data chunk's header make 36, plus the samples.
  u32(36 + static_cast<std::uint32_t>(samples.size()));
  out.write("WAVEfmt ", 8);
  // The 16 bytes of the format chunk: PCM, one channel, the sample rate, the bytes per second, the
  // bytes per frame and the bits per sample. With one byte per frame, the bytes per second equal
  // the rate.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate));
  u16(1);
  u16(8);
  out.write("data", 4);
  u32(static_cast<std::uint32_t>(samples.size()));
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
}

class AudioMixing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(content.path() / "audio");
    // A steady level of +0.5 for a tenth of a second, at the mixer's own rate.
    WriteWav(content.path() / "audio" / "tone.wav", AudioMixer::kRate,
             std::vector<std::uint8_t>(AudioMixer::kRate / 10, 192));
    // The id matches audio/tone.wav under the content folder, and the length matches the tenth of
    // a second written there.
    database = std::make_unique<engine::AssetDatabase>(content.path(), engine::EngineContent());
    clip = &database->LoadFromJson("audio/tone", engine::Json{{"$type", "AudioClip"}, {"length", 0.1}});
    source = world.CreateGameObject("Speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AssetRef<engine::AudioClip>(dynamic_cast<engine::AudioClip*>(clip)));
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Created after SDL_AUDIODRIVER is set, so that SDL picks its dummy driver and the tests need
    // no sound device.
    mixer = std::make_unique<AudioMixer>(content.path());
  }

  std::vector<float> Mix(std::size_t samples) {
    std::vector<float> out(samples);
    mixer->Mix(world, out);
    return out;
  }

  // Members are destroyed in reverse order: the mixer goes first, then the world, then the
  // database, and the content folder after all that may read from it.
  engine::LogCapture log{false};
  engine::testing::TempDirectory content;
  std::unique_ptr<engine::AssetDatabase> database;
  engine::EngineWorld world;
  engine::Asset* clip = nullptr;
  engine::AudioSource* source = nullptr;
  std::unique_ptr<AudioMixer> mixer;
};

// The clip plays at the source's volume and stops at its end; a looping one wraps; a stopped one is silent;
// while the world's clock stands still nothing plays.
TEST_F(AudioMixing, PlaysTheClipAtItsVolumeAndLoopState) {
  const std::size_t clipSamples = AudioMixer::kRate / 10;
  EXPECT_THAT(Mix(64), ::testing::Each(0.0f));
  source->SetVolume(0.5f);
  source->Play();
  // Asks for 100 samples more than the clip has, so that its end falls inside the block.
  std::vector<float> once = Mix(clipSamples + 100);
  // 8-bit WAV samples are unsigned around 128, so 192 is (192 - 128) / 128 = 0.5, and the volume
  // of 0.5 halves that to 0.25.
  EXPECT_NEAR(once[10], 0.25f, 0.01f);
  EXPECT_NEAR(once[clipSamples - 1], 0.25f, 0.01f);
  EXPECT_EQ(once[clipSamples + 50], 0.0f);

  source->Stop();
  EXPECT_THAT(Mix(64), ::testing::Each(0.0f));

  source->SetLoop(true);
  source->SetVolume(1.0f);
  source->Play();
  const std::vector<float> looped = Mix(clipSamples * 3);
  // This sample lies in the third pass through the clip, so the loop has wrapped twice.
  EXPECT_NEAR(looped[clipSamples * 2 + 10], 0.5f, 0.01f);

  // The looping source is still playing, so the silence can only come from the stopped clock.
  world.time().timeScale = 0.0f;
  EXPECT_THAT(Mix(64), ::testing::Each(0.0f));
}

TEST_F(AudioMixing, AClipWithoutASoundFileIsSilentAndSaysSoOnce) {
  auto& silent = database->LoadFromJson("audio/missing", engine::Json{{"$type", "AudioClip"}, {"length", 1.0}});
  source->SetClip(engine::AssetRef<engine::AudioClip>(dynamic_cast<engine::AudioClip*>(&silent)));
  source->Play();
  // Counted just before mixing, so that warnings from loading or playing do not enter the
  // difference. Two blocks are mixed but only one warning may appear; otherwise a missing file
  // would fill the log block by block.
  const int before = log.Count(engine::LogLevel::Warning);
  EXPECT_THAT(Mix(64), ::testing::Each(0.0f));
  EXPECT_THAT(Mix(64), ::testing::Each(0.0f));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) - before, 1);
}

}  // namespace
}  // namespace window
