/*
 * Checks how project settings are read from JSON and what they answer about layers, tags, build
 * scenes and layer collisions. The fixture writes a small settings file into a temporary content
 * root, and the tests read it back through the database, so parsing and lookup are tested
 * together. Bad input is tested by writing over that same file and asking for the settings again.
 * The last test leaves the temporary root aside and reads the game's real assets directory.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/reflect/ContentError.h"
#include "tests/engine/assets/TempContent.h"

namespace engine {
namespace {

// Both scene files are written because buildScenes refers to them, and a reference to a scene with
// no file is a content error.
class ProjectSettingsTest : public ::testing::Test {
 protected:
  ProjectSettingsTest() : database(content.root(), engine::EngineContent()) {
    content.Write("scenes/boot", R"({"$type": "Scene"})");
    content.Write("scenes/menu", R"({"$type": "Scene"})");
    // A layer's number is its place in the list: Default is 0, Player is 4 and Water is 7. The
    // empty string at 6 keeps that slot unused, so Water does not move down.
    content.Write("settings/project", R"({
      "$type": "ProjectSettings",
      "layers": ["Default", "Environment", "Enemy", "Dead", "Player", "UI", "", "Water"],
      "tags": ["Player", "Enemy"],
      "ignoredLayerCollisions": [["Dead", "Enemy"], ["Dead", "Player"], ["UI", "UI"]],
      "buildScenes": ["@scenes/boot", "@scenes/menu"],
      "gravity": [0, -20, 0]})");
  }

  // Must stay declared above database, because members are built in declaration order and the
  // database is given content.root().
  test::TempContent content;
  // The constructor's initializer list replaces this default, so the "assets" path is not used
  // here.
  AssetDatabase database{"assets", engine::EngineContent()};
};

TEST_F(ProjectSettingsTest, LayerTagAndSceneLookups) {
  const ProjectSettings& settings = database.settings();
  EXPECT_EQ(settings.NameToLayer("Default"), 0);
  EXPECT_EQ(settings.NameToLayer("Player"), 4);
  EXPECT_EQ(settings.NameToLayer("Water"), 7);
  EXPECT_EQ(settings.NameToLayer("Lava"), -1);
  EXPECT_EQ(settings.NameToLayer(""), -1) << "an unused slot has no name";
  EXPECT_EQ(settings.LayerToName(2), "Enemy");
  EXPECT_EQ(settings.LayerToName(6), "");
  EXPECT_EQ(settings.LayerToName(40), "");
  // Environment is layer 1 and Enemy is layer 2, so the mask is (1 << 1) | (1 << 2) = 0b110.
  EXPECT_EQ(settings.GetMask({"Environment", "Enemy"}), 0b110u);
  // An unknown name adds no bit and raises no error; only Player's bit 4 remains.
  EXPECT_EQ(settings.GetMask({"Player", "Lava"}), 1u << 4);
  EXPECT_EQ(settings.GetMask(std::vector<std::string>{"UI"}), 1u << 5);
  EXPECT_TRUE(settings.IsTagDefined("Enemy"));
  // Untagged counts as defined although the file does not list it.
  EXPECT_TRUE(settings.IsTagDefined("Untagged"));
  EXPECT_FALSE(settings.IsTagDefined("Boss"));
  EXPECT_EQ(settings.GetBuildIndex("@scenes/menu"), 1);
  // Paths are accepted with or without the leading "@"; GetBuildScenePath gives them back without
  // it.
  EXPECT_EQ(settings.GetBuildIndex("scenes/boot"), 0);
  EXPECT_EQ(settings.GetBuildIndex("scenes/level"), -1);
  EXPECT_EQ(settings.GetBuildScenePath(1), "scenes/menu");
  EXPECT_EQ(settings.GetBuildScenePath(2), "");
  EXPECT_EQ(settings.gravity, Vector3(0, -20, 0));
}

TEST_F(ProjectSettingsTest, TheCollisionMatrixIsSymmetricAndAppliesEveryPairOnce) {
  const ProjectSettings& settings = database.settings();
  const LayerCollisionMatrix& matrix = settings.collisionMatrix();
  // The file lists the pair once, as Dead and Enemy (3 and 2), and it must hold in both argument
  // orders.
  EXPECT_FALSE(matrix.Collides(3, 2));
  EXPECT_FALSE(matrix.Collides(2, 3));
  EXPECT_FALSE(matrix.Collides(4, 3));
  EXPECT_FALSE(matrix.Collides(5, 5));
  EXPECT_TRUE(matrix.Collides(2, 2));
  EXPECT_TRUE(matrix.Collides(0, 31));
  // Layer 32 is out of range, since layers run from 0 to 31, and the answer is false rather than
  // an error.
  EXPECT_FALSE(matrix.Collides(0, 32));
  // Dead ignores Enemy (2) and Player (4), so its mask has every bit set but those two.
  EXPECT_EQ(matrix.CollisionMask(3), ~((1u << 2) | (1u << 4)));

  std::vector<std::pair<int, int>> ignored;
  int calls = 0;
  settings.ApplyCollisionMatrix([&](int a, int b, bool collides) {
    ++calls;
    EXPECT_LE(a, b);
    if (!collides) ignored.emplace_back(a, b);
  });
  // Each unordered pair comes once, a layer with itself included: 32 * 33 / 2 = 528 calls.
  EXPECT_EQ(calls, 32 * 33 / 2);
  // The comparison also fixes the order of the calls: by the lower layer first, with the lower
  // number given as a.
  EXPECT_EQ(ignored, (std::vector<std::pair<int, int>>{{2, 3}, {3, 4}, {5, 5}}));
}

TEST_F(ProjectSettingsTest, BadSettingsAreContentErrors) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({"$type": "ProjectSettings", "layers": ["Default", "Enemy", "Enemy"]})",
       "settings/project.json: layers[2]: layer \"Enemy\" is named twice"},
      {R"({"$type": "ProjectSettings", "ignoredLayerCollisions": [["Default", "Lava"]]})",
       "settings/project.json: ignoredLayerCollisions[0]: unknown layer \"Lava\""},
      {R"({"$type": "ProjectSettings", "ignoredLayerCollisions": [["Default"]]})",
       "settings/project.json: ignoredLayerCollisions[0]: expected a pair of layer names"},
      {R"({"$type": "ProjectSettings", "buildScenes": ["@scenes/gone"]})",
       "settings/project.json: buildScenes[0]: dangling reference \"@scenes/gone\": there is no scenes/gone.json"},
      {R"({"$type": "ProjectSettings", "tags": ["Player", "Player"]})",
       "settings/project.json: tags[0]: tag \"Player\" is empty or named twice"},
  };
  // Each round overwrites the same file, so a failed read must not be remembered, or later cases
  // would see an earlier error.
  for (const Case& c : cases) {
    content.Write("settings/project", c.json);
    try {
      database.settings();
      ADD_FAILURE() << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // Builds the names L0 to L32, which is 33 layers, one more than the 32 slots.
  std::string many = R"({"$type": "ProjectSettings", "layers": [)";
  for (int i = 0; i < 33; ++i) {
    many.append(i ? ",\"L" : "\"L").append(std::to_string(i)).append("\"");
  }
  content.Write("settings/project", many + "]}");
  EXPECT_THROW(database.settings(), ContentError);
}

// The project's own settings hold what the game relies on.
TEST(ProjectSettingsFile, HoldsTheLayersAndTagsTheGameUses) {
  AssetDatabase database{REDOUBT_ASSETS_DIR, engine::EngineContent()};
  const ProjectSettings& settings = database.settings();
  for (const char* layer : {"Default", "Environment", "Enemy", "Dead", "Player", "UI"}) {
    // An unknown layer gives -1, so zero or more means that the name is defined.
    EXPECT_GE(settings.NameToLayer(layer), 0) << layer;
  }
  EXPECT_EQ(settings.NameToLayer("Default"), 0);
  for (const char* tag : {"Player", "Enemy", "Floor", "MainCamera"}) EXPECT_TRUE(settings.IsTagDefined(tag)) << tag;
  // Layers are looked up by name, so reordering them in the real settings does not break these
  // checks, except for Default, which must stay 0.
  const int dead = settings.NameToLayer("Dead");
  EXPECT_FALSE(settings.collisionMatrix().Collides(dead, settings.NameToLayer("Enemy")));
  EXPECT_FALSE(settings.collisionMatrix().Collides(dead, settings.NameToLayer("Player")));
}

}  // namespace
}  // namespace engine
