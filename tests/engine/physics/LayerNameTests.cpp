/*
 * Checks that layer names, written in content or looked up in code, turn into the bit masks that
 * physics and navigation use. The fixture puts a settings file into temporary content and opens an
 * asset database on it. Some tests apply those settings to a world and ask it for layers; others
 * load assets whose mask fields are read from JSON. The parameterised suites cover the accepted
 * forms of a mask and the exact error text for rejected ones, and the last test takes the same
 * parsing through a template's nested settings.
 */
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/assets/WorldSettings.h"
#include "engine/core/LogCapture.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Asset.h"
#include "engine/reflect/ContentError.h"
#include "tests/engine/assets/TempContent.h"

namespace {

using engine::LayerMask;

// A data asset with a mask field, as game content would have one.
class Targeting : public engine::Asset {
 public:
  LayerMask targets;
  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("targets", targets);
  }
};

// A layer's number is its position in the list: Default is 0, Ground 2, Enemy 3 and Player 4. The
// expected masks below depend on this order.
constexpr const char* kSettings = R"({"$type": "ProjectSettings",
  "layers": ["Default", "", "Ground", "Enemy", "Player"],
  "ignoredLayerCollisions": [["Enemy", "Enemy"]],
  "gravity": [0, -20, 0]})";

class LayerNameTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the database already exists when the settings file
  // is written; the tests rely on it reading the file later than that.
  LayerNameTest() {
    content.Write("settings/project", kSettings);
    database.types().RegisterAsset<Targeting>("Targeting");
  }

  engine::test::TempContent content;
  // Must stay declared after content, whose root it is built from. Destruction runs in reverse, so
  // the database goes before the folder object does.
  engine::AssetDatabase database{content.root(), engine::EngineContent()};
};

TEST_F(LayerNameTest, AWorldFindsLayersByNameOnceTheSettingsAreApplied) {
  engine::EngineWorld world;
  auto& settings = world.Subsystem<engine::WorldSettings>();
  EXPECT_EQ(settings.NameToLayer("Default"), 0) << "built-in defaults before";
  // -1 is the answer for a name no layer has; Enemy is unknown until the project settings are
  // applied.
  EXPECT_EQ(settings.NameToLayer("Enemy"), -1);

  engine::ApplyProjectSettings(world, database.settings());
  EXPECT_EQ(settings.NameToLayer("Enemy"), 3);
  EXPECT_EQ(settings.LayerToName(4), "Player");
  EXPECT_EQ(settings.GetMask("Enemy", "Player"), LayerMask::Of({3, 4}));
  EXPECT_EQ(settings.GetMask({"Ground"}), LayerMask::Bit(2));
  EXPECT_EQ(settings.GetMask(std::vector<std::string>{"Default", "Player"}), LayerMask::Of({0, 4}));

  auto& physics = world.Subsystem<engine::PhysicsWorld>();
  EXPECT_EQ(physics.gravity(), engine::Vector3(0.0f, -20.0f, 0.0f));
  // The settings list the pair Enemy and Enemy as ignored. Enemy and Player are not listed, so
  // they still collide.
  EXPECT_FALSE(physics.GetLayerCollision(3, 3));
  EXPECT_TRUE(physics.GetLayerCollision(3, 4));

  // Created before the call below so that it is there to catch the warning.
  engine::LogCapture log;
  EXPECT_EQ(settings.GetMask("Enemy", "Ghost"), LayerMask::Bit(3)) << "an unknown name adds nothing";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "WorldSettings.GetMask: unknown layer \"Ghost\""));
}

TEST_F(LayerNameTest, TheWorldKeepsItsOwnCopyOfTheSettings) {
  engine::EngineWorld world;
  {
    // This database is gone at the end of the block, so the lookup after it works only if the
    // world copied the layers instead of pointing into the database.
    engine::AssetDatabase shortLived{content.root(), engine::EngineContent()};
    engine::ApplyProjectSettings(world, shortLived.settings());
  }
  EXPECT_EQ(world.Subsystem<engine::WorldSettings>().GetMask("Player"), LayerMask::Bit(4));
}

struct MaskCase {
  std::string name;
  std::string json;
  std::uint32_t bits;
};
// GoogleTest finds this overload through the argument's type and prints the name in failure
// messages instead of the struct's bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskFieldTest : public LayerNameTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskFieldTest, ReadsNamesOrANumber) {
  // The case's text is pasted in as the value of targets, so it must be valid JSON by itself. The
  // reference cast throws std::bad_cast if the loaded asset has another type.
  const auto& asset = dynamic_cast<const Targeting&>(database.LoadFromJson(
      "combat/targeting", engine::Json::parse(R"({"$type": "Targeting", "targets": )" + GetParam().json + "}")));
  EXPECT_EQ(asset.targets.value, GetParam().bits);
  EXPECT_EQ(database.Save(asset)["targets"], engine::Json(GetParam().bits)) << "written as its number";
}

// 24 is 8 + 16, the bits of layers 3 and 4, so Names and Bits describe the same mask. -1 has all
// 32 bits set.
INSTANTIATE_TEST_SUITE_P(Masks, MaskFieldTest,
                         ::testing::Values(MaskCase{"Names", R"(["Enemy", "Player"])", LayerMask::Of({3, 4})},
                                           MaskCase{"NoNames", "[]", LayerMask::kNothing}, MaskCase{"Bits", "24", 24u},
                                           MaskCase{"MinusOneIsEverything", "-1", LayerMask::kEverything}),
                         [](const ::testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

struct BadMaskCase {
  std::string name;
  std::string json;
  std::string message;
};
void PrintTo(const BadMaskCase& c, std::ostream* os) { *os << c.name; }

class BadMaskFieldTest : public LayerNameTest, public ::testing::WithParamInterface<BadMaskCase> {};

TEST_P(BadMaskFieldTest, IsAContentErrorNamingTheFileAndTheField) {
  content.Write("combat/targeting", R"({"$type": "Targeting", "targets": )" + GetParam().json + "}");
  try {
    database.Load("@combat/targeting");
    // FAIL records the failure and returns; it throws nothing, so the catch below cannot hide it.
    FAIL() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// A bad element is named by its index, counted from 0, so Ghost in second place is targets[1]; a
// bad value as a whole is named by the field alone. 4294967296 is 2^32, one more than 32 bits can
// hold.
INSTANTIATE_TEST_SUITE_P(
    BadMasks, BadMaskFieldTest,
    ::testing::Values(
        BadMaskCase{"UnknownName", R"(["Enemy", "Ghost"])",
                    "combat/targeting.json: targets[1]: unknown layer \"Ghost\""},
        BadMaskCase{"NotAName", R"(["Enemy", 3])",
                    "combat/targeting.json: targets[1]: expected a layer name, got a number"},
        BadMaskCase{"NotAList", R"("Enemy")",
                    "combat/targeting.json: targets: expected a list of layer names or a number, got a string"},
        BadMaskCase{"OutOfRange", "4294967296", "combat/targeting.json: targets: value 4294967296 is out of range"}),
    [](const ::testing::TestParamInfo<BadMaskCase>& info) { return info.param.name; });

TEST_F(LayerNameTest, TemplatesNameTheLayersTheirNavigationBakes) {
  content.Write("templates/level", R"({"$type": "Template", "root": {"name": "Level", "components": [
    {"$type": "NavMeshSurface", "bakeOnStart": false, "settings": {"layerMask": ["Ground", "Default"]}}]}})");
  const auto& level = database.Load<engine::Template>("@templates/level");
  engine::EngineWorld world;
  engine::GameObject& go = level.Instantiate(world);
  // The project settings are never applied to this world, so the names have to be resolved through
  // the database's settings. Bits 0 and 2 give 1 + 4 = 5, whatever the order in the list.
  EXPECT_EQ(go.GetComponent<engine::NavMeshSurface>()->settings().layerMask, LayerMask::Of({0, 2}));

  content.Write("templates/bad", R"({"$type": "Template", "root": {"name": "Level", "components": [
    {"$type": "NavMeshSurface", "settings": {"layerMask": ["Water"]}}]}})");
  try {
    database.Load("@templates/bad");
    FAIL() << "loaded";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "templates/bad.json");
    // Only this part of the path is compared, so the way the path spells the component's place in
    // the tree may change without failing the test.
    EXPECT_NE(e.fieldPath().find("settings.layerMask[0]"), std::string::npos) << e.fieldPath();
    EXPECT_EQ(e.problem(), "unknown layer \"Water\"");
  }
}

}  // namespace
