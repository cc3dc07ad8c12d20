/*
 * Feeds small inline JSON documents to an asset database set up with the game's content types, and
 * checks the typed objects that come back. The fixture gives each test its own temporary root
 * directory. The second test goes one step further and instantiates the loaded template in a world
 * to read the component it produces.
 */
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "game/GameModule.h"
#include "game/SaveSystem/PersistentID.h"
#include "game/SaveSystem/SaveSystemSettings.h"
#include "tests/game/SaveSystem/SaveTestSupport.h"

namespace game {
namespace {

class SaveSystemContentTest : public ::testing::Test {
 protected:
  // Declaration order matters here: the database is constructed from directory.sandbox(), so the
  // directory must exist first, and it is removed only after the database has been destroyed.
  save_test::TempDataDirectory directory;
  engine::AssetDatabase database{directory.sandbox(), game::GameContent()};
};

TEST_F(SaveSystemContentTest, TheObfuscationKeyIsAContentSettingWithADefault) {
  auto& defaults = dynamic_cast<SaveSystemSettings&>(
      database.LoadFromJson("settings/save_defaults", engine::Json::parse(R"({"$type": "SaveSystemSettings"})")));
  EXPECT_EQ(defaults.obfuscationKey, "Redoubt-save-obfuscation-key-2024");

  auto& set = dynamic_cast<SaveSystemSettings&>(database.LoadFromJson(
      "settings/save_system", engine::Json::parse(R"({"$type": "SaveSystemSettings", "obfuscationKey": "k3y"})")));
  EXPECT_EQ(set.obfuscationKey, "k3y");
}

TEST_F(SaveSystemContentTest, APersistentIdentityComesFromTheTemplate) {
  auto& saved = dynamic_cast<engine::Template&>(database.LoadFromJson("templates/tower_slot", engine::Json::parse(R"({
    "$type": "Template",
    "root": {"name": "Slot", "components": [
      {"$type": "PersistentID", "_id": {"Part1": 1, "Part2": 2, "Part3": 3, "Part4": 4294967295}}
    ]}})")));
  engine::EngineWorld world;
  auto* id = saved.Instantiate(world).GetComponent<PersistentID>();
  ASSERT_NE(id, nullptr);
  // 4294967295 is the largest unsigned 32-bit value, so this covers an identity part that does not
  // fit a signed int.
  EXPECT_EQ(id->Id(), SerializableGuid(1, 2, 3, 4294967295u));
  EXPECT_FALSE(id->allowIdChange);
}

}  // namespace
}  // namespace game
