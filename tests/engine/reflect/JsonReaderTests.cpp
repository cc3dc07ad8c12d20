/*
 * Checks how JSON is read into reflected types: how field paths are spelled, that fields are found
 * in either key order, that an unknown key is named even in a type with many fields, and that JSON
 * built in code cannot nest without limit. The fixture registers a wide asset type with a
 * database, and its tests pass JSON straight to LoadFromJson, so no content is written to disk.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/FieldPath.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

TEST(FieldPathTest, SpellsKeysAndIndicesAsContentErrorsShowThem) {
  const FieldPath top;
  const FieldPath levels(top, "levels");
  const FieldPath row(levels, 2);
  const FieldPath value(row, "value");
  EXPECT_EQ(top.str(), "");
  EXPECT_TRUE(top.empty());
  EXPECT_EQ(value.str(), "levels[2].value");
  // One for each part added below the top: "levels", [2] and "value".
  EXPECT_EQ(value.depth(), 3);
  EXPECT_EQ(FieldPath(top, 4).str(), "[4]");

  const std::string given = "root.components[0]";
  const FieldPath prefix(given);
  EXPECT_EQ(FieldPath(FieldPath(prefix, "weights"), "a").str(), "root.components[0].weights.a");
  // Text given as a prefix adds nothing to the depth, however many parts it spells; only "x"
  // counts.
  EXPECT_EQ(FieldPath(prefix, "x").depth(), 1);
}

// More members than one word of read-marks holds.
class Wide : public Asset {
 public:
  // Must stay above 64, or the tests below no longer reach past the first 64 fields.
  static constexpr int kFields = 70;
  std::array<int, kFields> values{};

  // Built once, on first use. Reflect and WideJson both take their keys from here, so a key and
  // its field number cannot drift apart.
  static const std::array<std::string, kFields>& Names() {
    static const std::array<std::string, kFields> names = [] {
      std::array<std::string, kFields> out;
      for (int i = 0; i < kFields; ++i) out[i].append(1, 'f').append(std::to_string(i));
      return out;
    }();
    return names;
  }

  template <class V>
  void Reflect(V& v) {
    for (int i = 0; i < kFields; ++i) v(Names()[i], values[i]);
  }
};

class JsonReaderTest : public ::testing::Test {
 protected:
  JsonReaderTest() { database.types().RegisterAsset<Wide>("Wide"); }

  // Every field, in the order given, with value = field number.
  static Json WideJson(bool reversed, const char* extraKey = nullptr) {
    Json json = Json::object();
    json["$type"] = "Wide";
    for (int k = 0; k < Wide::kFields; ++k) {
      // When reversed, k = 0 gives field 69 and k = 69 gives field 0; the value stays the field's
      // own number.
      const int i = reversed ? Wide::kFields - 1 - k : k;
      json[Wide::Names()[i]] = i;
    }
    if (extraKey != nullptr) json[extraKey] = 1;
    return json;
  }

  AssetDatabase database{"unused-content-root", engine::EngineContent()};
};

TEST_F(JsonReaderTest, FieldsAreFoundInAnyKeyOrder) {
  for (const bool reversed : {false, true}) {
    const auto& wide =
        dynamic_cast<Wide&>(database.LoadFromJson(reversed ? "reversed" : "ordered", WideJson(reversed)));
    for (int i = 0; i < Wide::kFields; ++i) EXPECT_EQ(wide.values[i], i) << "f" << i << (reversed ? " reversed" : "");
  }
}

TEST_F(JsonReaderTest, AnUnknownKeyPastTheSixtyFourthIsStillNamed) {
  try {
    // The fields end at f69, so f70 is one the type does not have.
    database.LoadFromJson("wide", WideJson(false, "f70"));
    FAIL() << "an unknown key was taken";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "wide.json: f70: unknown field");
  }
}

// A record that holds records like itself, as deep as its JSON goes.
struct TreeNode {
  std::vector<TreeNode> children;
  template <class V>
  void Reflect(V& v) {
    v("children", children);
  }
};

class Tree : public Asset {
 public:
  TreeNode root;
  template <class V>
  void Reflect(V& v) {
    v("root", root);
  }
};

TEST_F(JsonReaderTest, JsonMadeInCodeIsHeldToTheNestingLimitToo) {
  database.types().RegisterAsset<Tree>("Tree");
  // Builds from the inside out. Each level adds an object and an array, so 100 levels nest about
  // 200 deep, under the limit of 256, and 200 levels about 400 deep.
  auto nested = [](int levels) {
    Json node = Json::object();
    for (int i = 0; i < levels; ++i) node = Json{{"children", Json::array({std::move(node)})}};
    return Json{{"$type", "Tree"}, {"root", std::move(node)}};
  };
  EXPECT_NO_THROW(database.LoadFromJson("shallow", nested(100)));
  try {
    database.LoadFromJson("deep", nested(200));
    FAIL() << "read past the nesting limit";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.problem(), "nested deeper than 256 levels");
    // A result of 0 from rfind at position 0 means that the path starts with this text; the rest
    // of the long path is left open.
    EXPECT_EQ(e.fieldPath().rfind("root.children[0].children[0].", 0), 0u) << e.fieldPath();
  }
}

}  // namespace
}  // namespace engine
