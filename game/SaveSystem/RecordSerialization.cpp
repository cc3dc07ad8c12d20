#include "game/SaveSystem/RecordSerialization.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "game/SaveSystem/GameData.h"
#include "game/SaveSystem/RecordReadException.h"
#include "game/Generic/SerializableGuid.h"
#include "game/Stats/CharacterStats.h"
#include "game/Stats/ResourceWallet.h"
#include "game/Stats/StrongholdStats.h"

namespace game {
namespace {

using engine::Json;

std::string MemberPath(const std::string& path, std::string_view member) { return fmt::format("{}.{}", path, member); }
std::string ElementPath(const std::string& path, std::size_t index) { return fmt::format("{}[{}]", path, index); }

[[noreturn]] void WrongKind(const Json& value, const std::string& path, std::string_view expected) {
  throw RecordReadException(path, fmt::format("expected {}, got {}", expected, value.type_name()));
}

void RequireObject(const Json& value, const std::string& path) {
  if (!value.is_object()) WrongKind(value, path, "an object");
}

// The member, or nullptr when the text does not have it.
const Json* Find(const Json& object, std::string_view member) {
  auto it = object.find(member);
  return it == object.end() ? nullptr : &*it;
}

template <class Integer>
Integer ToInteger(const Json& value, const std::string& path) {
  if (!value.is_number_integer()) WrongKind(value, path, "an integer");
  bool fits = false;
  if (value.is_number_unsigned()) {
    fits = value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max());
  } else {
    const std::int64_t v = value.get<std::int64_t>();
    fits = v >= static_cast<std::int64_t>(std::numeric_limits<Integer>::min()) &&
           (v < 0 || static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()));
  }
  if (!fits) throw RecordReadException(path, fmt::format("{} is out of range", value.dump()));
  return value.get<Integer>();
}

void ReadInt(const Json& object, std::string_view member, int& target, const std::string& path) {
  if (const Json* value = Find(object, member)) target = ToInteger<int>(*value, MemberPath(path, member));
}

void ReadBool(const Json& object, std::string_view member, bool& target, const std::string& path) {
  const Json* value = Find(object, member);
  if (value == nullptr) return;
  if (!value->is_boolean()) WrongKind(*value, MemberPath(path, member), "true or false");
  target = value->get<bool>();
}

void ReadString(const Json& object, std::string_view member, std::optional<std::string>& target,
                const std::string& path) {
  const Json* value = Find(object, member);
  if (value == nullptr) return;
  if (value->is_null()) {
    target.reset();
    return;
  }
  if (!value->is_string()) WrongKind(*value, MemberPath(path, member), "a string or null");
  target = value->get<std::string>();
}

void ReadGuid(const Json& object, std::string_view member, SerializableGuid& target, const std::string& path) {
  if (const Json* value = Find(object, member)) RecordSerialization::FromJson(*value, target, MemberPath(path, member));
}

// A nullable reference member: null clears it, an object fills the one held or a new one.
template <class T>
void ReadShared(const Json& object, std::string_view member, std::shared_ptr<T>& target, const std::string& path) {
  const Json* value = Find(object, member);
  if (value == nullptr) return;
  if (value->is_null()) {
    target = nullptr;
    return;
  }
  const std::string memberPath = MemberPath(path, member);
  RequireObject(*value, memberPath);
  if (!target) target = std::make_shared<T>();
  RecordSerialization::FromJson(*value, *target, memberPath);
}

// A list the record always holds: entries are appended to it; null reads as no entries, and a null entry
// is skipped. `append` reads one non-null entry.
template <class List, class Append>
void ReadList(const Json& object, std::string_view member, List& target, const std::string& path, Append&& append) {
  const Json* value = Find(object, member);
  if (value == nullptr || value->is_null()) return;
  const std::string memberPath = MemberPath(path, member);
  if (!value->is_array()) WrongKind(*value, memberPath, "an array");
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& entry = (*value)[i];
    if (entry.is_null()) continue;
    append(target, entry, ElementPath(memberPath, i));
  }
}

template <class Record>
void ReadRecordList(const Json& object, std::string_view member, std::vector<Record>& target,
                    const std::string& path) {
  ReadList(object, member, target, path, [](std::vector<Record>& list, const Json& entry, const std::string& at) {
    RequireObject(entry, at);
    Record record;
    RecordSerialization::FromJson(entry, record, at);
    list.push_back(std::move(record));
  });
}

template <class Record>
void ReadSharedList(const Json& object, std::string_view member, std::vector<std::shared_ptr<Record>>& target,
                    const std::string& path) {
  ReadList(object, member, target, path,
           [](std::vector<std::shared_ptr<Record>>& list, const Json& entry, const std::string& at) {
             RequireObject(entry, at);
             auto record = std::make_shared<Record>();
             RecordSerialization::FromJson(entry, *record, at);
             list.push_back(std::move(record));
           });
}

Json StringOrNull(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

template <class T>
Json SharedOrNull(const std::shared_ptr<T>& value) {
  return value ? RecordSerialization::ToJson(*value) : Json(nullptr);
}

template <class List>
Json ArrayOf(const List& list) {
  Json array = Json::array();
  for (const auto& entry : list) {
    if constexpr (requires { *entry; entry.get(); }) {
      array.push_back(SharedOrNull(entry));
    } else {
      array.push_back(RecordSerialization::ToJson(entry));
    }
  }
  return array;
}

// The fields of a bought, levelled thing matched by its persistent id (units, towers, buildings).
template <class Record>
Json OwnedLevelToJson(const Record& record) {
  Json json = Json::object();
  json["id"] = RecordSerialization::ToJson(record.id);
  json["isPurchased"] = record.isPurchased;
  json["currentLevel"] = record.currentLevel;
  return json;
}

template <class Record>
void ReadOwnedLevel(const Json& json, Record& target, const std::string& path) {
  RequireObject(json, path);
  ReadGuid(json, "id", target.id, path);
  ReadBool(json, "isPurchased", target.isPurchased, path);
  ReadInt(json, "currentLevel", target.currentLevel, path);
}

}  // namespace

// ---- writing ----

Json RecordSerialization::ToJson(const GameData& data) {
  Json json = Json::object();
  json["Name"] = StringOrNull(data.Name);
  json["LastSceneAddressablePath"] = StringOrNull(data.LastSceneAddressablePath);
  json["ActiveRunData"] = SharedOrNull(data.ActiveRunData);
  json["highestClearedLevelId"] = StringOrNull(data.highestClearedLevelId);
  Json cleared = Json::array();
  for (const std::string& levelId : data.clearedLevelIds) cleared.push_back(levelId);
  json["clearedLevelIds"] = std::move(cleared);
  json["tutorials"] = ArrayOf(data.tutorials);
  return json;
}

Json RecordSerialization::ToJson(const ActiveRunData& run) {
  Json json = Json::object();
  json["LevelId"] = StringOrNull(run.LevelId);
  json["currentWave"] = run.currentWave;
  json["StrongholdStats"] = SharedOrNull(run.StrongholdStats);
  json["strongholdData"] = SharedOrNull(run.strongholdData);
  json["PlayerStats"] = SharedOrNull(run.PlayerStats);
  json["EntityStats"] = ArrayOf(run.EntityStats);
  json["StorageStats"] = ArrayOf(run.StorageStats);
  json["PlayedOwnedUnitSaveData"] = ArrayOf(run.PlayedOwnedUnitSaveData);
  json["ChoiceTowersData"] = ArrayOf(run.ChoiceTowersData);
  json["GatheringBuildingStats"] = ArrayOf(run.GatheringBuildingStats);
  json["ResourceGenerationBuildingStats"] = ArrayOf(run.ResourceGenerationBuildingStats);
  json["ResourceWallet"] = SharedOrNull(run.ResourceWallet);
  return json;
}

Json RecordSerialization::ToJson(const TutorialData& tutorial) {
  Json json = Json::object();
  json["tutorialId"] = StringOrNull(tutorial.tutorialId);
  json["isCompleted"] = tutorial.isCompleted;
  return json;
}

Json RecordSerialization::ToJson(const StrongholdData& stronghold) {
  Json json = Json::object();
  json["StrongholdSections"] = ArrayOf(stronghold.StrongholdSections);
  return json;
}

Json RecordSerialization::ToJson(const StrongholdSectionSaveData& section) {
  Json json = Json::object();
  json["id"] = ToJson(section.id);
  json["isPurchased"] = section.isPurchased;
  return json;
}

Json RecordSerialization::ToJson(const PlayerSaveData& player) {
  Json json = Json::object();
  json["currentLevel"] = player.currentLevel;
  json["currentExperience"] = player.currentExperience;
  return json;
}

Json RecordSerialization::ToJson(const PlayedOwnedUnitSaveData& unit) { return OwnedLevelToJson(unit); }

Json RecordSerialization::ToJson(const ChoiceTowerSaveData& tower) {
  Json json = OwnedLevelToJson(tower);
  json["towerType"] = StringOrNull(tower.towerType);
  return json;
}

Json RecordSerialization::ToJson(const GatheringBuildingSaveData& building) { return OwnedLevelToJson(building); }

Json RecordSerialization::ToJson(const ResourceGenerationBuildingSaveData& building) {
  return OwnedLevelToJson(building);
}

Json RecordSerialization::ToJson(const SerializableGuid& guid) {
  Json json = Json::object();
  json["Part1"] = guid.Part1;
  json["Part2"] = guid.Part2;
  json["Part3"] = guid.Part3;
  json["Part4"] = guid.Part4;
  return json;
}

Json RecordSerialization::ToJson(const ResourceWallet& wallet) {
  Json json = Json::object();
  json["Id"] = ToJson(wallet.Id());
  json["TotalItemLimit"] = wallet.TotalItemLimit();
  json["SingleItemLimit"] = wallet.SingleItemLimit();
  Json items = Json::object();
  for (const auto& [key, amount] : wallet.GetItems()) items[key] = amount;
  json["items"] = std::move(items);
  return json;
}

Json RecordSerialization::ToJson(const StrongholdStats& stats) {
  Json json = Json::object();
  json["currentLevel"] = stats.Level();
  return json;
}

Json RecordSerialization::ToJson(const CharacterStats&) { return Json::object(); }

// ---- reading ----

void RecordSerialization::FromJson(const Json& json, GameData& target, const std::string& path) {
  RequireObject(json, path);
  ReadString(json, "Name", target.Name, path);
  ReadString(json, "LastSceneAddressablePath", target.LastSceneAddressablePath, path);
  ReadShared(json, "ActiveRunData", target.ActiveRunData, path);
  ReadString(json, "highestClearedLevelId", target.highestClearedLevelId, path);
  ReadList(json, "clearedLevelIds", target.clearedLevelIds, path,
           [](std::vector<std::string>& list, const Json& entry, const std::string& at) {
             if (!entry.is_string()) WrongKind(entry, at, "a string");
             list.push_back(entry.get<std::string>());
           });
  ReadRecordList(json, "tutorials", target.tutorials, path);
}

void RecordSerialization::FromJson(const Json& json, ActiveRunData& target, const std::string& path) {
  RequireObject(json, path);
  ReadString(json, "LevelId", target.LevelId, path);
  ReadInt(json, "currentWave", target.currentWave, path);
  ReadShared(json, "StrongholdStats", target.StrongholdStats, path);
  ReadShared(json, "strongholdData", target.strongholdData, path);
  ReadShared(json, "PlayerStats", target.PlayerStats, path);
  ReadSharedList(json, "EntityStats", target.EntityStats, path);
  ReadSharedList(json, "StorageStats", target.StorageStats, path);
  ReadRecordList(json, "PlayedOwnedUnitSaveData", target.PlayedOwnedUnitSaveData, path);
  ReadRecordList(json, "ChoiceTowersData", target.ChoiceTowersData, path);
  ReadRecordList(json, "GatheringBuildingStats", target.GatheringBuildingStats, path);
  ReadRecordList(json, "ResourceGenerationBuildingStats", target.ResourceGenerationBuildingStats, path);
  // The run always has a wallet: null keeps the one held.
  if (const Json* wallet = Find(json, "ResourceWallet"); wallet != nullptr && !wallet->is_null()) {
    const std::string walletPath = MemberPath(path, "ResourceWallet");
    RequireObject(*wallet, walletPath);
    if (!target.ResourceWallet) target.ResourceWallet = std::make_shared<ResourceWallet>();
    FromJson(*wallet, *target.ResourceWallet, walletPath);
  }
}

void RecordSerialization::FromJson(const Json& json, TutorialData& target, const std::string& path) {
  RequireObject(json, path);
  ReadString(json, "tutorialId", target.tutorialId, path);
  ReadBool(json, "isCompleted", target.isCompleted, path);
}

void RecordSerialization::FromJson(const Json& json, StrongholdData& target, const std::string& path) {
  RequireObject(json, path);
  ReadRecordList(json, "StrongholdSections", target.StrongholdSections, path);
}

void RecordSerialization::FromJson(const Json& json, StrongholdSectionSaveData& target, const std::string& path) {
  RequireObject(json, path);
  ReadGuid(json, "id", target.id, path);
  ReadBool(json, "isPurchased", target.isPurchased, path);
}

void RecordSerialization::FromJson(const Json& json, PlayerSaveData& target, const std::string& path) {
  RequireObject(json, path);
  ReadInt(json, "currentLevel", target.currentLevel, path);
  ReadInt(json, "currentExperience", target.currentExperience, path);
}

void RecordSerialization::FromJson(const Json& json, PlayedOwnedUnitSaveData& target, const std::string& path) {
  ReadOwnedLevel(json, target, path);
}

void RecordSerialization::FromJson(const Json& json, ChoiceTowerSaveData& target, const std::string& path) {
  ReadOwnedLevel(json, target, path);
  ReadString(json, "towerType", target.towerType, path);
}

void RecordSerialization::FromJson(const Json& json, GatheringBuildingSaveData& target, const std::string& path) {
  ReadOwnedLevel(json, target, path);
}

void RecordSerialization::FromJson(const Json& json, ResourceGenerationBuildingSaveData& target,
                                   const std::string& path) {
  ReadOwnedLevel(json, target, path);
}

void RecordSerialization::FromJson(const Json& json, SerializableGuid& target, const std::string& path) {
  RequireObject(json, path);
  const std::pair<std::string_view, std::uint32_t*> parts[] = {
      {"Part1", &target.Part1}, {"Part2", &target.Part2}, {"Part3", &target.Part3}, {"Part4", &target.Part4}};
  for (const auto& [member, part] : parts) {
    if (const Json* value = Find(json, member)) *part = ToInteger<std::uint32_t>(*value, MemberPath(path, member));
  }
}

void RecordSerialization::FromJson(const Json& json, ResourceWallet& target, const std::string& path) {
  RequireObject(json, path);
  SerializableGuid id = target.Id();
  int totalItemLimit = target.TotalItemLimit();
  int singleItemLimit = target.SingleItemLimit();
  ResourceWallet::ItemMap items = target.GetItems();
  ReadGuid(json, "Id", id, path);
  ReadInt(json, "TotalItemLimit", totalItemLimit, path);
  ReadInt(json, "SingleItemLimit", singleItemLimit, path);
  if (const Json* saved = Find(json, "items"); saved != nullptr && !saved->is_null()) {
    const std::string itemsPath = MemberPath(path, "items");
    RequireObject(*saved, itemsPath);
    for (auto entry = saved->begin(); entry != saved->end(); ++entry) {
      items.Set(entry.key(), ToInteger<int>(entry.value(), MemberPath(itemsPath, entry.key())));
    }
  }
  try {
    target.RestoreSavedState(id, totalItemLimit, singleItemLimit, std::move(items));
  } catch (const std::invalid_argument& e) {
    // The wallet refuses what it could never hold (negative amounts, limits below -1).
    throw RecordReadException(path, e.what());
  }
}

void RecordSerialization::FromJson(const Json& json, StrongholdStats& target, const std::string& path) {
  RequireObject(json, path);
  int level = target.Level();
  ReadInt(json, "currentLevel", level, path);
  target.SetSavedLevel(level);
}

void RecordSerialization::FromJson(const Json& json, CharacterStats&, const std::string& path) {
  RequireObject(json, path);
}

}  // namespace game
