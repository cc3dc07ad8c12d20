/*
 * Puts one malformed file at a time in front of a content reader and compares the whole error
 * text. A table row holds a case name, the file's text and the expected message; four fixture
 * subclasses share the checking code and differ in the path they write and the call that reads it.
 * Those paths also appear in the expected messages, so the two have to change together. The tests
 * after the tables cover what a single row cannot: a forbidden target that really exists, values
 * that must still be accepted, and long chains of references.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/assets/ContentTestTypes.h"
#include "tests/engine/assets/TempContent.h"

// Content as an attacker would write it: each reader (data asset, template, scene, project settings) turns
// every bad input into a ContentError naming the file and the field, and leaves the file as it was.

namespace engine {
namespace {

// Integers of every width and both floating kinds, for the range checks.
class Limits : public Asset {
 public:
  std::uint64_t count = 0;
  std::int64_t offset = 0;
  std::uint8_t level = 0;
  std::size_t index = 0;
  float speed = 0.0f;
  double weight = 0.0;
  // Takes any JSON value, so deeply nested lists can be put here without failing on their type
  // first.
  Json notes;
  // Refers to its own class, so Limits files can form a chain of any length.
  AssetRef<Limits> next;

  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("count", count);
    v("offset", offset);
    v("level", level);
    v("index", index);
    v("speed", speed);
    v("weight", weight);
    v("notes", notes);
    v("next", next);
  }
};

struct BadInput {
  std::string name;     // the case, as the test list shows it
  std::string text;     // the file's text; empty for a directory in the file's place
  std::string message;  // the ContentError, exactly
};

// gtest builds the test's name from this, so a case name may hold only letters, digits and
// underscores and must be unique within its table.
std::string CaseName(const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; }
// Test lists show the case's name, not the bytes of its strings.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.name; }

// `depth` lists inside each other: "[[[...]]]".
std::string NestedLists(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A template whose root has `depth` generations of children.
std::string NestedChildren(int depth) {
  // Each generation adds two nesting levels, an object and its "children" list. A depth of 1 gives
  // {"$type": "Template", "root": {"children": [{}]}}, where the innermost {} is the last child.
  std::string text = R"({"$type": "Template", "root": )";
  for (int i = 0; i < depth; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "}";
}

// Serves parameterized and plain tests alike. A plain TEST_F has no parameter, so the constructor,
// the destructor and OutsideReference must not call GetParam(); ExpectContentError does, and so
// belongs in TEST_P bodies only.
class BadContentTest : public ::testing::TestWithParam<BadInput> {
 protected:
  BadContentTest() : database(content.root(), engine::EngineContent()) {
    test::RegisterTestContentTypes(database.types());
    database.types().RegisterAsset<Limits>("Limits");
    // The scene table needs this template: its override case instantiates "@templates/enemy" and
    // addresses the child "Body".
    content.Write("templates/enemy",
                  R"({"$type": "Template", "root": {"name": "Enemy", "children": [{"name": "Body"}]}})");
    // What a reference that leaves the content root would reach, were it followed.
    outside_ = content.root().parent_path() / (content.root().filename().string() + "-secret.json");
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    // Its content is a valid Limits asset, which means a refusal can only come from where it lies,
    // not from what it holds.
    std::ofstream(outside_) << R"({"$type": "Limits"})";
  }
  ~BadContentTest() override {
    // The error_code overload reports a failed removal through its argument instead of throwing,
    // as an exception leaving a destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove(outside_, ignored);
  }

  // The file at `path` holds the case's text (or is a directory); loading it fails with the case's message,
  // and the file is unchanged afterwards.
  template <class Load>
  void ExpectContentError(const std::string& path, Load load) {
    const BadInput& input = GetParam();
    const auto file = content.root() / (path + ".json");
    if (input.text.empty()) {
      // Creates a directory whose own name ends in ".json", exactly where the reader expects a
      // file, along with its parents.
      std::filesystem::create_directories(file);
    } else {
      content.Write(path, input.text);
    }
    try {
      load();
      // Does not leave the function, so the checks below still run when the load wrongly succeeds.
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), input.message);
    }
    EXPECT_EQ(database.Find(path), nullptr) << "a failed load leaves nothing behind";
    // A directory has no bytes to compare.
    if (!input.text.empty()) {
      // Binary mode keeps newline translation from hiding or adding a difference.
      std::ifstream in(file, std::ios::binary);
      std::stringstream after;
      after << in.rdbuf();
      EXPECT_EQ(after.str(), input.text) << "the file is left as it was";
    }
  }

  // "@../<this root>-secret": a file that exists just outside the content root.
  std::string OutsideReference() const { return "@../" + content.root().filename().string() + "-secret"; }

  test::TempContent content;
  AssetDatabase database{"unused", engine::EngineContent()};

 private:
  // Full path of the file beside the content root; the constructor writes it and the destructor
  // removes it.
  std::filesystem::path outside_;
};

// Empty subclasses give each reader a gtest suite of its own, so that a table instantiated for one
// suite runs only against that suite's load call.
class BadDataAsset : public BadContentTest {};
class BadTemplate : public BadContentTest {};
class BadScene : public BadContentTest {};
class BadSettings : public BadContentTest {};

TEST_P(BadDataAsset, IsAContentErrorNamingFileAndField) {
  ExpectContentError("data/bad", [&] { database.Load("data/bad"); });
}
TEST_P(BadTemplate, IsAContentErrorNamingFileAndField) {
  ExpectContentError("templates/bad", [&] { database.Load("templates/bad"); });
}
TEST_P(BadScene, IsAContentErrorNamingFileAndField) {
  ExpectContentError("scenes/bad", [&] { database.Load("scenes/bad"); });
}
TEST_P(BadSettings, IsAContentErrorNamingFileAndField) {
  // settings() takes no path; it looks for settings/project.json by itself, so the bad text has to
  // go there.
  ExpectContentError("settings/project", [&] { database.settings(); });
}

// The 64-bit rows sit just outside the range on purpose. UINT64_MAX has no exact double and rounds
// up to 2^64, so a check comparing doubles with "greater than max" would let 2^64 through; 2^63
// does the same for the signed field. Below -2^63 the next double is 2048 lower, hence
// -9223372036854777856. Where a number fails matters too: 1e400 overflows a double while parsing,
// so no field is named, but 1e300 parses and fails at the float "speed". For nesting, the text
// before the lists is 29 characters and the outer object is level 1, so the 256th bracket, at
// column 285, opens level 257.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadDataAsset,
    ::testing::Values(
        BadInput{"NumberTooLargeForADouble", R"({"$type": "Limits", "weight": 1e400})",
                 "data/bad.json: invalid JSON: number overflow parsing '1e400'"},
        BadInput{"TwoToThe64AsAFloatIntoAnIndex", R"({"$type": "Limits", "index": 18446744073709551616.0})",
                 "data/bad.json: index: value 1.8446744073709552e+19 is out of range"},
        BadInput{"TwoToThe64AsAnInteger", R"({"$type": "Limits", "count": 18446744073709551616})",
                 "data/bad.json: count: value 1.8446744073709552e+19 is out of range"},
        BadInput{"TwoToThe63IntoASigned64", R"({"$type": "Limits", "offset": 9223372036854775808.0})",
                 "data/bad.json: offset: value 9.223372036854776e+18 is out of range"},
        BadInput{"BelowTheSmallestSigned64", R"({"$type": "Limits", "offset": -9223372036854777856.0})",
                 "data/bad.json: offset: value -9.223372036854778e+18 is out of range"},
        BadInput{"TooBigForEightBits", R"({"$type": "Limits", "level": 256.0})",
                 "data/bad.json: level: value 256.0 is out of range"},
        BadInput{"NegativeIntoUnsigned", R"({"$type": "Limits", "level": -1})",
                 "data/bad.json: level: value -1 is out of range"},
        BadInput{"NotAWholeNumber", R"({"$type": "Limits", "count": 0.5})",
                 "data/bad.json: count: expected a whole number, got 0.5"},
        BadInput{"FiniteButNotAFloat", R"({"$type": "Limits", "speed": 1e300})",
                 "data/bad.json: speed: value 1e+300 is out of range"},
        BadInput{"NestedDeeperThanTheLimit", R"({"$type": "Limits", "notes": )" + NestedLists(300) + "}",
                 "data/bad.json: invalid JSON: line 1, column 285: nested deeper than 256 levels"},
        BadInput{"AbsoluteReference", R"({"$type": "Limits", "next": "@/etc/passwd"})",
                 "data/bad.json: next: reference \"@/etc/passwd\" leaves the content root"},
        BadInput{
            "BackslashReference", R"({"$type": "Limits", "next": "@data\\bad"})",
            "data/bad.json: next: reference \"@data\\bad\" is not a content path (relative, '/' between plain names)"},
        BadInput{"DirectoryInPlaceOfTheFile", "", "data/bad.json: is a directory, not a content file"}),
    CaseName);

// The column in the nesting message follows from NestedChildren. The text up to the root is 30
// characters and each generation adds 14, ending in its list bracket. The outer object is level 1
// and every generation opens two more, so level 257 is the list of the 128th generation: 30 + 128
// * 14 = 1822. JSON has no literal for NaN or infinity, so these rows spell them as strings, and
// the reader must refuse them as numbers. The field paths count from zero: scale[1] is the second
// number of the list.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadTemplate,
    ::testing::Values(
        BadInput{"TenThousandNestedChildren", NestedChildren(10000),
                 "templates/bad.json: invalid JSON: line 1, column 1822: nested deeper than 256 levels"},
        BadInput{"NaNPosition", R"({"$type": "Template", "root": {"transform": {"position": ["NaN", 0, 0]}}})",
                 "templates/bad.json: root.transform.position[0]: expected a finite number, got \"NaN\""},
        BadInput{"InfiniteScaleOfAChild",
                 R"({"$type": "Template", "root": {"children": [{"transform": {"scale": [1, "Infinity", 1]}}]}})",
                 "templates/bad.json: root.children[0].transform.scale[1]: expected a finite number, got \"Infinity\""},
        BadInput{"InfiniteRotation",
                 R"({"$type": "Template", "root": {"transform": {"rotation": ["-Infinity", 0, 0]}}})",
                 "templates/bad.json: root.transform.rotation[0]: expected a finite number, got \"-Infinity\""},
        BadInput{"PositionBeyondAFloat", R"({"$type": "Template", "root": {"transform": {"position": [1e300, 0, 0]}}})",
                 "templates/bad.json: root.transform.position[0]: value 1e+300 is out of range"},
        BadInput{"ComponentIndexOfTwoToThe64",
                 R"({"$type": "Template", "root": {"components": [{"$type": "Gun"},
                     {"$type": "Turret", "gun": {"$ref": "", "component": "Gun", "index": 18446744073709551616.0}}]}})",
                 "templates/bad.json: root.components[1].gun.index: value 1.8446744073709552e+19 is out of range"},
        BadInput{
            "InstanceFromOutsideTheRoot",
            R"({"$type": "Template", "root": {"children": [{"template": "@../templates/enemy"}]}})",
            "templates/bad.json: root.children[0].template: reference \"@../templates/enemy\" leaves the content root"},
        BadInput{"NumberTooLargeForADouble",
                 R"({"$type": "Template", "root": {"components": [{"$type": "Health", "maxHealth": -1e400}]}})",
                 "templates/bad.json: invalid JSON: number overflow parsing '-1e400'"}),
    CaseName);

// An error inside an override is reported at its place in the scene file, objects[0].overrides[0],
// not in the template it changes. In the last row the text before the lists is 30 characters and
// the outer object takes the first level, so the 256th bracket is already one too deep: 30 + 256 =
// column 286.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadScene,
    ::testing::Values(
        BadInput{"NaNPosition",
                 R"({"$type": "Scene", "objects": [{"name": "A", "transform": {"position": [0, "NaN", 0]}}]})",
                 "scenes/bad.json: objects[0].transform.position[1]: expected a finite number, got \"NaN\""},
        BadInput{
            "InfiniteScaleInAnOverride",
            R"({"$type": "Scene", "objects": [{"template": "@templates/enemy",
                     "overrides": [{"path": "Body", "transform": {"scale": ["Infinity", 1, 1]}}]}]})",
            "scenes/bad.json: objects[0].overrides[0].transform.scale[0]: expected a finite number, got \"Infinity\""},
        BadInput{"InstanceByAbsolutePath", R"({"$type": "Scene", "objects": [{"template": "@/templates/enemy"}]})",
                 "scenes/bad.json: objects[0].template: reference \"@/templates/enemy\" leaves the content root"},
        BadInput{"NumberTooLargeForADouble", R"({"$type": "Scene", "objects": [{"name": "A", "layer": 1e999}]})",
                 "scenes/bad.json: invalid JSON: number overflow parsing '1e999'"},
        BadInput{"NestedDeeperThanTheLimit", R"({"$type": "Scene", "objects": )" + NestedLists(257) + "}",
                 "scenes/bad.json: invalid JSON: line 1, column 286: nested deeper than 256 levels"}),
    CaseName);

// The first row has two bad numbers and expects only gravity[0], which fixes that reading stops at
// the first error. As in the other tables, -1e400 fails in the parser and so names no field, while
// 1e300 is a valid double and fails only when narrowed to a float.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadSettings,
    ::testing::Values(
        BadInput{"NonFiniteGravity", R"({"$type": "ProjectSettings", "gravity": ["NaN", "Infinity", 0]})",
                 "settings/project.json: gravity[0]: expected a finite number, got \"NaN\""},
        BadInput{"NegativeInfiniteGravity", R"({"$type": "ProjectSettings", "gravity": [0, "-Infinity", 0]})",
                 "settings/project.json: gravity[1]: expected a finite number, got \"-Infinity\""},
        BadInput{"GravityBeyondAFloat", R"({"$type": "ProjectSettings", "gravity": [0, 1e300, 0]})",
                 "settings/project.json: gravity[1]: value 1e+300 is out of range"},
        BadInput{"NumberTooLargeForADouble", R"({"$type": "ProjectSettings", "gravity": [0, -1e400, 0]})",
                 "settings/project.json: invalid JSON: number overflow parsing '-1e400'"},
        BadInput{"BuildSceneOutsideTheRoot", R"({"$type": "ProjectSettings", "buildScenes": ["@../scenes/menu"]})",
                 "settings/project.json: buildScenes[0]: reference \"@../scenes/menu\" leaves the content root"},
        BadInput{"DirectoryInPlaceOfTheFile", "", "settings/project.json: is a directory, not a content file"}),
    CaseName);

// The table rows could pass merely because their target is missing. Here the target exists and
// would load, so only the check on the path can refuse it.
TEST_F(BadContentTest, AReferenceOutOfTheRootIsRefusedThoughTheFileExists) {
  content.Write("data/bad", R"({"$type": "Limits", "next": ")" + OutsideReference() + R"("})");
  try {
    database.Load("data/bad");
    FAIL() << "followed a reference out of the content root";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              "data/bad.json: next: reference \"" + OutsideReference() + "\" leaves the content root");
  }
  // The same rule holds for a path given by code instead of by a file, and Exists denies the file
  // although it is on disk.
  EXPECT_THROW(database.Load(OutsideReference()), ContentError);
  EXPECT_FALSE(database.Exists(OutsideReference()));
}

TEST_F(BadContentTest, NumbersAtTheEdgesOfTheirTypesAreRead) {
  // These are the accepted neighbours of the rows above. Whole numbers may be written with a
  // decimal point, so 255.0 fits eight bits; -9223372036854775808.0 is exactly -2^63; and 250
  // lists inside the outer object make 251 levels, under the limit of 256.
  content.Write("data/edges", R"({"$type": "Limits", "count": 18446744073709551615, "offset": -9223372036854775808.0,
    "level": 255.0, "index": 18446744073709549568.0, "speed": 3.4028234663852886e+38, "notes": )" +
                                  NestedLists(250) + "}");
  const auto& edges = database.Load<Limits>("data/edges");
  // Written without a decimal point, this has to stay an integer throughout: by way of a double it
  // would become 2^64 and be out of range.
  EXPECT_EQ(edges.count, UINT64_MAX);
  EXPECT_EQ(edges.offset, INT64_MIN);
  EXPECT_EQ(edges.level, 255);
  EXPECT_EQ(edges.index, 18446744073709549568u);  // the largest double below 2^64
  EXPECT_EQ(edges.speed, std::numeric_limits<float>::max());
}

// A chain of references recurses once per link: it stops at the nesting limit with a ContentError instead
// of running out of stack, and nothing of the chain stays loaded.
TEST_F(BadContentTest, ChainsOfReferencesStopAtTheNestingLimit) {
  // Well above the limit of 256, so both chains meet the limit long before their last file.
  constexpr int kLinks = 1000;
  for (int i = 0; i < kLinks; ++i) {
    // Each file names the following one, and the last names data1000, which is never written.
    // Following a whole chain would therefore fail as well, but with another message, which is why
    // the text is checked below.
    const std::string next = "@chain/data" + std::to_string(i + 1);
    content.Write("chain/data" + std::to_string(i), R"({"$type": "Limits", "next": ")" + next + R"("})");
    content.Write("chain/template" + std::to_string(i),
                  R"({"$type": "Template", "root": {"children": [{"template": "@chain/template)" +
                      std::to_string(i + 1) + R"("}]}})");
  }
  // Data assets and templates are tried separately, as each kind follows its references through
  // its own sort of field: "next" here, a child's "template" there.
  for (const std::string first : {"chain/data0", "chain/template0"}) {
    try {
      database.Load(first);
      ADD_FAILURE() << first << " loaded";
    } catch (const ContentError& e) {
      // Looks for the phrase inside the problem text, so the test does not depend on which link
      // reached the limit.
      EXPECT_NE(e.problem().find("references nest deeper than 256 levels"), std::string::npos) << e.what();
    }
    EXPECT_EQ(database.Find(first), nullptr);
    // Link 50 lies well before the limit, so it had been reached when the error struck. Finding
    // nothing shows that the links along the way are dropped, not just the first.
    EXPECT_EQ(database.Find("chain/data50"), nullptr);
    EXPECT_EQ(database.Find("chain/template50"), nullptr);
  }
}

}  // namespace
}  // namespace engine
