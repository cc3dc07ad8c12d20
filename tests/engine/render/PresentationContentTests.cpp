/*
 * Loads content from a fixture directory and checks that it turns into working engine objects: an
 * override controller, a template with its components, and materials. GoogleTest builds a new
 * database and world for each test, so nothing loaded or stepped in one test reaches another.
 * Content flows from the database into Template::Instantiate and from there into the world, whose
 * Step drives the animator. Loading a name twice yields the same object, which is why some checks
 * compare addresses.
 */
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"

namespace engine {
namespace {

class PresentationContentTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the world and its objects go before the assets they
  // refer to. Keep the database first.
  AssetDatabase database{REDOUBT_FIXTURES_DIR "/presentation", engine::EngineContent()};
  engine::EngineWorld world;
};

TEST_F(PresentationContentTest, OverrideControllerLoadsWithItsBaseAndClips) {
  auto& archer = database.Load<AnimatorOverrideController>("@anim/archer");
  const AnimatorController* knight = archer.stateMachine();
  ASSERT_NE(knight, nullptr);
  // Compares addresses, not contents: the override has to share the controller that the database
  // hands out under this name, not hold a copy.
  EXPECT_EQ(knight, &database.Load<AnimatorController>("@anim/knight"));
  ASSERT_EQ(knight->states.size(), 2u);
  EXPECT_EQ(knight->states[1].speedParameter, "attackSpeed");
  EXPECT_EQ(knight->states[0].transitions[0].conditions[0].mode, AnimatorConditionMode::If);
  EXPECT_EQ(knight->parameters[0].type, AnimatorControllerParameterType::Trigger);

  // The base state's clip serves as the key, and ResolveClip answers with the archer's replacement
  // for it. The name and the 0.75 length below therefore belong to the override.
  const AnimationClip* attack = archer.ResolveClip(knight->states[1].clip.Get());
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->name(), "Archer_Attack");
  EXPECT_FLOAT_EQ(attack->length, 0.75f);
  EXPECT_TRUE(knight->states[0].clip->loop);
}

TEST_F(PresentationContentTest, TemplateBuildsEveryPresentationComponentFromContent) {
  const auto& archerTemplate = database.Load<Template>("@templates/archer");
  GameObject& archer = archerTemplate.Instantiate(world);

  auto* animator = archer.GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  animator->SetTrigger("attack");
  // One step of 0.25 is enough for the trigger to move the current state to Attack. The length
  // read next is that of the override clip, so the animator resolves clips through the override
  // too.
  world.Step(0.25f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Attack");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.75f);

  auto* renderer = archer.GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh(), PrimitiveType::Capsule);
  EXPECT_EQ(renderer->sharedMaterial(), &database.Load<Material>("@materials/character"));
  EXPECT_EQ(renderer->sharedMaterial()->GetColor("_Overlay_Color"), Color::red());
  // A property can be looked up by name, as above, or by the id PropertyToID gives for it.
  EXPECT_EQ(renderer->sharedMaterial()->GetColor(Material::PropertyToID("_Color")), Color(0.5f, 0.25f, 1.0f, 1.0f));

  auto* source = archer.GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip()->name(), "step");
  EXPECT_TRUE(source->loop());
  EXPECT_FLOAT_EQ(source->spatialBlend(), 1.0f);
  EXPECT_TRUE(source->isPlaying());  // plays on awake

  auto* particles = archer.GetComponent<ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_FALSE(particles->main().loop);
  EXPECT_FLOAT_EQ(particles->main().duration, 2.0f);
  EXPECT_EQ(particles->emission().burstCount, 3);

  EXPECT_EQ(Camera::Main(world), archer.transform().Find("Eye")->GetComponent<Camera>());
  EXPECT_FLOAT_EQ(Camera::Main(world)->fieldOfView(), 40.0f);
  auto* lamp = archer.transform().Find("Lamp")->GetComponent<Light>();
  EXPECT_EQ(lamp->type(), LightType::Point);
  EXPECT_EQ(lamp->color(), Color(1, 0.5f, 0, 1));
  EXPECT_EQ(archer.transform().Find("Label")->GetComponent<TextLabel>()->text(), "<b>Archer</b>");
}

TEST_F(PresentationContentTest, UnknownFieldsAndValuesAreContentErrors) {
  // An unknown field has to throw. Were the misspelled key skipped, the clip would load and the
  // length meant for it would be lost without notice.
  EXPECT_THROW(database.LoadFromJson("bad/clip", Json::parse(R"({"$type": "AnimationClip", "lenght": 1})")),
               ContentError);
  // Here the fields are known but a value is not: "Vector" names no parameter type.
  EXPECT_THROW(database.LoadFromJson("bad/controller", Json::parse(R"({"$type": "AnimatorController",
                                                     "parameters": [{"name": "x", "type": "Vector"}]})")),
               ContentError);
}

TEST_F(PresentationContentTest, AssetsSaveBackToTheSameContent) {
  const Json saved = database.Save(database.Load<Material>("@materials/character"));
  EXPECT_EQ(saved["shader"], "Character/Lit");
  // LoadFromJson returns a base reference and the cast is unchecked, so it holds only because JSON
  // saved from a Material loads as a Material again.
  Material& copy = static_cast<Material&>(database.LoadFromJson("materials/copy", saved));
  EXPECT_EQ(copy.GetColor("_Overlay_Color"), Color::red());
}

}  // namespace
}  // namespace engine
