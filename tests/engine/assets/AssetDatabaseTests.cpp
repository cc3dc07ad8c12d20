/*
 * Writes small JSON files into a temporary content root, reads them back through an AssetDatabase
 * and checks which objects come out. The fixture registers a small class tree, an abstract attack
 * with two concrete kinds and a weapon that refers to attacks and to other weapons, so one load
 * can pull in further files. The tests share no state, as gtest builds a new fixture for each.
 * Files have to be written before the load that reads them, because a loaded path keeps giving the
 * same object.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/reflect/ContentError.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/support/AssertionFired.h"

namespace engine {
namespace {

using ::test::AssertionFired;

// Abstract because of Kind(), yet registered: AssetRef<Attack> can refer to it, while a file whose
// "$type" is "Attack" is refused.
class Attack : public Asset {
 public:
  float damage = 0.0f;
  virtual std::string Kind() const = 0;
  template <class V>
  void Reflect(V& v) {
    Asset::Reflect(v);
    v("damage", damage);
  }
};

// Has no Reflect of its own, so name lookup finds Attack's and "damage" is still read.
class MeleeAttack : public Attack {
 public:
  std::string Kind() const override { return "melee"; }
};

class ProjectileAttack : public Attack {
 public:
  float speed = 0.0f;
  std::string Kind() const override { return "projectile"; }
  template <class V>
  void Reflect(V& v) {
    // Reflect is a template and so cannot be virtual. This one hides Attack's, and without the
    // explicit call "damage" would stay at 0.
    Attack::Reflect(v);
    v("speed", speed);
  }
};

class Weapon : public Asset {
 public:
  AssetRef<Attack> attack;
  // Refers to its own class, which lets two weapon files point at each other.
  AssetRef<Weapon> upgrade;
  template <class V>
  void Reflect(V& v) {
    v("attack", attack);
    v("upgrade", upgrade);
  }
};

class AssetDatabaseTest : public ::testing::Test {
 protected:
  AssetDatabaseTest() : database(content.root(), engine::EngineContent()) {
    database.types().RegisterAsset<Attack>("Attack");
    database.types().RegisterAsset<MeleeAttack, Attack>("MeleeAttack");
    database.types().RegisterAsset<ProjectileAttack, Attack>("ProjectileAttack");
    database.types().RegisterAsset<Weapon>("Weapon");
  }

  // Declared before the database because members are built in declaration order and the
  // constructor passes content.root() on. Destruction runs in reverse, so the directory outlives
  // its reader.
  test::TempContent content;
  AssetDatabase database{"assets", engine::EngineContent()};
};

TEST_F(AssetDatabaseTest, OnePathIsOneObject) {
  content.Write("attacks/bite", R"({"$type": "MeleeAttack", "damage": 3})");
  Asset& first = database.Load("@attacks/bite");
  // A leading "@" and a trailing ".json" are both optional: the three spellings lead to the single
  // key "attacks/bite", which assetPath() reports.
  EXPECT_EQ(&database.Load("attacks/bite"), &first);
  EXPECT_EQ(&database.Load("attacks/bite.json"), &first);
  EXPECT_EQ(database.Find("@attacks/bite"), &first);
  EXPECT_EQ(database.loadedCount(), 1u);
  EXPECT_EQ(first.assetPath(), "attacks/bite");
  EXPECT_EQ(first.name(), "bite");
  EXPECT_EQ(first.database(), &database);

  content.Write("weapons/a", R"({"$type": "Weapon", "attack": "@attacks/bite"})");
  content.Write("weapons/b", R"({"$type": "Weapon", "attack": "@attacks/bite"})");
  EXPECT_EQ(database.Load<Weapon>("weapons/a").attack, database.Load<Weapon>("weapons/b").attack);
  // Comparing the pointer as well shows that the reference leads to the very object loaded at the
  // start of the test.
  EXPECT_EQ(database.Load<Weapon>("weapons/a").attack.Get(), &first);
}

TEST_F(AssetDatabaseTest, AReferenceToABaseHoldsTheSubclassTheFileNames) {
  content.Write("attacks/arrow", R"({"$type": "ProjectileAttack", "damage": 2, "speed": 30})");
  content.Write("weapons/bow", R"({"$type": "Weapon", "attack": "@attacks/arrow"})");
  const auto& bow = database.Load<Weapon>("weapons/bow");
  // ASSERT leaves the test here if the reference is empty, before the lines below dereference it.
  ASSERT_TRUE(bow.attack);
  EXPECT_EQ(bow.attack->Kind(), "projectile");
  auto* arrow = dynamic_cast<ProjectileAttack*>(bow.attack.Get());
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow->damage, 2.0f);
  EXPECT_FLOAT_EQ(arrow->speed, 30.0f);
}

TEST_F(AssetDatabaseTest, ReferenceCyclesResolveToTheSameObjects) {
  content.Write("weapons/a", R"({"$type": "Weapon", "upgrade": "@weapons/b"})");
  content.Write("weapons/b", R"({"$type": "Weapon", "upgrade": "@weapons/a"})");
  // Loading a also loads b, whose "upgrade" leads back to a while a is still being read. That
  // inner reference has to find the unfinished a, or the load would recurse without end.
  auto& a = database.Load<Weapon>("weapons/a");
  auto& b = database.Load<Weapon>("weapons/b");
  EXPECT_EQ(a.upgrade.Get(), &b);
  EXPECT_EQ(b.upgrade.Get(), &a);
}

TEST_F(AssetDatabaseTest, AFailedLoadLeavesNothingOfItBehind) {
  content.Write("weapons/a", R"({"$type": "Weapon", "upgrade": "@weapons/b", "attack": "@attacks/broken"})");
  content.Write("weapons/b", R"({"$type": "Weapon"})");
  content.Write("attacks/broken", R"({"$type": "MeleeAttack", "damage": "lots"})");
  try {
    database.Load("weapons/a");
    FAIL();
  } catch (const ContentError& e) {
    // The error names the file at fault, not weapons/a, which was the one asked for.
    EXPECT_STREQ(e.what(), "attacks/broken.json: damage: expected a number, got a string");
    EXPECT_EQ(e.file(), "attacks/broken.json");
    EXPECT_EQ(e.fieldPath(), "damage");
  }
  // Zero means that weapons/a is dropped too, not just the broken attack it refers to.
  EXPECT_EQ(database.loadedCount(), 0u);

  content.Write("attacks/broken", R"({"$type": "MeleeAttack", "damage": 5})");
  // The failure is not remembered: once the file is corrected the same path loads, giving three
  // assets, the two weapons and the attack.
  EXPECT_FLOAT_EQ(database.Load<Weapon>("weapons/a").attack->damage, 5.0f);
  EXPECT_EQ(database.loadedCount(), 3u);
}

TEST_F(AssetDatabaseTest, FileLevelErrors) {
  content.Write("bad/json", R"({"$type": "Weapon",)");
  content.Write("bad/abstract", R"({"$type": "Attack"})");
  content.Write("bad/list", R"([1, 2])");
  content.Write("bad/component", R"({"$type": "Transform"})");
  struct Case {
    const char* path;
    const char* start;
  };
  // Holds just the start of each message, since the rest depends on the temporary directory or on
  // the JSON parser's wording.
  const Case cases[] = {
      {"bad/missing", "bad/missing.json: no such file under "},
      {"bad/json", "bad/json.json: invalid JSON: "},
      {"bad/abstract", "bad/abstract.json: $type: Attack cannot be created"},
      {"bad/list", "bad/list.json: expected an object with a \"$type\", got a list"},
      {"bad/component", "bad/component.json: $type: Transform is not a data asset"},
  };
  for (const Case& c : cases) {
    try {
      database.Load(c.path);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.path;
    } catch (const ContentError& e) {
      // Searching backwards from position 0 can match only at index 0, which makes this a "starts
      // with" test.
      EXPECT_EQ(std::string(e.what()).rfind(c.start, 0), 0u) << e.what();
    }
  }
}

TEST_F(AssetDatabaseTest, LoadAsTheWrongClassIsAContentError) {
  content.Write("attacks/bite", R"({"$type": "MeleeAttack"})");
  EXPECT_NO_THROW(database.Load<Attack>("attacks/bite"));
  try {
    // The asset is already loaded by the line above, so the class check has to cover cached
    // objects as well as fresh reads.
    database.Load<Weapon>("attacks/bite");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "attacks/bite.json: is a MeleeAttack, not a Weapon");
  }
}

TEST_F(AssetDatabaseTest, AssetsMadeInCodeJoinTheDatabase) {
  auto made = std::make_unique<MeleeAttack>();
  made->damage = 9;
  MeleeAttack& added = database.Add("attacks/code", std::move(made));
  EXPECT_EQ(added.assetPath(), "attacks/code");
  content.Write("weapons/w", R"({"$type": "Weapon", "attack": "@attacks/code"})");
  // No attacks/code file was written, so the reference can be met only by the object added in
  // code.
  EXPECT_EQ(database.Load<Weapon>("weapons/w").attack.Get(), &added);
  {
    // A duplicate path is a programming error, reported by an assertion and not by a ContentError.
    // The handler turns it into an exception the test can catch, and the braces limit it to this
    // one call.
    ScopedAssertionHandler throwing(&AssertionFired::Throw);
    EXPECT_THROW(database.Add("attacks/code", std::make_unique<MeleeAttack>()), AssertionFired);
  }
  EXPECT_EQ(database.Find("attacks/code"), &added);

  // Saving refers to assets by path; one without a path has no content form.
  auto weapon = std::make_unique<Weapon>();
  MeleeAttack loose;
  weapon->attack = AssetRef<Attack>(&loose);
  // Add accepts the weapon although its attack has no path; the problem shows up at Save.
  Weapon& saved = database.Add("weapons/code", std::move(weapon));
  EXPECT_THROW(database.Save(saved), ContentError);
}

TEST_F(AssetDatabaseTest, SettingsDefaultWhenThereIsNoFile) {
  const ProjectSettings& settings = database.settings();
  EXPECT_EQ(settings.NameToLayer("Default"), 0);
  EXPECT_TRUE(settings.tags.empty());
  // The defaults are built once: a second call returns the same object.
  EXPECT_EQ(&database.settings(), &settings);
}

TEST_F(AssetDatabaseTest, AssetRefsReadEmptyOnceTheirDatabaseIsGone) {
  AssetRef<Attack> kept;
  {
    test::TempContent other("-other");
    other.Write("a", R"({"$type": "MeleeAttack"})");
    AssetDatabase shortLived{other.root(), engine::EngineContent()};
    shortLived.types().RegisterAsset<MeleeAttack>("MeleeAttack");
    kept = shortLived.LoadRef<Attack>("a");
    EXPECT_TRUE(kept);
  }
  // The database and its asset were destroyed at the closing brace. The reference reads as empty
  // instead of dangling, but still knows its path.
  EXPECT_FALSE(kept);
  EXPECT_EQ(kept.path(), "a");
}

}  // namespace
}  // namespace engine
