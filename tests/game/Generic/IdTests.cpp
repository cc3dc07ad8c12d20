/*
 * Checks asset identifiers and a list index helper. IdTest opens an asset database on a fixture
 * folder, and its tests load ids by path, then compare them with one another or with ids built by
 * hand. Equality and hashing are tested as questions about which object an id is, so two ids with
 * the same text can still differ. The ListExtensions test needs no database.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetDatabase.h"
#include "game/GameModule.h"
#include "game/Generic/ItemId.h"
#include "game/Generic/ListExtensions.h"
#include "game/Generic/ResourceId.h"
#include "game/Generic/TutorialId.h"
#include "game/Generic/TutorialObjectId.h"
#include "game/Generic/UIElementId.h"

namespace game {
namespace {

class IdTest : public testing::Test {
 protected:
  IdTest() : database(std::string(REDOUBT_FIXTURES_DIR) + "/game/foundation", game::GameContent()) {}

  engine::AssetDatabase database{"assets", game::GameContent()};
};

TEST_F(IdTest, EqualityIsTheAssetsIdentity) {
  const auto& wood = database.Load<ResourceId>("@ids/wood");
  const auto& copy = database.Load<ResourceId>("@ids/wood_copy");
  EXPECT_EQ(wood.value, copy.value);
  // The two assets carry the same text but sit at different paths, so they are different objects;
  // a comparison by value would make them equal.
  EXPECT_FALSE(wood.Equals(&copy));
  EXPECT_TRUE(wood.Equals(&wood));
  EXPECT_TRUE(wood.Equals(&database.Load<ResourceId>("@ids/wood")));  // one path, one object
  EXPECT_FALSE(wood.Equals(static_cast<const Id*>(nullptr)));
  EXPECT_FALSE(wood.Equals(static_cast<const engine::Object*>(nullptr)));
  EXPECT_TRUE(wood.Equals(static_cast<const engine::Object*>(&wood)));
  EXPECT_EQ(wood.ToString(), "wood");
}

TEST_F(IdTest, KindsNeverEqualEachOther) {
  ResourceId resource;
  TutorialId tutorial;
  resource.value = tutorial.value = "same";
  EXPECT_FALSE(resource.Equals(static_cast<const engine::Object*>(&tutorial)));
  EXPECT_FALSE(tutorial.Equals(static_cast<const engine::Object*>(&resource)));
}

TEST_F(IdTest, HashFollowsIdentityAndValue) {
  const auto& wood = database.Load<ResourceId>("@ids/wood");
  EXPECT_EQ(wood.GetHashCode(), wood.GetHashCode());
  ResourceId other;
  other.value = "wood";
  EXPECT_NE(wood.GetHashCode(), other.GetHashCode());
}

TEST_F(IdTest, EveryKindLoadsWithItsValue) {
  EXPECT_EQ(database.Load<TutorialId>("@ids/first_steps").value, "first_steps");
  EXPECT_EQ(database.Load<UIElementId>("@ids/unnamed_element").value, "");
  // A path that holds another kind of id raises ContentError instead of handing back a reference
  // of the wrong type.
  EXPECT_THROW(database.Load<TutorialId>("@ids/wood"), engine::ContentError);
  EXPECT_NE(database.types().Find("ItemId"), nullptr);
  EXPECT_NE(database.types().Find("TutorialObjectId"), nullptr);
  EXPECT_TRUE(database.types().Find("ResourceId")->IsA(*database.types().Find("Id")));
}

TEST(ListExtensionsTest, HasValidIndex) {
  const std::vector<int> three{1, 2, 3};
  const std::vector<int> none;
  struct Case {
    const std::vector<int>* list;
    int index;
    bool valid;
  };
  // With three elements, 2 is the last valid index and 3 is one past the end; an empty list has no
  // valid index, not even 0.
  for (const Case& c : {Case{&three, 0, true}, Case{&three, 2, true}, Case{&three, 3, false}, Case{&three, -1, false},
                        Case{&none, 0, false}}) {
    EXPECT_EQ(ListExtensions::HasValidIndex(*c.list, c.index), c.valid) << c.index;
  }
}

}  // namespace
}  // namespace game
