#pragma once

#include <memory>

#include "game/Generic/SerializableGuid.h"
#include "game/SaveSystem/SaveTraits.h"

namespace game {

class CharacterStats;
class ResourceWallet;
class StrongholdStats;

// The save forms of the types the records hold that describe no members of their own; each reads and writes
// its type in this one place (SaveForm.cpp).

// {"Part1", "Part2", "Part3", "Part4"}: the four words.
template <>
struct SaveForm<SerializableGuid> {
  static void Write(SaveWriter& out, const SerializableGuid& guid);
  static void Read(SaveReader& in, SerializableGuid& guid);
};

// {"Id", "TotalItemLimit", "SingleItemLimit", "items": {key: amount}}; callbacks are never written. Reading
// sets Id, limits and entries as they stand: no clamping, no callbacks. What a wallet can never hold (a
// negative amount, a limit below -1) is a RecordReadException naming the wallet, which then keeps what it had.
template <>
struct SaveForm<ResourceWallet> {
  static void Write(SaveWriter& out, const ResourceWallet& wallet);
  static void Read(SaveReader& in, ResourceWallet& wallet);
  static std::shared_ptr<ResourceWallet> Make();
};

// {"currentLevel"}: the asset and the callback are never written; a holder read back has its level only.
template <>
struct SaveForm<StrongholdStats> {
  static void Write(SaveWriter& out, const StrongholdStats& stats);
  static void Read(SaveReader& in, StrongholdStats& stats);
  static std::shared_ptr<StrongholdStats> Make();
};

// {}: character holders carry nothing into the file.
template <>
struct SaveForm<CharacterStats> {
  static void Write(SaveWriter& out, const CharacterStats& stats);
  static void Read(SaveReader& in, CharacterStats& stats);
  static std::shared_ptr<CharacterStats> Make();
};

}  // namespace game
