/*
 * Loads assets from JSON into C++ objects, saves them again and checks the exact text of loading
 * errors. Types describe their fields in a Reflect template that a visitor walks through, so one
 * description serves both directions. The fixture registers the types with an AssetDatabase on a
 * temporary content folder; tests then feed it JSON under a path, fetch the asset by that path and
 * inspect or save it. One large asset class with nearly all supported field kinds and one matching
 * JSON text serve the main load and save tests.
 */
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/math/Quat.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/assets/TempContent.h"

namespace engine {
namespace {

// The values are single bits, so they can be combined: 3 is Fire and Ice together and has no name
// of its own.
enum class Element { Fire = 1, Ice = 2, Storm = 4 };
// The parameter is unused and serves to select this overload by type. The array is static, so the
// returned span stays valid after the call.
inline std::span<const EnumName<Element>> EnumNames(Element) {
  static constexpr EnumName<Element> names[] = {
      {Element::Fire, "Fire"}, {Element::Ice, "Ice"}, {Element::Storm, "Storm"}};
  return names;
}
enum class Tier { Low, High };  // no name table: by number

struct Drop {
  std::string item;
  // An entry that leaves out the amount keeps this 0, as the stone drop in the test data does.
  int amount = 0;
  template <class V>
  void Reflect(V& v) {
    v("item", item);
    v("amount", amount);
  }
  // Needed to compare whole vectors of drops in one expectation.
  bool operator==(const Drop&) const = default;
};

struct Effect {
  // Makes the type polymorphic, which the dynamic_casts in the tests require, and lets a
  // unique_ptr to Effect delete derived objects correctly.
  virtual ~Effect() = default;
  float duration = 0.0f;
  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
  }
};
struct Tagged {
  virtual ~Tagged() = default;
  // Gives this base a size of its own, so the Effect part of Burn does not start at Burn's
  // address. It is not reflected and never appears in JSON.
  std::string label;
};
// Effect is not the first base: reading it through unique_ptr<Effect> needs a real pointer adjustment.
struct Burn : Tagged, Effect {
  float damagePerSecond = 0.0f;
  template <class V>
  void Reflect(V& v) {
    // Reflect is a template and cannot be virtual, so the base's fields have to be visited by an
    // explicit call. Without it, duration in a Burn would be rejected as an unknown field.
    Effect::Reflect(v);
    v("damagePerSecond", damagePerSecond);
  }
};
struct Chill : Effect {
  float slow = 0.0f;
  template <class V>
  void Reflect(V& v) {
    Effect::Reflect(v);
    v("slow", slow);
  }
};
// Two levels below Effect, so loading it through an Effect pointer depends on the registry
// following the chain over Chill.
struct DeepChill : Chill {
  int stacks = 0;
  template <class V>
  void Reflect(V& v) {
    Chill::Reflect(v);
    v("stacks", stacks);
  }
};

class Icon : public Asset {
 public:
  std::string file;
  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("file", file);
  }
};

// Every field kind a data asset can hold.
class Everything : public Asset {
 public:
  bool flag = false;
  int count = 0;
  std::int64_t big = 0;
  unsigned small = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  // Holds an infinity in the tests. JSON numbers cannot express that, so it is written as a
  // string.
  double limit = 0.0;
  std::string title;
  Element element = Element::Fire;
  Element combo = Element::Fire;
  Tier tier = Tier::Low;
  Vector2 v2{};
  Vector3 v3{};
  Vector4 v4{};
  // The scalar part comes first, so this is the identity rotation.
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Color tint;
  AnimationCurve curve;
  Gradient gradient;
  std::vector<int> numbers;
  std::vector<Drop> drops;
  std::map<std::string, float> weights;
  std::optional<int> maybe;
  // Starts with a value so that an explicit null, which empties it, can be told from a missing
  // field, which leaves the 5.
  std::optional<int> never = 5;
  Drop main;
  AssetRef<Icon> icon;
  AssetRef<Icon> noIcon;
  std::unique_ptr<Effect> effect;
  // Entries may be null, and each one names its own concrete type in the JSON.
  std::vector<std::unique_ptr<Effect>> effects;

  // The strings are the JSON keys. A member left out here would not be saved, and its key would be
  // refused on loading.
  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("flag", flag);
    v("count", count);
    v("big", big);
    v("small", small);
    v("ratio", ratio);
    v("precise", precise);
    v("limit", limit);
    v("title", title);
    v("element", element);
    v("combo", combo);
    v("tier", tier);
    v("v2", v2);
    v("v3", v3);
    v("v4", v4);
    v("rotation", rotation);
    v("tint", tint);
    v("curve", curve);
    v("gradient", gradient);
    v("numbers", numbers);
    v("drops", drops);
    v("weights", weights);
    v("maybe", maybe);
    v("never", never);
    v("main", main);
    v("icon", icon);
    v("noIcon", noIcon);
    v("effect", effect);
    v("effects", effects);
  }
};

class ContentRoundTrip : public ::testing::Test {
 protected:
  // This initializer replaces the default one given at the member. It can use content.root()
  // because content is declared before database and is therefore constructed first; swapping the
  // two members would read an object that does not exist yet.
  ContentRoundTrip() : database(content.root(), engine::EngineContent()) {
    auto& types = database.types();
    types.RegisterAsset<Icon>("Icon");
    types.RegisterAsset<Everything>("Everything");
    types.RegisterRecord<Effect>("Effect");
    // The second template argument names the direct base. It lets the loader decide whether a type
    // fits an Effect field and convert the pointer correctly.
    types.RegisterRecord<Burn, Effect>("Burn");
    types.RegisterRecord<Chill, Effect>("Chill");
    // The alias is accepted when reading, but saving writes the registered name.
    types.RegisterRecord<DeepChill, Chill>("DeepChill").Alias("Frostbite");
    // Exists just as a file, so "@icons/sword" has to be resolved by loading it on demand.
    content.Write("icons/sword", R"({"$type": "Icon", "file": "sword.png"})");
  }

  test::TempContent content;
  AssetDatabase database{"assets", engine::EngineContent()};
};

// Besides ordinary values the text holds special cases: a "$comment" key that is skipped, a
// combined enum value, an enum given by number, infinities as strings, a drop without an amount,
// an old type name and a null inside a list.
constexpr const char* kEverything = R"({
  "$type": "Everything",
  "$comment": "not a field",
  "flag": true,
  "count": -42,
  "big": 9000000000,
  "small": 7,
  "ratio": 0.25,
  "precise": 0.1,
  "limit": "-Infinity",
  "title": "Hello",
  "element": "Storm",
  "combo": 3,
  "tier": 1,
  "v2": [1, 2],
  "v3": [1.5, -2, 3],
  "v4": [1, 2, 3, 4],
  "rotation": [0, 90, 0],
  "tint": "#FF800040",
  "curve": [{"time": 0, "value": 1}, {"time": 1, "value": 2, "inTangent": "Infinity", "outTangent": 0.5}],
  "gradient": {"mode": "Fixed", "colorKeys": [{"color": [1, 0, 0], "time": 0.5}], "alphaKeys": [{"alpha": 0.5, "time": 1}]},
  "numbers": [3, 1, 2],
  "drops": [{"item": "wood", "amount": 2}, {"item": "stone"}],
  "weights": {"a": 0.5, "b": 2},
  "maybe": 12,
  "never": null,
  "main": {"item": "gold", "amount": 9},
  "icon": "@icons/sword",
  "noIcon": null,
  "effect": {"$type": "Burn", "duration": 2, "damagePerSecond": 3},
  "effects": [{"$type": "Chill", "slow": 0.5}, {"$type": "Frostbite", "duration": 1, "slow": 0.25, "stacks": 3}, null]
})";

TEST_F(ContentRoundTrip, EveryFieldKindLoadsFromJson) {
  database.LoadFromJson("data/everything", Json::parse(kEverything));
  // The leading "@" is optional here; other tests pass the same path without it.
  const auto& e = database.Load<Everything>("@data/everything");

  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.count, -42);
  EXPECT_EQ(e.big, 9000000000LL);
  EXPECT_EQ(e.small, 7u);
  EXPECT_FLOAT_EQ(e.ratio, 0.25f);
  EXPECT_DOUBLE_EQ(e.precise, 0.1);
  EXPECT_EQ(e.limit, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(e.title, "Hello");
  EXPECT_EQ(e.element, Element::Storm);
  EXPECT_EQ(static_cast<int>(e.combo), 3);  // a flag combination has no name
  EXPECT_EQ(e.tier, Tier::High);
  EXPECT_EQ(e.v2, Vector2(1, 2));
  EXPECT_EQ(e.v3, Vector3(1.5f, -2, 3));
  EXPECT_EQ(e.v4, Vector4(1, 2, 3, 4));
  // The JSON gives Euler angles in degrees. A quarter turn about y makes both y and w about
  // 0.7071.
  const Quaternion expected = Quat::Euler(0, 90, 0);
  EXPECT_NEAR(e.rotation.y, expected.y, 1e-6);
  EXPECT_NEAR(e.rotation.w, expected.w, 1e-6);
  EXPECT_FLOAT_EQ(e.tint.r, 1.0f);
  // The colour is read as hex pairs in the order red, green, blue, alpha: 80 is 128 of 255 and 40
  // is 64 of 255.
  EXPECT_FLOAT_EQ(e.tint.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(e.tint.a, 64.0f / 255.0f);
  ASSERT_EQ(e.curve.keys.size(), 2u);
  EXPECT_FLOAT_EQ(e.curve.keys[1].value, 2.0f);
  EXPECT_TRUE(std::isinf(e.curve.keys[1].inTangent));
  EXPECT_EQ(e.gradient.mode, GradientMode::Fixed);
  ASSERT_EQ(e.gradient.colorKeys.size(), 1u);
  // A colour given as three numbers gets an alpha of 1.
  EXPECT_EQ(e.gradient.colorKeys[0].color, Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(e.gradient.alphaKeys[0].alpha, 0.5f);
  EXPECT_EQ(e.numbers, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(e.drops, (std::vector<Drop>{{"wood", 2}, {"stone", 0}}));
  EXPECT_EQ(e.weights, (std::map<std::string, float>{{"a", 0.5f}, {"b", 2.0f}}));
  EXPECT_EQ(e.maybe, 12);
  EXPECT_FALSE(e.never.has_value());
  EXPECT_EQ(e.main, (Drop{"gold", 9}));
  ASSERT_TRUE(e.icon);
  EXPECT_EQ(e.icon->file, "sword.png");
  EXPECT_EQ(e.icon.path(), "icons/sword");
  EXPECT_FALSE(e.noIcon);

  // The cast succeeds only if the pointer stored in the field was adjusted to the Effect part of
  // Burn; the two values below confirm that the right memory was filled.
  auto* burn = dynamic_cast<Burn*>(e.effect.get());
  ASSERT_NE(burn, nullptr);
  EXPECT_FLOAT_EQ(burn->duration, 2.0f);
  EXPECT_FLOAT_EQ(burn->damagePerSecond, 3.0f);
  ASSERT_EQ(e.effects.size(), 3u);
  // A cast to a reference throws on a wrong type, so no separate null check is needed.
  EXPECT_FLOAT_EQ(dynamic_cast<Chill&>(*e.effects[0]).slow, 0.5f);
  auto* deep = dynamic_cast<DeepChill*>(e.effects[1].get());
  ASSERT_NE(deep, nullptr);  // through its older type name
  EXPECT_EQ(deep->stacks, 3);
  EXPECT_FLOAT_EQ(deep->slow, 0.25f);
  EXPECT_FLOAT_EQ(deep->duration, 1.0f);
  // The null keeps its place in the list, so the size stays 3 and later indexes would not shift.
  EXPECT_EQ(e.effects[2], nullptr);
}

TEST_F(ContentRoundTrip, SavedJsonLoadsBackToTheSameContent) {
  database.LoadFromJson("data/everything", Json::parse(kEverything));
  // The saved text is not compared with the input, which uses forms that saving changes: the alias
  // becomes DeepChill, for instance. Instead, a second save must equal the first.
  const Json saved = database.Save(database.Load("data/everything"));
  EXPECT_EQ(saved["$type"], "Everything");
  EXPECT_EQ(saved["element"], "Storm");
  EXPECT_EQ(saved["combo"], 3);
  EXPECT_EQ(saved["icon"], "@icons/sword");
  EXPECT_EQ(saved["effects"][1]["$type"], "DeepChill");
  EXPECT_EQ(saved["curve"][1]["inTangent"], "Infinity");
  EXPECT_EQ(saved["limit"], "-Infinity");

  // A second path keeps both assets loaded side by side for the comparison of their icons.
  database.LoadFromJson("data/copy", saved);
  const Json again = database.Save(database.Load("data/copy"));
  EXPECT_EQ(again, saved);
  // Both references must lead to the same icon, not to two copies of it.
  EXPECT_EQ(database.Load<Everything>("data/copy").icon, database.Load<Everything>("data/everything").icon);
}

TEST_F(ContentRoundTrip, MissingFieldsKeepTheirDefaults) {
  database.LoadFromJson("data/sparse", Json::parse(R"({"$type": "Everything", "count": 3})"));
  const auto& e = database.Load<Everything>("data/sparse");
  EXPECT_EQ(e.count, 3);
  // The field is absent, not null, so the default of 5 survives.
  EXPECT_EQ(e.never, 5);
  EXPECT_EQ(e.title, "");
  EXPECT_EQ(e.effect, nullptr);
}

class Renamed : public Asset {
 public:
  float damage = 0.0f;
  template <class V>
  void Reflect(V& v) {
    // The first name is the one written; the names in the list are accepted only when reading.
    v("damage", damage, {"oldDamage", "dmg"});
  }
};

TEST_F(ContentRoundTrip, OlderFieldNamesAreAccepted) {
  database.types().RegisterAsset<Renamed>("Renamed");
  database.LoadFromJson("a", Json::parse(R"({"$type": "Renamed", "dmg": 4})"));
  EXPECT_FLOAT_EQ(database.Load<Renamed>("a").damage, 4.0f);
  // Two keys are expected and no more: the old name is gone, and Asset's own fields are missing
  // because this class does not call Asset::Reflect.
  EXPECT_EQ(database.Save(database.Load("a")), Json::parse(R"({"$type": "Renamed", "damage": 4.0})"));

  try {
    // With both names present there is no clear winner, so loading fails instead of silently
    // picking one value.
    database.LoadFromJson("b", Json::parse(R"({"$type": "Renamed", "damage": 1, "oldDamage": 2})"));
    FAIL() << "both names given";
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "b.json: oldDamage: \"damage\" and its older name \"oldDamage\" are both given");
  }
}

// What the loader says about broken content: the file, the field path, the problem.
TEST_F(ContentRoundTrip, ContentErrorsNameFileAndFieldPath) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Nested fields are joined with dots and list entries get a zero-based index, so a bad item in
  // the second drop is reported as drops[1].item. The path may end at a key that no type knows:
  // slow belongs to Chill, so in a Burn it is reported as effects[0].slow.
  const Case cases[] = {
      {R"({"$type": "Everything", "cuont": 1})", "bad.json: cuont: unknown field"},
      {R"({"$type": "Everything", "main": {"item": "x", "amout": 1}})", "bad.json: main.amout: unknown field"},
      {R"({"$type": "Everything", "count": "3"})", "bad.json: count: expected a whole number, got a string"},
      {R"({"$type": "Everything", "count": 1.5})", "bad.json: count: expected a whole number, got 1.5"},
      {R"({"$type": "Everything", "small": -1})", "bad.json: small: value -1 is out of range"},
      {R"({"$type": "Everything", "ratio": true})", "bad.json: ratio: expected a number, got a boolean"},
      {R"({"$type": "Everything", "drops": [{"item": "a"}, {"item": 3}]})",
       "bad.json: drops[1].item: expected a string, got a number"},
      {R"({"$type": "Everything", "v3": [1, 2]})", "bad.json: v3: expected a list of 3 numbers, got a list"},
      {R"({"$type": "Everything", "element": "Lava"})", "bad.json: element: unknown Element value \"Lava\""},
      {R"({"$type": "Everything", "icon": "@icons/missing"})",
       "bad.json: icon: dangling reference \"@icons/missing\": there is no icons/missing.json"},
      {R"({"$type": "Everything", "icon": "icons/sword"})",
       "bad.json: icon: expected an asset reference \"@path\", got a string"},
      {R"({"$type": "Everything", "effect": {"$type": "Icon"}})", "bad.json: effect: Icon is not a Effect"},
      {R"({"$type": "Everything", "effects": [{"$type": "Burn", "slow": 1}]})",
       "bad.json: effects[0].slow: unknown field"},
      {R"({"$type": "Everything", "effect": {"$type": "Nope"}})", "bad.json: effect.$type: unknown type Nope"},
      {R"({"$type": "Everything", "tint": "#GG0000"})",
       "bad.json: tint: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#GG0000\""},
      {R"({"$type": "Nothing"})", "bad.json: $type: unknown type Nothing"},
      {R"({"count": 1})", "bad.json: $type: missing: an asset names its type"},
  };
  for (const Case& c : cases) {
    try {
      database.LoadFromJson("bad", Json::parse(c.json));
      // Records the failure without leaving the function, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.json;
    }
    // This is also what lets the next case reuse the same path.
    EXPECT_EQ(database.Find("bad"), nullptr) << "a failed load leaves nothing behind";
  }
}

TEST_F(ContentRoundTrip, AnAssetRefToTheWrongClassIsAContentError) {
  // The file it refers to is written afterwards, which is fine because nothing is read until Load.
  content.Write("data/wrong", R"({"$type": "Everything", "icon": "@data/other"})");
  content.Write("data/other", R"({"$type": "Everything"})");
  try {
    database.Load("data/wrong");
    FAIL();
  } catch (const ContentError& e) {
    // The class of the target is known only once that file is loaded, yet the error names the file
    // and field that hold the reference, where the correction belongs.
    EXPECT_STREQ(e.what(), "data/wrong.json: icon: @data/other is a Everything, not a Icon");
  }
}

}  // namespace
}  // namespace engine
