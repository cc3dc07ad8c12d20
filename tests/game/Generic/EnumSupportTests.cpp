/*
 * Pins the enum name tables and the opt-in flag operators. Table flattens the names and values of
 * an enum into rows that compare in one step, and HasOr turns the presence of an operator into a
 * compile-time check. Two local enums cover cases apart from the game's own: a lone nonzero value
 * and a flag in the top bit.
 */
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/Generic/CharacterType.h"
#include "game/Generic/EnumSupport.h"
#include "game/Stats/GatheringBuildingStatType.h"
#include "game/Stats/OperatorType.h"
#include "game/Stats/ResourceGenerationBuildingStatType.h"
#include "game/Stats/StatType.h"
#include "game/Utility/RotationType.h"

namespace game {
// Named: clang takes an opt-in that only a concept reads for unneeded inside an anonymous namespace.
namespace enum_support_test {

enum class Single : std::uint8_t { Only = 9 };
REDOUBT_ENUM_NAMES(Single, Only)

enum class Layer : std::uint8_t { None = 0, Ground = 1, Air = 2, Water = 128 };
// Only the parameter type matters: this overload, found through the enum's namespace, is what opts
// Layer in.
constexpr bool EnableFlagOperators(Layer) { return true; }

// A scoped enum has no built-in |, so this holds only where an overload accepts it.
template <class E>
concept HasOr = requires(E a) {
  a | a;
};

template <class E>
std::vector<std::pair<std::string, int>> Table() {
  std::vector<std::pair<std::string, int>> rows;
  // E{} merely selects the table by type; its value 0 need not be a named one, as with Single.
  for (const auto& row : EnumNames(E{})) rows.emplace_back(std::string(row.name), static_cast<int>(row.value));
  return rows;
}

using Rows = std::vector<std::pair<std::string, int>>;

// Content names these values; a table that lost, renamed or reordered one would change what files mean.
TEST(EnumSupportTest, NameTablesNameEveryEnumeratorAsWritten) {
  EXPECT_EQ(Table<CharacterType>(), (Rows{{"None", 0}, {"Player", 1}, {"Enemy", 2}, {"Structure", 4}, {"All", 7}}));
  EXPECT_EQ(Table<StatType>(),
            (Rows{{"Damage", 0}, {"AbilityHaste", 1}, {"Health", 2}, {"Area", 3}, {"MovementSpeed", 4}}));
  EXPECT_EQ(Table<RotationType>(),
            (Rows{{"FreeRotation", 0}, {"BillboardY", 1}, {"LookAtCamera", 2}, {"InverseLookAt", 3}}));
  EXPECT_EQ(Table<OperatorType>(), (Rows{{"Add", 0}, {"Multiply", 1}}));
  EXPECT_EQ(Table<GatheringBuildingStatType>(), (Rows{{"GathererCount", 0}, {"ResourcesOnWaveEnd", 1}}));
  EXPECT_EQ(Table<ResourceGenerationBuildingStatType>(), (Rows{{"ResourcesOnWaveEnd", 0}}));
  EXPECT_EQ(Table<Single>(), (Rows{{"Only", 9}}));

  EXPECT_EQ(engine::EnumFromName<RotationType>("InverseLookAt"), RotationType::InverseLookAt);
  EXPECT_EQ(engine::EnumToName(CharacterType::Structure), "Structure");
  // Player | Enemy is 3, which has no row, so the lookup yields no name instead of a combined one.
  EXPECT_FALSE(engine::EnumToName(CharacterType::Player | CharacterType::Enemy).has_value());
}

TEST(EnumSupportTest, FlagOperatorsOnlyForEnumsThatAskForThem) {
  static_assert(FlagEnum<CharacterType> && FlagEnum<Layer>);
  static_assert(!FlagEnum<StatType> && !FlagEnum<int>);
  static_assert(HasOr<CharacterType> && !HasOr<RotationType>);
  // 1 | 128 = 129 matches no enumerator, yet the fixed underlying type can hold it.
  static_assert((Layer::Ground | Layer::Water) == static_cast<Layer>(129));

  Layer mask = Layer::Ground;
  mask |= Layer::Water;
  EXPECT_TRUE(HasFlag(mask, Layer::Water));
  // None asks for no bits, so any mask has it. Ground | Air needs both: 129 & 3 = 1, which fails
  // HasFlag but is enough for SharesAnyFlag.
  EXPECT_TRUE(HasFlag(mask, Layer::None));
  EXPECT_FALSE(HasFlag(mask, Layer::Ground | Layer::Air));
  EXPECT_TRUE(SharesAnyFlag(mask, Layer::Ground | Layer::Air));
  mask &= Layer::Air;
  EXPECT_EQ(mask, Layer::None);
  EXPECT_FALSE(SharesAnyFlag(mask, Layer::Air));
}

}  // namespace enum_support_test
}  // namespace game
