/*
 * Pins the numeric values and the mask arithmetic of CharacterType.
 */
#include <gtest/gtest.h>

#include "game/Generic/CharacterType.h"

namespace game {
namespace {

TEST(CharacterTypeTest, AllIsEveryKind) {
  EXPECT_EQ(CharacterType::Player | CharacterType::Enemy | CharacterType::Structure, CharacterType::All);
  EXPECT_EQ(static_cast<int>(CharacterType::None), 0);
  EXPECT_EQ(static_cast<int>(CharacterType::Structure), 4);
}

TEST(CharacterTypeTest, FlagTests) {
  const CharacterType mask = CharacterType::Enemy | CharacterType::Structure;
  EXPECT_TRUE(SharesAnyFlag(mask, CharacterType::Enemy));
  EXPECT_FALSE(SharesAnyFlag(mask, CharacterType::Player));
  EXPECT_FALSE(SharesAnyFlag(mask, CharacterType::None));
  // HasFlag needs the whole second argument to be contained in the first, while SharesAnyFlag
  // needs one common bit; Enemy against this mask passes the one and fails the other.
  EXPECT_TRUE(HasFlag(CharacterType::All, mask));
  EXPECT_FALSE(HasFlag(CharacterType::Enemy, mask));
}

}  // namespace
}  // namespace game
