/*
 * Checks material properties, which are read and written by name or by an id made from the name,
 * and the private copies that a renderer makes of its shared materials. Asking a renderer for its
 * material makes the copy on first use; from then on changes go to the copy while the shared
 * material and other renderers stay as they were. Copies belong to their renderer and end with it,
 * or when new shared materials are set. Tests hold a Ref to a copy to see it go.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Ids are computed from the name at compile time, so no lookup is needed when they are used.
constexpr int kOverlayColor = Material::PropertyToID("_Overlay_Color");
constexpr int kOverlayAmount = Material::PropertyToID("_Overlay_Amount");

// The caller owns the result; renderers are handed just a pointer to it. The overlay amount is
// present at 0 while the overlay colour is missing, and the copy test relies on both.
std::unique_ptr<Material> MakeShared() {
  auto material = std::make_unique<Material>();
  material->SetName("Character");
  material->shader = "Character/Lit";
  material->colors["_Color"] = Color(0.2f, 0.4f, 0.6f, 1.0f);
  material->floats["_Overlay_Amount"] = 0.0f;
  return material;
}

TEST(MaterialTest, PropertiesReadByNameOrIdWithDefaultsForMissingOnes) {
  Material material;
  material.colors["_Tint"] = Color::green();
  material.floats["_Gloss"] = 0.5f;

  EXPECT_EQ(material.GetColor("_Tint"), Color::green());
  // The maps are keyed by name when filled directly, yet an id finds the same entry.
  EXPECT_EQ(material.GetColor(Material::PropertyToID("_Tint")), Color::green());
  EXPECT_FLOAT_EQ(material.GetFloat(Material::PropertyToID("_Gloss")), 0.5f);
  EXPECT_TRUE(material.HasProperty("_Gloss"));
  EXPECT_FALSE(material.HasProperty("_Missing"));
  // The second argument is returned for a missing property, so a caller can choose its own
  // default.
  EXPECT_EQ(material.GetColor("_Missing", Color::yellow()), Color::yellow());
  EXPECT_FLOAT_EQ(material.GetFloat("_Missing", 7.0f), 7.0f);

  // Set by id, read by name: one property.
  material.SetFloat(kOverlayAmount, 0.75f);
  EXPECT_FLOAT_EQ(material.GetFloat("_Overlay_Amount"), 0.75f);
  material.SetFloat("_Gloss", 0.9f);
  EXPECT_FLOAT_EQ(material.GetFloat(Material::PropertyToID("_Gloss")), 0.9f);

  // The main colour is "_Color", white until set.
  EXPECT_EQ(material.color(), Color::white());
  material.SetColor(Color::blue());
  EXPECT_EQ(material.GetColor("_Color"), Color::blue());
}

TEST(MaterialTest, PropertyIdsAreStableAndDistinct) {
  static_assert(Material::PropertyToID("_Overlay_Color") == Material::PropertyToID("_Overlay_Color"));
  EXPECT_NE(kOverlayColor, kOverlayAmount);
  // Names are case-sensitive.
  EXPECT_NE(Material::PropertyToID("_Color"), Material::PropertyToID("_color"));
}

// The overlay reads as none until set; its strength stays within 0..1, as a curve read past its end may
// overshoot.
TEST(MaterialTest, OverlayIsWhiteAtNoStrengthUntilSetAndItsStrengthIsClamped) {
  Material material;
  EXPECT_EQ(material.overlayColor(), Color::white());
  EXPECT_FLOAT_EQ(material.overlayAmount(), 0.0f);

  material.SetColor(kOverlayColor, Color::red());
  EXPECT_EQ(material.overlayColor(), Color::red());
  // Each pair is the value set and the value read: 1.6 reads as 1 and -0.2 as 0, while 0.4 is
  // inside the range and comes back unchanged.
  for (const auto& [set, read] : {std::pair{0.4f, 0.4f}, std::pair{1.6f, 1.0f}, std::pair{-0.2f, 0.0f}}) {
    material.SetFloat(Material::kOverlayAmountProperty, set);
    EXPECT_FLOAT_EQ(material.overlayAmount(), read) << set;
  }
}

TEST(MaterialTest, PerRendererCopyLeavesTheSharedMaterialUnchanged) {
  engine::EngineWorld world;
  const std::unique_ptr<Material> shared = MakeShared();
  auto* first = world.CreateGameObject("A")->AddComponent<MeshRenderer>();
  auto* second = world.CreateGameObject("B")->AddComponent<MeshRenderer>();
  first->SetSharedMaterial(shared.get());
  second->SetSharedMaterial(shared.get());

  // Assigning a shared material makes no copy; the first call of material() below does.
  EXPECT_FALSE(first->hasInstancedMaterials());
  Material* copy = first->material();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shared.get());
  EXPECT_TRUE(first->hasInstancedMaterials());
  EXPECT_EQ(copy->shader, "Character/Lit");
  EXPECT_EQ(copy->GetColor("_Color"), Color(0.2f, 0.4f, 0.6f, 1.0f));

  copy->SetColor(kOverlayColor, Color::red());
  copy->SetFloat(kOverlayAmount, 1.0f);

  // The copy got an overlay colour and a strength of 1. The shared material must still lack the
  // colour and keep its strength of 0.
  EXPECT_FALSE(shared->HasProperty(kOverlayColor));
  EXPECT_FLOAT_EQ(shared->GetFloat(kOverlayAmount), 0.0f);
  // Having a copy does not change what sharedMaterial() reports.
  EXPECT_EQ(first->sharedMaterial(), shared.get());
  EXPECT_EQ(second->sharedMaterial(), shared.get());
  EXPECT_FALSE(second->hasInstancedMaterials());
  // The copy is made once: later requests hand out the same one, with its changes.
  EXPECT_EQ(first->materials().front(), copy);
  EXPECT_FLOAT_EQ(first->material()->GetFloat(kOverlayAmount), 1.0f);
}

TEST(MaterialTest, CopiesCoverEverySlotAndDieWithTheirRenderer) {
  engine::EngineWorld world;
  const std::unique_ptr<Material> body = MakeShared();
  const std::unique_ptr<Material> eyes = MakeShared();
  GameObject* go = world.CreateGameObject("Unit");
  auto* renderer = go->AddComponent<MeshRenderer>();
  // The middle slot is left empty on purpose.
  renderer->SetSharedMaterials({AssetRef<Material>(body.get()), AssetRef<Material>(), AssetRef<Material>(eyes.get())});

  const std::vector<Material*> copies = renderer->materials();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_NE(copies[0], nullptr);
  // An empty slot stays null in the result, so indices still match the shared list and callers
  // must check each entry.
  EXPECT_EQ(copies[1], nullptr);
  EXPECT_NE(copies[2], copies[0]);
  // The suffix tells a copy from the material it was made from.
  EXPECT_EQ(copies[0]->name(), "Character (Instance)");

  // A Ref turns false once its object is destroyed, whereas the raw pointer in the vector would
  // just dangle.
  const Ref<Material> held(copies[2]);
  world.DestroyImmediate(go);
  EXPECT_FALSE(held);
}

TEST(MaterialTest, NewSharedMaterialsDropTheCopies) {
  engine::EngineWorld world;
  const std::unique_ptr<Material> shared = MakeShared();
  auto* renderer = world.CreateGameObject("A")->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterial(shared.get());
  const Ref<Material> copy(renderer->material());
  // Setting the very same material again drops the copy too, along with any changes made to it.
  renderer->SetSharedMaterial(shared.get());
  EXPECT_FALSE(copy);
  EXPECT_FALSE(renderer->hasInstancedMaterials());
}

TEST(MaterialTest, MaterialsOfAnEmptyRenderer) {
  engine::EngineWorld world;
  auto* renderer = world.CreateGameObject("A")->AddComponent<MeshRenderer>();
  // With no slots there is nothing to copy, so both calls give null rather than a default
  // material.
  EXPECT_EQ(renderer->material(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), nullptr);
  EXPECT_TRUE(renderer->materials().empty());
}

}  // namespace
}  // namespace engine
