#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/window/WindowTestSupport.h"

namespace window::testing {
namespace {

struct OverlayCase {
  const char* name;
  engine::Color surface;
  engine::Color overlay;
  float amount;
  engine::Color shown;
};
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

// A cube filling the middle of the view of a camera at the origin, drawn with its renderer's own material.
class OverlayDrawing : public ::testing::TestWithParam<OverlayCase> {
 protected:
  void SetUp() override {
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    ::setenv("vblank_mode", "0", 1);
    REDOUBT_NEED_DISPLAY();
    world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* cube = world.CreateGameObject("Cube");
    cube->transform().SetPosition({0.0f, 0.0f, 4.0f});
    cube->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    renderer = cube->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(&shared);
    loop = std::make_unique<WindowLoop>(world, REDOUBT_ASSETS_DIR);
    loop->showDebug = false;
  }

  engine::Color Middle() const {
    const Screenshot shot = loop->Capture();
    return shot.At(shot.width / 2, shot.height / 2);
  }

  engine::EngineWorld world;
  engine::Material shared;
  engine::MeshRenderer* renderer = nullptr;
  std::unique_ptr<WindowLoop> loop;
};

// The overlay blends over the lit surface by its strength and alpha; at full strength the light no longer
// shows through, so the exact colour comes out.
TEST_P(OverlayDrawing, BlendsTheOverlayColourOverTheSurfaceByItsAmount) {
  const OverlayCase& c = GetParam();
  engine::Material& own = *renderer->material();
  own.SetColor(c.surface);
  own.SetColor(engine::Material::kOverlayColorProperty, c.overlay);
  own.SetFloat(engine::Material::kOverlayAmountProperty, c.amount);
  loop->StepFrame();
  EXPECT_TRUE(Near(Middle(), c.shown, 0.02f)) << Middle().r << " " << Middle().g << " " << Middle().b;
}

INSTANTIATE_TEST_SUITE_P(
    Window, OverlayDrawing,
    ::testing::Values(OverlayCase{"Full", {0, 0, 1, 1}, {1, 0, 0, 1}, 1.0f, {1, 0, 0, 1}},
                      OverlayCase{"Half", {0, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
                      OverlayCase{"HalfAlpha", {0, 0, 0, 1}, {1, 1, 1, 0.5f}, 1.0f, {0.5f, 0.5f, 0.5f, 1}},
                      OverlayCase{"Overshoot", {0, 0, 1, 1}, {0, 1, 0, 1}, 1.7f, {0, 1, 0, 1}}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

// Without an overlay the surface keeps its lit colour: only blue shows on a blue cube.
TEST_F(OverlayDrawing, NoOverlayLeavesTheLitSurface) {
  shared.SetColor(engine::Color::blue());
  loop->StepFrame();
  const engine::Color shown = Middle();
  EXPECT_GT(shown.b, 0.2f);
  EXPECT_FLOAT_EQ(shown.r, 0.0f);
  EXPECT_FLOAT_EQ(shown.g, 0.0f);
}

}  // namespace
}  // namespace window::testing
