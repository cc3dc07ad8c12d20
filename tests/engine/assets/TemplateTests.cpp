/*
 * Checks how templates turn a JSON description into trees of game objects. The fixture writes
 * settings and a turret template to a temporary content root, and the tests load templates through
 * the database and instantiate them in a world. Most of the checks concern references: they are
 * written as paths within a template and must end up pointing into the instance being built, also
 * through nesting, overrides and renames. The last test goes through faulty descriptions and the
 * exact message each gives on loading.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/reflect/ContentError.h"
#include "tests/engine/assets/ContentTestTypes.h"
#include "tests/engine/assets/TempContent.h"

namespace engine {
namespace {

using test::Gun;
using test::Health;
using test::Turret;

// Covers the forms a reference can take. An empty path is the object that roots the template,
// "Body/Muzzle" walks down the children, and "component" may be left out where the field's type
// settles what is meant. The third entry of parts is null on purpose, to show that an empty
// reference is allowed. Muzzle starts inactive, so the tests can also reach an object that is
// switched off.
constexpr const char* kTurret = R"({
  "$type": "Template",
  "root": {
    "name": "Turret", "tag": "Enemy", "layer": "Enemy",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [
      {"$type": "Turret", "range": 7,
       "base": {"$ref": ""},
       "muzzle": {"$ref": "Body/Muzzle", "component": "Transform"},
       "health": {"$ref": "Body", "component": "Health"},
       "target": {"$ref": "Body"},
       "parts": [{"$ref": "Body"}, {"$ref": "Body/Muzzle"}, null]}
    ],
    "children": [
      {"name": "Body", "components": [{"$type": "Health", "maxHealth": 25}],
       "children": [{"name": "Muzzle", "active": false, "transform": {"position": [0, 0, 1]}}]}
    ]
  }
})";

class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() : database(content.root(), engine::EngineContent()) {
    // Registration comes before the first load, because a template that names an unregistered
    // component type is rejected.
    test::RegisterTestContentTypes(database.types());
    // The turret uses a layer and a tag by name, and unknown names are errors, so the settings
    // must define them.
    content.Write("settings/project", test::kTestSettings);
    content.Write("templates/turret", kTurret);
  }

  // Declared before database, which is built from its root.
  test::TempContent content;
  AssetDatabase database{"assets", engine::EngineContent()};
  engine::EngineWorld world;
};

TEST_F(TemplateTest, InstancesAreFreshTreesWhoseReferencesPointIntoThemselves) {
  const Template& turret = database.Load<Template>("templates/turret");
  GameObject& a = turret.Instantiate(world);
  GameObject& b = turret.Instantiate(world);
  ASSERT_NE(&a, &b);

  // Both instances get the same checks against their own children, so a reference that led into
  // the other instance or into the template would fail.
  for (GameObject* root : {&a, &b}) {
    auto* t = root->GetComponent<Turret>();
    ASSERT_NE(t, nullptr);
    Transform* body = root->transform().Find("Body");
    Transform* muzzle = root->transform().Find("Body/Muzzle");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(muzzle, nullptr);
    EXPECT_FLOAT_EQ(t->range, 7.0f);
    // The empty path resolves to the root of this instance.
    EXPECT_EQ(t->base.Get(), root);
    EXPECT_EQ(t->muzzle.Get(), muzzle);
    EXPECT_EQ(t->health.Get(), body->gameObject().GetComponent<Health>());
    // Health is converted to the interface type that the field holds, so that like pointers are
    // compared.
    EXPECT_EQ(t->target.Get(), static_cast<test::IDamageable*>(body->gameObject().GetComponent<Health>()));
    // The null entry keeps its place, so the list has three elements and the last one is empty.
    ASSERT_EQ(t->parts.size(), 3u);
    EXPECT_EQ(t->parts[0].Get(), &body->gameObject());
    EXPECT_EQ(t->parts[1].Get(), &muzzle->gameObject());
    EXPECT_FALSE(t->parts[2]);
    EXPECT_FLOAT_EQ(t->health->maxHealth, 25.0f);
  }
  EXPECT_NE(a.GetComponent<Turret>()->muzzle.Get(), b.GetComponent<Turret>()->muzzle.Get());
}

TEST_F(TemplateTest, ObjectPropertiesComeFromTheDescription) {
  GameObject& root = database.Load<Template>("templates/turret").Instantiate(world);
  EXPECT_EQ(root.name(), "Turret");
  EXPECT_EQ(root.tag(), "Enemy");
  // The template gives the layer by name, and the object holds the number of that name's slot in
  // the settings.
  EXPECT_EQ(root.layer(), 2);
  EXPECT_EQ(root.transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(root.transform().localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(root.transform().eulerAngles().y, 90.0f, 1e-3);
  GameObject& muzzle = root.transform().Find("Body/Muzzle")->gameObject();
  // Muzzle is inactive by its own flag, while its parent chain stays active. Find still reaches
  // it.
  EXPECT_FALSE(muzzle.activeSelf());
  EXPECT_EQ(muzzle.transform().localPosition(), Vector3(0, 0, 1));
  EXPECT_TRUE(root.activeInHierarchy());
  EXPECT_EQ(root.GetComponent<Turret>()->awakes, 1);
}

TEST_F(TemplateTest, AHeldInstanceWakesOnlyWhenReleased) {
  const Template& turret = database.Load<Template>("templates/turret");
  // Builds the complete tree with its fields filled in but holds back Awake until
  // ReleaseLifecycle.
  GameObject& root = turret.InstantiateHeld(world);
  auto* t = root.GetComponent<Turret>();
  auto* health = root.GetComponentInChildren<Health>(true);
  EXPECT_EQ(t->awakes, 0);
  EXPECT_EQ(health->awakes, 0);
  EXPECT_FLOAT_EQ(health->maxHealth, 25.0f) << "fields are read before anything wakes";
  // Called on the root only, yet the Health on the child Body wakes as well, each component once.
  root.ReleaseLifecycle();
  EXPECT_EQ(t->awakes, 1);
  EXPECT_EQ(health->awakes, 1);
}

TEST_F(TemplateTest, InstantiatePlacesTheRootInWorldSpace) {
  GameObject* parent = world.CreateGameObject("Parent");
  parent->transform().SetPosition(Vector3(10, 0, 0));
  // The position is given in world space and replaces the template's own (1, 2, 3). With the
  // parent at x = 10, a world x of 5 becomes a local x of 5 - 10 = -5.
  GameObject& root = database.Load<Template>("templates/turret")
                         .Instantiate(world, Vector3(5, 0, 0), Quat::Euler(0, 0, 0), &parent->transform());
  EXPECT_EQ(root.transform().parent(), &parent->transform());
  EXPECT_EQ(root.transform().position(), Vector3(5, 0, 0));
  EXPECT_EQ(root.transform().localPosition(), Vector3(-5, 0, 0));
}

TEST_F(TemplateTest, NestedInstancesTakeOverridesAndKeepTheirOwnReferences) {
  // The gun refers to its own Muzzle by path, and this reference has to hold in each instance
  // nested in the tank.
  content.Write("templates/gun", R"({"$type": "Template", "root": {
    "name": "Gun",
    "components": [{"$type": "Gun", "damage": 1, "muzzle": {"$ref": "Muzzle", "component": "Transform"}}],
    "children": [{"name": "Muzzle"}]}})");
  // The tank refers to "MainGun/Muzzle" although its own override renames that object to Barrel.
  // Paths in references use the names from the nested template, not the ones given by overrides.
  // The second gun has no name or overrides and shows what an instance is like when left alone.
  content.Write("templates/tank", R"({"$type": "Template", "root": {
    "name": "Tank",
    "components": [{"$type": "Turret", "muzzle": {"$ref": "MainGun/Muzzle"}, "gun": {"$ref": "MainGun"}}],
    "children": [
      {"template": "@templates/gun", "name": "MainGun", "transform": {"position": [0, 1, 0]},
       "overrides": [{"path": "", "component": "Gun", "fields": {"damage": 5}},
                     {"path": "Muzzle", "name": "Barrel", "active": false}]},
      {"template": "@templates/gun"}
    ]}})");
  GameObject& tank = database.Load<Template>("templates/tank").Instantiate(world);
  Transform* main = tank.transform().Find("MainGun");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->localPosition(), Vector3(0, 1, 0));
  auto* mainGun = main->gameObject().GetComponent<Gun>();
  EXPECT_FLOAT_EQ(mainGun->damage, 5.0f);
  // Looking the object up at run time takes the new name, unlike the references in the
  // description.
  Transform* barrel = main->Find("Barrel");
  ASSERT_NE(barrel, nullptr);
  EXPECT_FALSE(barrel->gameObject().activeSelf());
  // The template's own path still works after the instance renamed the object, inside and outside.
  EXPECT_EQ(mainGun->muzzle.Get(), barrel);
  auto* turret = tank.GetComponent<Turret>();
  EXPECT_EQ(turret->muzzle.Get(), barrel);
  // The path names only the object; the field's type selects its Gun component.
  EXPECT_EQ(turret->gun.Get(), mainGun);

  Transform* spare = tank.transform().Find("Gun");
  ASSERT_NE(spare, nullptr) << "an instance without a name takes its template root's";
  // The override of damage to 5 belongs to MainGun alone, so the spare gun still has the
  // template's 1.
  EXPECT_FLOAT_EQ(spare->gameObject().GetComponent<Gun>()->damage, 1.0f);
  EXPECT_EQ(spare->gameObject().GetComponent<Gun>()->muzzle.Get(), spare->Find("Muzzle"));
}

TEST_F(TemplateTest, ATemplateRootMayItselfBeAnInstance) {
  // The root is an instance of the turret template with a new name and one override, which raises
  // the health on Body from 25 to 90.
  content.Write("templates/heavy", R"({"$type": "Template", "root": {
    "template": "@templates/turret", "name": "Heavy",
    "overrides": [{"path": "Body", "component": "Health", "fields": {"maxHealth": 90}}]}})");
  GameObject& heavy = database.Load<Template>("templates/heavy").Instantiate(world);
  EXPECT_EQ(heavy.name(), "Heavy");
  auto* turret = heavy.GetComponent<Turret>();
  EXPECT_FLOAT_EQ(turret->health->maxHealth, 90.0f);
  // The turret's empty path now means the Heavy object, since that is the root the instance was
  // built as.
  EXPECT_EQ(turret->base.Get(), &heavy);
}

TEST_F(TemplateTest, TemplateReferencesAreFields) {
  content.Write("templates/upgradable", R"({"$type": "Template", "root": {
    "components": [{"$type": "Turret", "upgrade": "@templates/turret"}]}})");
  GameObject& root = database.Load<Template>("templates/upgradable").Instantiate(world);
  const auto& upgrade = root.GetComponent<Turret>()->upgrade;
  ASSERT_TRUE(upgrade);
  // Loading the same path again gives the same template object, so the field points to the shared
  // asset and not to a copy.
  EXPECT_EQ(upgrade.Get(), &database.Load<Template>("templates/turret"));
}

// Templates are built once when they load, so their errors come out then.
TEST_F(TemplateTest, ContentErrorsComeOutWhenTheTemplateLoads) {
  struct Case {
    const char* root;
    const char* message;
  };
  // Each case is only the root object; the loop wraps it in a template. The expected messages
  // start with the file and then give the path of the faulty entry, counting arrays from 0. The
  // misspelled maxHeatlh is intended, to set off the unknown field error. An override without a
  // "path" applies to the instance root, which is why the Gun case names the object "Turret". The
  // last case has the template contain itself and so runs into the limit of 16 levels.
  const Case cases[] = {
      {R"({"components": [{"$type": "Laser"}]})", "templates/bad.json: root.components[0].$type: unknown type Laser"},
      {R"({"components": [{"range": 1}]})",
       "templates/bad.json: root.components[0].$type: a component needs a \"$type\""},
      {R"({"children": [{"components": [{"$type": "Health", "maxHealth": "high"}]}]})",
       "templates/bad.json: root.children[0].components[0].maxHealth: expected a number, got a string"},
      {R"({"components": [{"$type": "Health", "maxHeatlh": 1}]})",
       "templates/bad.json: root.components[0].maxHeatlh: unknown field"},
      {R"({"components": [{"$type": "Turret", "muzzle": {"$ref": "Body/Nope"}}]})",
       "templates/bad.json: root.components[0].muzzle: no object \"Body/Nope\" in this template"},
      {R"({"components": [{"$type": "Turret", "health": {"$ref": ""}}]})",
       "templates/bad.json: root.components[0].health: object \"\" has no Health"},
      {R"({"components": [{"$type": "Turret", "upgrade": "@templates/none"}]})",
       "templates/bad.json: root.components[0].upgrade: dangling reference \"@templates/none\": there is no "
       "templates/none.json"},
      {R"({"components": [{"$type": "Transform"}]})",
       "templates/bad.json: root.components[0].$type: every object has its Transform; set it with \"transform\""},
      {R"({"colour": "red"})", "templates/bad.json: root.colour: unknown field"},
      {R"({"layer": "Lava"})", "templates/bad.json: root.layer: unknown layer \"Lava\""},
      {R"({"layer": 40})", "templates/bad.json: root.layer: layer 40 is outside 0..31"},
      {R"({"tag": "Boss"})", "templates/bad.json: root.tag: unknown tag \"Boss\""},
      {R"({"children": [{"template": "@templates/turret", "overrides": [{"path": "Legs", "active": false}]}]})",
       "templates/bad.json: root.children[0].overrides[0].path: no object \"Legs\" in templates/turret.json"},
      {R"({"children": [{"template": "@templates/turret", "overrides": [{"component": "Gun", "fields": {}}]}]})",
       "templates/bad.json: root.children[0].overrides[0].component: object \"Turret\" has no Gun"},
      {R"({"children": [{"template": "@templates/bad"}]})",
       "templates/bad.json: root.children[0]: objects nest deeper than 16 levels (does a template contain itself?)"},
  };
  for (const Case& c : cases) {
    // Each case is written to the same path, so the database must read the file again each time.
    content.Write("templates/bad", std::string(R"({"$type": "Template", "root": )") + c.root + "}");
    try {
      database.Load("templates/bad");
      ADD_FAILURE() << "no error for " << c.root;
    } catch (const ContentError& e) {
      const std::string what = e.what();
      // A template nesting itself fails deep inside; the outermost message names the innermost entry.
      if (std::string(c.message).find("nest deeper") != std::string::npos) {
        // Only the core of the message is compared here, because the path in front of it depends
        // on how deep the nesting went.
        EXPECT_NE(what.find("objects nest deeper than 16 levels"), std::string::npos) << what;
      } else {
        EXPECT_EQ(what, c.message) << c.root;
      }
    }
    // A failed load must leave no entry behind, or the next case would get the earlier result
    // instead of its own error.
    EXPECT_EQ(database.Find("templates/bad"), nullptr);
  }
  EXPECT_EQ(world.sceneCount(), 0) << "validation builds in a world of its own";
}

}  // namespace
}  // namespace engine
