/*
 * Checks two lookups over ordered lists: the launch option for the current launch type, and the
 * scene for an id. In both the first match decides, so the order of the entries is part of the
 * data. The fixture lists two Production entries to make that visible.
 */
#include <gtest/gtest.h>

#include "game/Managers/LaunchOptions.h"
#include "game/Managers/SceneRegistry.h"

namespace game {
namespace {

class LaunchOptionsTest : public ::testing::Test {
 protected:
  LaunchOption a, b, c;
  LaunchOptions options;

  void SetUp() override {
    options.launchConfigurations = {
        {LaunchType::Development, &a}, {LaunchType::Production, &b}, {LaunchType::Production, &c}};
  }
  LaunchOption* Get(bool& found) {
    // Starts at a real option rather than null, so a null result proves that the lookup itself
    // cleared the pointer.
    LaunchOption* option = &a;
    found = options.TryGetLaunchOption(option);
    return option;
  }
};

TEST_F(LaunchOptionsTest, TheFirstConfigurationOfTheCurrentTypeWins) {
  bool found = false;
  options.SetLaunchType(LaunchType::Production);
  EXPECT_EQ(Get(found), &b);
  EXPECT_TRUE(found);
  options.SetLaunchType(LaunchType::Development);
  EXPECT_EQ(Get(found), &a);
}

TEST_F(LaunchOptionsTest, NoConfigurationOrAnEmptyOptionAnswersFalseWithNone) {
  bool found = true;
  options.SetLaunchType(LaunchType::Playable);
  EXPECT_EQ(Get(found), nullptr);
  EXPECT_FALSE(found);
  // A configuration naming no option is no option: callers never read a missing one.
  options.launchConfigurations.insert(options.launchConfigurations.begin(), {LaunchType::Production, nullptr});
  options.SetLaunchType(LaunchType::Production);
  // The empty entry now stands before b and c, and it still decides: the search does not move on
  // to a later Production entry that has an option.
  EXPECT_EQ(Get(found), nullptr);
  EXPECT_FALSE(found);
}

TEST(SceneRegistryTest, FindsTheFirstSceneOfAnIdAndNoneForAnUnknownOne) {
  GameSceneSO first, second, other;
  first.sceneID = second.sceneID = "World1";
  other.sceneID = "World2";
  SceneRegistry registry;
  registry.scenes = {&other, &first, &second};
  registry.starterWorld = &first;
  EXPECT_EQ(registry.GetSceneByID("World1"), &first);
  // Ids are compared with case, so world1 does not find World1.
  EXPECT_EQ(registry.GetSceneByID("world1"), nullptr);
  EXPECT_TRUE(registry.HasScene("World2"));
  EXPECT_FALSE(registry.HasScene("Nowhere"));
  EXPECT_EQ(registry.GetWorld1Scene(), &first);
}

}  // namespace
}  // namespace game
