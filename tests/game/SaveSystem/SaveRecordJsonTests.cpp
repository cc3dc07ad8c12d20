/*
 * Checks the JSON text of save records in both directions: the exact text that records turn into,
 * and what reading makes of complete, partial, foreign or broken text. Writing is compared with
 * literal or fixture text, so a changed member order or indent shows up. Reading goes through
 * JSonSerializer, or RecordSerialization directly, and failures are checked by the path or message
 * of RecordReadException.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/JSonSerializer.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/SaveSystem/RecordSerialization.h"
#include "game/Stats/CharacterStats.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Stats/StrongholdStats.h"
#include "tests/game/SaveSystem/SaveTestSupport.h"

namespace game {
namespace {

const char* const kNewGameData = R"({
  "Name": null,
  "LastSceneAddressablePath": null,
  "ActiveRunData": null,
  "highestClearedLevelId": null,
  "clearedLevelIds": [],
  "tutorials": []
})";

// The wallet is a real object in a new run, while the other single holders are null. A limit of -1
// stands for no limit; the -2 case further down shows that a lower value is refused on reading.
const char* const kFreshActiveRunData = R"({
  "LevelId": null,
  "currentWave": 0,
  "StrongholdStats": null,
  "strongholdData": null,
  "PlayerStats": null,
  "EntityStats": [],
  "StorageStats": [],
  "PlayedOwnedUnitSaveData": [],
  "ChoiceTowersData": [],
  "GatheringBuildingStats": [],
  "ResourceGenerationBuildingStats": [],
  "ResourceWallet": {
    "Id": {
      "Part1": 0,
      "Part2": 0,
      "Part3": 0,
      "Part4": 0
    },
    "TotalItemLimit": -1,
    "SingleItemLimit": -1,
    "items": {}
  }
})";

class SaveRecordJsonTest : public ::testing::Test {
 protected:
  JSonSerializer serializer;
};

TEST_F(SaveRecordJsonTest, NewGameDataIsAllNullsAndEmptyLists) {
  EXPECT_EQ(serializer.Serialize(GameData{}), kNewGameData);
}

TEST_F(SaveRecordJsonTest, FreshActiveRunDataHasEmptyListsAndAWalletWithoutLimits) {
  EXPECT_EQ(serializer.Serialize(ActiveRunData{}), kFreshActiveRunData);
}

TEST_F(SaveRecordJsonTest, PopulatedRecordWritesTheGoldenTextAndReadsBack) {
  const std::string golden = save_test::Fixture("populated_game_data.json");
  const std::shared_ptr<GameData> data = save_test::PopulatedGameData();
  ASSERT_EQ(serializer.Serialize(*data), golden);

  // Going from text to record and back must give the same characters, which also covers the
  // members that the single checks below leave out.
  const GameData read = serializer.Deserialize<GameData>(golden);
  EXPECT_EQ(serializer.Serialize(read), golden);
  ASSERT_TRUE(read.ActiveRunData);
  const ActiveRunData& run = *read.ActiveRunData;
  ASSERT_TRUE(run.StrongholdStats);
  EXPECT_EQ(run.StrongholdStats->Level(), 2);
  // Base stats are not part of the text, so the read object has a level but none of these.
  EXPECT_FALSE(run.StrongholdStats->BaseStats());
  // The last part is the largest 32-bit unsigned value, which a signed 32-bit read would lose.
  EXPECT_EQ(run.strongholdData->StrongholdSections.at(0).id, SerializableGuid(1, 2, 3, 4294967295u));
  EXPECT_EQ(run.ChoiceTowersData.at(1).towerType, std::nullopt);
  ASSERT_EQ(run.StorageStats.size(), 1u);
  EXPECT_EQ(run.StorageStats[0]->Id(), SerializableGuid(9, 10, 11, 12));
  EXPECT_EQ(run.StorageStats[0]->TotalItemLimit(), 20);
  // Entry order survives the file: wood, stone, gold as first added.
  const ResourceWallet::ItemMap held = run.ResourceWallet->GetItems();
  const std::vector<std::pair<std::string, int>> items(held.begin(), held.end());
  const std::vector<std::pair<std::string, int>> expected{{"wood", 12}, {"stone", 0}, {"gold", 3}};
  EXPECT_EQ(items, expected);
  EXPECT_EQ(read.clearedLevelIds.at(1), "v\xC3\xA4lley");
}

// Foreign members sit in the root, the run, the wallet and a tutorial. Passing over bonus means
// stepping over its nested list too, without disturbing the wallet and stats that follow it.
TEST_F(SaveRecordJsonTest, UnknownMembersAreIgnoredAndMissingOnesKeepTheirDefaults) {
  const GameData read = serializer.Deserialize<GameData>(R"({
    "Name": "PlayerData",
    "version": 7,
    "ActiveRunData": {
      "currentWave": 4,
      "bonus": {"nested": [1, 2]},
      "ResourceWallet": {"items": {"wood": 3}, "colour": "red"},
      "PlayerStats": {"currentLevel": 2}
    },
    "tutorials": [{"tutorialId": "intro", "seen": true}]
  })");
  EXPECT_EQ(read.Name, "PlayerData");
  EXPECT_EQ(read.LastSceneAddressablePath, std::nullopt);
  EXPECT_TRUE(read.clearedLevelIds.empty());
  ASSERT_EQ(read.tutorials.size(), 1u);
  EXPECT_EQ(read.tutorials[0].tutorialId, "intro");
  EXPECT_FALSE(read.tutorials[0].isCompleted);
  ASSERT_TRUE(read.ActiveRunData);
  const ActiveRunData& run = *read.ActiveRunData;
  EXPECT_EQ(run.LevelId, std::nullopt);
  EXPECT_EQ(run.currentWave, 4);
  EXPECT_EQ(run.PlayerStats->currentLevel, 2);
  EXPECT_EQ(run.PlayerStats->currentExperience, 0);
  EXPECT_FALSE(run.StrongholdStats);
  EXPECT_TRUE(run.StorageStats.empty());
  EXPECT_EQ(run.ResourceWallet->TotalItemLimit(), -1);
  EXPECT_EQ(run.ResourceWallet->SingleItemLimit(), -1);
  EXPECT_EQ(run.ResourceWallet->GetItemAmount("wood"), 3);
}

// Null has a different effect by member: a list becomes empty, a null entry in a list is dropped
// (two tutorials in the text, one read), and the wallet stays the default one with limits of -1.
TEST_F(SaveRecordJsonTest, NullWhereTheRecordNeverHoldsNoneReadsAsNothing) {
  const GameData read = serializer.Deserialize<GameData>(R"({
    "clearedLevelIds": null,
    "tutorials": [null, {"tutorialId": "intro", "isCompleted": true}],
    "ActiveRunData": {"StorageStats": [null], "EntityStats": null, "ResourceWallet": null}
  })");
  EXPECT_TRUE(read.clearedLevelIds.empty());
  ASSERT_EQ(read.tutorials.size(), 1u);
  EXPECT_TRUE(read.tutorials[0].isCompleted);
  EXPECT_TRUE(read.ActiveRunData->StorageStats.empty());
  EXPECT_TRUE(read.ActiveRunData->EntityStats.empty());
  ASSERT_TRUE(read.ActiveRunData->ResourceWallet);
  EXPECT_EQ(read.ActiveRunData->ResourceWallet->TotalItemLimit(), -1);
}

TEST_F(SaveRecordJsonTest, AMemberOfTheWrongKindNamesItsPath) {
  struct Case {
    const char* text;
    const char* path;
  };
  // Paths start at the record's type and add member names and zero-based indexes. The numbers sit
  // at the edges: 2147483648 is one above the largest int, 4294967296 one above the largest 32-bit
  // unsigned value, and 1.5 is not rounded. A negative amount or a limit of -2 is still a
  // well-formed integer, so the complaint names the whole holder and not the member.
  const Case cases[] = {
      {R"({"ActiveRunData": {"currentWave": "3"}})", "GameData.ActiveRunData.currentWave"},
      {R"({"ActiveRunData": {"currentWave": 1.5}})", "GameData.ActiveRunData.currentWave"},
      {R"({"ActiveRunData": {"currentWave": 2147483648}})", "GameData.ActiveRunData.currentWave"},
      {R"({"ActiveRunData": {"currentWave": null}})", "GameData.ActiveRunData.currentWave"},
      {R"({"tutorials": [{"isCompleted": 1}]})", "GameData.tutorials[0].isCompleted"},
      {R"({"Name": 5})", "GameData.Name"},
      {R"({"clearedLevelIds": {}})", "GameData.clearedLevelIds"},
      {R"({"clearedLevelIds": ["a", 2]})", "GameData.clearedLevelIds[1]"},
      {R"({"ActiveRunData": []})", "GameData.ActiveRunData"},
      {R"({"ActiveRunData": {"PlayedOwnedUnitSaveData": [{"id": {"Part1": -1}}]}})",
       "GameData.ActiveRunData.PlayedOwnedUnitSaveData[0].id.Part1"},
      {R"({"ActiveRunData": {"ChoiceTowersData": [{"id": {"Part4": 4294967296}}]}})",
       "GameData.ActiveRunData.ChoiceTowersData[0].id.Part4"},
      {R"({"ActiveRunData": {"ResourceWallet": {"items": {"wood": "many"}}}})",
       "GameData.ActiveRunData.ResourceWallet.items.wood"},
      {R"({"ActiveRunData": {"StorageStats": [{"items": {"wood": -1}}]}})", "GameData.ActiveRunData.StorageStats[0]"},
      {R"({"ActiveRunData": {"ResourceWallet": {"TotalItemLimit": -2}}})", "GameData.ActiveRunData.ResourceWallet"},
      {"null", "GameData"},
      {"[]", "GameData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The failure line is reached when the text was accepted by mistake. An exception of another
    // type is not caught here and fails the test too.
    try {
      serializer.Deserialize<GameData>(c.text);
      ADD_FAILURE() << "no error";
    } catch (const RecordReadException& e) {
      EXPECT_EQ(e.memberPath(), c.path);
    }
  }
}

TEST_F(SaveRecordJsonTest, TextThatIsNotJsonRaisesTheReadersError) {
  // The column is one past the last character: the first text has 9 characters and fails at column
  // 10, the empty one at column 1.
  const std::pair<const char*, const char*> cases[] = {
      {"{\"Name\": ",
       "GameData: parse error at line 1, column 10: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
      {"",
       "GameData: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      serializer.Deserialize<GameData>(text);
      ADD_FAILURE() << "no error";
    } catch (const RecordReadException& e) {
      EXPECT_STREQ(e.what(), message);
      // Broken text is blamed on the root record, and with no file involved the file name stays
      // empty.
      EXPECT_EQ(e.memberPath(), "GameData");
      EXPECT_TRUE(e.file().empty());
    }
  }
}

TEST_F(SaveRecordJsonTest, AWalletReadsAsItStandsWithoutClampingOrCallbacks) {
  ResourceWallet wallet;
  int callbacks = 0;
  wallet.onItemAdded.Add([&](const std::string&, int) { ++callbacks; });
  wallet.onItemChanged.Add([&](const std::string&, int) { ++callbacks; });
  // Nine wood exceeds both the single limit of 2 and the total limit of 5, yet must come back as
  // 9, since clamping would change a saved game on reading. The zero amount of stone remains an
  // entry, so the count is 2.
  RecordSerialization::FromJson(engine::Json::parse(R"({"Id": {"Part1": 7}, "TotalItemLimit": 5, "SingleItemLimit": 2,
                             "items": {"wood": 9, "stone": 0}})"),
                                wallet);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(wallet.Id(), SerializableGuid(7, 0, 0, 0));
  EXPECT_EQ(wallet.TotalItemLimit(), 5);
  EXPECT_EQ(wallet.SingleItemLimit(), 2);
  EXPECT_EQ(wallet.GetItemAmount("wood"), 9);
  EXPECT_EQ(wallet.GetItems().Count(), 2u);
}

// The saved level is written and the base stats are not; a default CharacterStats has nothing for
// the file and gives an empty object.
TEST_F(SaveRecordJsonTest, StatHoldersWriteOnlyWhatTheFileKeeps) {
  StrongholdStats stronghold;
  stronghold.SetSavedLevel(3);
  EXPECT_EQ(RecordSerialization::ToJson(stronghold).dump(), R"({"currentLevel":3})");
  CharacterStats character;
  EXPECT_EQ(RecordSerialization::ToJson(character).dump(), "{}");
}

}  // namespace
}  // namespace game
