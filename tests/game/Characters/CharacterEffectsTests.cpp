#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Characters/BaseHealthController.h"
#include "game/Characters/CharacterModelTilt.h"
#include "game/Characters/HealthBasedVisualController.h"
#include "game/Characters/HitEffectsController.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

namespace Quat = engine::Quat;

// --- health bands -------------------------------------------------------------------------------------------

struct BandCase {
  const char* name;
  float damage;   // taken from 100
  int shownBand;  // -1: none, the destroyed look instead
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

// A structure of 100 health with bands at 100, 50 and 25 percent, authored out of order, and a destroyed look
// that switches a collider and an object off.
class HealthBands : public testing::TestWithParam<BandCase> {
 protected:
  HealthBands() {
    structure = env.world.CreateGameObject("Gate");
    health = structure->AddComponent<BaseHealthController>();
    health->deathBehavior = BaseHealthController::DeathBehavior::Nothing;
    health->destroyOnDeath = false;
    env.resolver->Inject(*health);
    looks = env.world.CreateGameObject("Looks")->AddComponent<HealthBasedVisualController>();
    for (const float threshold : {25.0f, 100.0f, 50.0f}) {
      engine::GameObject* band = env.world.CreateGameObject("Band" + std::to_string(static_cast<int>(threshold)));
      looks->healthStates.push_back({band, threshold, band->name()});
    }
    destroyed = env.world.CreateGameObject("Rubble");
    collider = structure->AddComponent<engine::BoxCollider>();
    door = env.world.CreateGameObject("Door");
    looks->destroyedVisual = destroyed;
    looks->affectedColliders = {collider, nullptr};
    looks->affectedGameObjects = {nullptr, door};
  }

  void Start() {
    stats = env.Stats(env.Base(100.0f));
    health->Initialize(stats, nullptr);
    looks->Initialize(health);
  }

  // The bands shown, highest first.
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (const HealthVisualState& state : looks->healthStates) shown.push_back(state.visualObject->activeSelf());
    return shown;
  }

  test::CharacterWorld env;
  engine::GameObject* structure = nullptr;
  BaseHealthController* health = nullptr;
  HealthBasedVisualController* looks = nullptr;
  engine::GameObject* destroyed = nullptr;
  engine::BoxCollider* collider = nullptr;
  engine::GameObject* door = nullptr;
  std::shared_ptr<CharacterStats> stats;
};

// Each band covers the percentages down to and including its threshold, above the next one; at 0 percent
// while dead only the destroyed look shows, with the collider and the object switched off.
TEST_P(HealthBands, EachBandShowsDownToItsThresholdAndDeathShowsTheDestroyedLook) {
  Start();
  health->TakeDamage(GetParam().damage);
  std::vector<bool> expected(3, false);
  if (GetParam().shownBand >= 0) expected[static_cast<std::size_t>(GetParam().shownBand)] = true;
  EXPECT_EQ(Shown(), expected);
  const bool dead = GetParam().shownBand < 0;
  EXPECT_EQ(destroyed->activeSelf(), dead);
  EXPECT_EQ(collider->enabled(), !dead);
  EXPECT_EQ(door->activeSelf(), !dead);
}

INSTANTIATE_TEST_SUITE_P(Percent, HealthBands,
                         testing::Values(BandCase{"Full", 0.0f, 0}, BandCase{"At80", 20.0f, 0},
                                         BandCase{"At50", 50.0f, 1}, BandCase{"At30", 70.0f, 1},
                                         BandCase{"At25", 75.0f, 2}, BandCase{"At10", 90.0f, 2},
                                         BandCase{"Dead", 100.0f, -1}),
                         [](const testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

TEST_F(HealthBands, RespawnBringsBackTheLookOfItsHealthAndTheSwitchedOffParts) {
  Start();
  health->TakeDamage(100.0f);
  ASSERT_TRUE(destroyed->activeSelf());
  health->Respawn();
  health->Heal(100.0f, false);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(destroyed->activeSelf());
  EXPECT_TRUE(collider->enabled());
  EXPECT_TRUE(door->activeSelf());
}

TEST_F(HealthBands, WithoutAHealthComponentTheHighestBandShows) {
  looks->Initialize(nullptr);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(destroyed->activeSelf());
}

// Destroyed while its structure stays, it takes its handlers off the health component.
TEST_F(HealthBands, DestroyedItLeavesTheHealthComponentAlone) {
  Start();
  env.world.DestroyImmediate(&looks->gameObject());
  health->TakeDamage(100.0f);
  EXPECT_TRUE(health->IsDead());
}

// --- hit flash ----------------------------------------------------------------------------------------------

// A character whose flash lasts 0.25 s at full strength, stepped in 1/16 s frames so the timeline is exact.
class HitFlash : public testing::Test {
 protected:
  static constexpr float kFrame = 0.0625f;

  HitFlash() {
    shared.SetName("Grunt");
    shared.SetColor(engine::Color::green());
    character = env.world.CreateGameObject("Grunt");
    character->SetActive(false);
    health = character->AddComponent<BaseHealthController>();
    health->deathBehavior = BaseHealthController::DeathBehavior::Nothing;
    env.resolver->Inject(*health);
    body = character->AddComponent<engine::MeshRenderer>();
    body->SetSharedMaterial(&shared);
    effects = character->AddComponent<HitEffectsController>();
    effects->unitRenderer = body;
    effects->healthController = health;
    effects->flashCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    effects->flashDuration = 0.25f;
    character->SetActive(true);
    stats = env.Stats(env.Base(1000.0f));
    health->Initialize(stats, nullptr);
    env.world.Step(kFrame);
  }

  float Amount() const { return body->material()->GetFloat(HitEffectsController::OverlayAmountProperty); }

  test::CharacterWorld env;
  engine::Material shared;
  engine::GameObject* character = nullptr;
  BaseHealthController* health = nullptr;
  engine::MeshRenderer* body = nullptr;
  HitEffectsController* effects = nullptr;
  std::shared_ptr<CharacterStats> stats;
};

// A hit paints the flash colour over the character's own material copy; two hits two frames apart run two
// flashes side by side, the second still writing after the first has ended, and once both have ended the
// overlay is gone.
TEST_F(HitFlash, EachHitRunsItsOwnFlashOverTheCharactersCopyAndAllEndAtZero) {
  ASSERT_TRUE(effects->hasMaterialsInstanced);
  ASSERT_EQ(effects->materialCopies.size(), 1u);
  health->TakeDamage(1.0f);
  EXPECT_EQ(body->material()->GetColor(HitEffectsController::OverlayColorProperty), engine::Color::red());
  EXPECT_FLOAT_EQ(Amount(), 1.0f);
  EXPECT_FALSE(shared.HasProperty(HitEffectsController::OverlayAmountProperty));

  env.world.StepFrames(2, kFrame);
  health->TakeDamage(1.0f);
  env.world.StepFrames(3, kFrame);  // the first flash has set its end the frame before
  EXPECT_FLOAT_EQ(Amount(), 1.0f);
  env.world.Step(kFrame);
  EXPECT_FLOAT_EQ(Amount(), 0.0f);
}

TEST_F(HitFlash, ADisabledOrDestroyedControllerFlashesNoMore) {
  effects->SetEnabled(false);
  health->TakeDamage(1.0f);
  EXPECT_FLOAT_EQ(Amount(), 0.0f);

  effects->SetEnabled(true);
  health->TakeDamage(1.0f);
  ASSERT_FLOAT_EQ(Amount(), 1.0f);
  // A flash cut short by the controller's end stops quietly, and later hits start none.
  env.world.DestroyImmediate(effects);
  body->material()->SetFloat(HitEffectsController::OverlayAmountProperty, 0.5f);
  env.world.StepFrames(8, kFrame);
  health->TakeDamage(1.0f);
  EXPECT_FLOAT_EQ(Amount(), 0.5f);
}

// --- model tilt ---------------------------------------------------------------------------------------------

struct TiltCase {
  const char* name;
  float yaw;  // the root's, with the camera behind and above the origin looking along +z
  float pitch;
  float roll;
};
void PrintTo(const TiltCase& c, std::ostream* os) { *os << c.name; }

class ModelTilt : public testing::TestWithParam<TiltCase> {};

// Facing away from the camera the model leans forward by the tilt angle, facing it leans back, and sideways it
// rolls; it keeps the root's heading.
TEST_P(ModelTilt, LeansByTheFacingAgainstTheCameraAndKeepsTheHeading) {
  test::CharacterWorld env;
  engine::GameObject* camera = env.world.CreateGameObject("Camera");
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPositionAndRotation({0.0f, 10.0f, -10.0f}, Quat::Euler(45.0f, 0.0f, 0.0f));
  engine::GameObject* root = env.world.CreateGameObject("Grunt");
  engine::GameObject* model = env.world.CreateGameObject("Body");
  model->transform().SetParent(&root->transform());
  auto* tilt = model->AddComponent<CharacterModelTilt>();
  root->transform().SetRotation(Quat::Euler(0.0f, GetParam().yaw, 0.0f));
  env.world.Step(0.02f);

  EXPECT_EQ(tilt->characterRoot.Get(), &root->transform());
  const engine::Quaternion expected = Quat::Euler(GetParam().pitch, GetParam().yaw, GetParam().roll);
  EXPECT_TRUE(Quat::Equals(model->transform().rotation(), expected))
      << engine::Quat::ToEuler(model->transform().rotation()).x << " "
      << engine::Quat::ToEuler(model->transform().rotation()).z;
}

INSTANTIATE_TEST_SUITE_P(Facing, ModelTilt,
                         testing::Values(TiltCase{"Away", 0.0f, 15.0f, 0.0f}, TiltCase{"Towards", 180.0f, -15.0f, 0.0f},
                                         TiltCase{"Right", 90.0f, 0.0f, 15.0f}, TiltCase{"Left", -90.0f, 0.0f, -15.0f}),
                         [](const testing::TestParamInfo<TiltCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
