/*
 * Loads a turret template whose fields point at objects and components of its own tree,
 * instantiates it, and compares the live component's written JSON with the expected references.
 * The written fields then go into a copy of the template, and a second instance shows that they
 * resolve inside the new tree, not back to the first one. The write context supplies the paths by
 * measuring each object from a fixed root. A last write, with an object outside that root, must
 * throw. The steps build on each other, so their order matters.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/JsonWriter.h"
#include "tests/engine/assets/ContentTestTypes.h"
#include "tests/engine/assets/TempContent.h"

namespace engine {
namespace {

using test::Turret;

// Writes references as paths from one root, as a template would hold them.
class TreeWriteContext : public IContentWriteContext {
 public:
  // Both arguments are kept by reference, so the registry and the root object must outlive the
  // context.
  TreeWriteContext(const TypeRegistry& types, const GameObject& root) : types_(types), root_(root) {}
  const std::string& file() const override { return file_; }
  const TypeRegistry& types() const override { return types_; }
  std::optional<std::string> PathOf(const GameObject& object) const override {
    std::string path;
    // Climbs from the object towards the root, putting each name in front: Muzzle gives "Muzzle",
    // then "Body/Muzzle". The root's own name is never added, so the root itself gives an empty
    // path.
    for (const GameObject* go = &object; go != nullptr; go = go->parent()) {
      if (go == &root_) return path;
      path = path.empty() ? go->name() : go->name() + "/" + path;
    }
    // The climb ran out of parents without meeting the root. An empty string would not do here, as
    // it already means the root.
    return std::nullopt;
  }

 private:
  const TypeRegistry& types_;
  const GameObject& root_;
  std::string file_ = "written.json";
};

TEST(InTreeReferenceRoundTrip, WrittenReferencesPointIntoTheNextInstance) {
  test::TempContent content;
  AssetDatabase database{content.root(), engine::EngineContent()};
  test::RegisterTestContentTypes(database.types());
  content.Write("templates/turret", R"({"$type": "Template", "root": {
    "name": "Turret",
    "components": [{"$type": "Turret",
      "base": {"$ref": ""}, "muzzle": {"$ref": "Body/Muzzle", "component": "Transform"},
      "health": {"$ref": "Body", "component": "Health"}, "target": {"$ref": "Body"},
      "gun": {"$ref": "Body", "component": "Gun", "index": 1},
      "parts": [{"$ref": "Body"}, null], "upgrade": "@templates/turret"}],
    "children": [{"name": "Body", "components": [{"$type": "Health"}, {"$type": "Gun", "damage": 1}, {"$type": "Gun", "damage": 2}],
                  "children": [{"name": "Muzzle"}]}]}})");
  engine::EngineWorld world;
  GameObject& first = database.Load<Template>("templates/turret").Instantiate(world);
  auto* turret = first.GetComponent<Turret>();
  // The index counts from zero among the Guns on Body, whose damages are 1 and 2, so index 1 is
  // the one with 2.
  EXPECT_FLOAT_EQ(turret->gun->damage, 2.0f) << "the second Gun";

  TreeWriteContext context(database.types(), first);
  JsonWriter writer(context, "");
  database.types().Find("Turret")->Write(*turret, writer);
  const Json& written = writer.object();
  EXPECT_EQ(written["base"], Json::parse(R"({"$ref": ""})"));
  EXPECT_EQ(written["muzzle"], Json::parse(R"({"$ref": "Body/Muzzle", "component": "Transform"})"));
  EXPECT_EQ(written["health"], Json::parse(R"({"$ref": "Body", "component": "Health"})"));
  // The template gave only the path for this field; the written form names the component as well.
  EXPECT_EQ(written["target"], Json::parse(R"({"$ref": "Body", "component": "Health"})"));
  EXPECT_EQ(written["gun"], Json::parse(R"({"$ref": "Body", "component": "Gun", "index": 1})"));
  EXPECT_EQ(written["parts"], Json::parse(R"([{"$ref": "Body"}, null])"));
  EXPECT_EQ(written["upgrade"], "@templates/turret");

  // The same description with the written fields builds a tree whose references are its own.
  Json description = database.Load<Template>("templates/turret").root();
  Json component = written;
  component["$type"] = "Turret";
  description["components"] = Json::array({component});
  database.LoadFromJson("templates/copy", Json{{"$type", "Template"}, {"root", description}});
  GameObject& second = database.Load<Template>("templates/copy").Instantiate(world);
  auto* copy = second.GetComponent<Turret>();
  // Comparing addresses is what tells the two trees apart, since their names and paths are equal.
  EXPECT_EQ(copy->base.Get(), &second);
  EXPECT_EQ(copy->muzzle.Get(), second.transform().Find("Body/Muzzle"));
  EXPECT_EQ(&copy->health->gameObject(), &second.transform().Find("Body")->gameObject());
  EXPECT_FLOAT_EQ(copy->gun->damage, 2.0f);
  EXPECT_EQ(copy->upgrade.Get(), turret->upgrade.Get());

  // A reference out of the tree has no content form.
  GameObject* stranger = world.CreateGameObject("Stranger");
  // PathOf finds no root above this object and returns nullopt, which the write must turn into an
  // error naming the file, field and object.
  turret->base = Ref<GameObject>(stranger);
  JsonWriter failing(context, "");
  try {
    database.types().Find("Turret")->Write(*turret, failing);
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "written.json: base: refers to object \"Stranger\" outside the content being written");
  }
}

}  // namespace
}  // namespace engine
