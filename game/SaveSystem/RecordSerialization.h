#pragma once

#include <string>

#include "engine/reflect/Json.h"

namespace game {

class ActiveRunData;
class CharacterStats;
class ChoiceTowerSaveData;
class GameData;
class GatheringBuildingSaveData;
class PlayedOwnedUnitSaveData;
class PlayerSaveData;
class ResourceGenerationBuildingSaveData;
class ResourceWallet;
class StrongholdData;
class StrongholdSectionSaveData;
class StrongholdStats;
class TutorialData;
struct SerializableGuid;

// The JSON form of the save records and of the wallets and stat holders they hold.
//
// Writing: every member under its own name, in declaration order; unset strings and references as null.
// Reading fills the target in place: a member missing from the text keeps its current value, a member the
// type does not have is ignored, an object or list the target already holds is filled rather than replaced,
// and an object the target lacks is made with its argument-free constructor. A member of the wrong kind
// throws RecordReadException naming its path. Null where the record never holds none (a list, the run
// wallet, a list entry) reads as nothing: an empty list stays empty, a null entry is skipped.
class RecordSerialization {
 public:
  static engine::Json ToJson(const GameData& data);
  static engine::Json ToJson(const ActiveRunData& run);
  static engine::Json ToJson(const TutorialData& tutorial);
  static engine::Json ToJson(const StrongholdData& stronghold);
  static engine::Json ToJson(const StrongholdSectionSaveData& section);
  static engine::Json ToJson(const PlayerSaveData& player);
  static engine::Json ToJson(const PlayedOwnedUnitSaveData& unit);
  static engine::Json ToJson(const ChoiceTowerSaveData& tower);
  static engine::Json ToJson(const GatheringBuildingSaveData& building);
  static engine::Json ToJson(const ResourceGenerationBuildingSaveData& building);
  static engine::Json ToJson(const SerializableGuid& guid);
  // {"Id", "TotalItemLimit", "SingleItemLimit", "items": {key: amount}}; callbacks are never written.
  static engine::Json ToJson(const ResourceWallet& wallet);
  // {"currentLevel"}: the asset and the callback are never written.
  static engine::Json ToJson(const StrongholdStats& stats);
  // {}: character holders carry nothing into the file.
  static engine::Json ToJson(const CharacterStats& stats);

  // `path` names the value in error messages.
  static void FromJson(const engine::Json& json, GameData& target, const std::string& path = "GameData");
  static void FromJson(const engine::Json& json, ActiveRunData& target, const std::string& path = "ActiveRunData");
  static void FromJson(const engine::Json& json, TutorialData& target, const std::string& path = "TutorialData");
  static void FromJson(const engine::Json& json, StrongholdData& target,
                       const std::string& path = "StrongholdData");
  static void FromJson(const engine::Json& json, StrongholdSectionSaveData& target,
                       const std::string& path = "StrongholdSectionSaveData");
  static void FromJson(const engine::Json& json, PlayerSaveData& target,
                       const std::string& path = "PlayerSaveData");
  static void FromJson(const engine::Json& json, PlayedOwnedUnitSaveData& target,
                       const std::string& path = "PlayedOwnedUnitSaveData");
  static void FromJson(const engine::Json& json, ChoiceTowerSaveData& target,
                       const std::string& path = "ChoiceTowerSaveData");
  static void FromJson(const engine::Json& json, GatheringBuildingSaveData& target,
                       const std::string& path = "GatheringBuildingSaveData");
  static void FromJson(const engine::Json& json, ResourceGenerationBuildingSaveData& target,
                       const std::string& path = "ResourceGenerationBuildingSaveData");
  static void FromJson(const engine::Json& json, SerializableGuid& target,
                       const std::string& path = "SerializableGuid");
  // Sets Id, limits and entries as they stand: no clamping, no callbacks. What a wallet can never hold (a
  // negative amount, a limit below -1) is a RecordReadException.
  static void FromJson(const engine::Json& json, ResourceWallet& target, const std::string& path = "ResourceWallet");
  static void FromJson(const engine::Json& json, StrongholdStats& target,
                       const std::string& path = "StrongholdStats");
  static void FromJson(const engine::Json& json, CharacterStats& target, const std::string& path = "CharacterStats");
};

}  // namespace game
