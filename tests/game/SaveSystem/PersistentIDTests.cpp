#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/core/World.h"
#include "game/SaveSystem/PersistentID.h"

namespace game {
namespace {

class PersistentIDTest : public ::testing::Test {
 protected:
  PersistentID& MakeId(const SerializableGuid& initial, bool allowIdChange) {
    auto* id = world.CreateGameObject("Saved")->AddComponent<PersistentID>();
    id->allowIdChange = true;
    id->SetId(initial);
    id->allowIdChange = allowIdChange;
    return *id;
  }

  engine::EngineWorld world;
};

TEST_F(PersistentIDTest, SetterWritesOnlyAnEmptyIdentityUnlessChangesAreAllowed) {
  const SerializableGuid a(1, 2, 3, 4);
  const SerializableGuid b(5, 6, 7, 8);
  struct Case {
    SerializableGuid initial;
    bool allowIdChange;
    SerializableGuid value;
    SerializableGuid expected;
  };
  const Case cases[] = {
      {SerializableGuid::Empty, false, b, b},
      {SerializableGuid::Empty, true, b, b},
      {a, false, b, a},
      {a, true, b, b},
      {a, true, SerializableGuid::Empty, SerializableGuid::Empty},
      {a, false, SerializableGuid::Empty, a},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial.ToHexString() + (c.allowIdChange ? " allowed" : " locked"));
    PersistentID& id = MakeId(c.initial, c.allowIdChange);
    id.SetId(c.value);
    EXPECT_EQ(id.Id(), c.expected);
    EXPECT_EQ(id.allowIdChange, c.allowIdChange);
  }
}

TEST_F(PersistentIDTest, GenerateNewIdReplacesALockedIdentity) {
  const SerializableGuid a(1, 2, 3, 4);
  PersistentID& id = MakeId(a, false);
  id.GenerateNewID();
  EXPECT_NE(id.Id(), a);
  EXPECT_NE(id.Id(), SerializableGuid::Empty);
  EXPECT_FALSE(id.allowIdChange);
}

TEST_F(PersistentIDTest, ForceRegenerateLeavesChangesLockedEvenWhenTheyWereAllowed) {
  for (bool allowed : {false, true}) {
    const SerializableGuid a(1, 2, 3, 4);
    PersistentID& id = MakeId(a, allowed);
    id.ForceRegenerateID();
    EXPECT_NE(id.Id(), a);
    EXPECT_NE(id.Id(), SerializableGuid::Empty);
    EXPECT_FALSE(id.allowIdChange);
  }
}

}  // namespace
}  // namespace game
