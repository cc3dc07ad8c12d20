/*
 * Checks how looks follow a level, for towers and for characters. The config tests load the
 * shipped tower config and compare the part templates it picks for a level. The character tests
 * build a root with two level ranges and a helmet sub-state, then call SetLevel and read which
 * objects are active and which anchors are published. The tower test upgrades an instance of a
 * shipped prefab, where the parts are replaced while the aim and the published muzzle have to
 * carry on.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "game/Characters/EntityVisualController.h"
#include "game/Characters/EntityVisualState.h"
#include "game/Characters/TowerVisualConfig.h"
#include "game/Characters/TowerVisualController.h"
#include "tests/game/Characters/CombatTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

// One row of the part table: a level and the numbers that end the expected top and bottom template
// names.
struct LookCase {
  int level;
  int top;
  int bottom;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case, in place of
// the struct's raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << "level " << c.level; }

class TowerPartsTest : public testing::TestWithParam<LookCase> {};

// The shipped tower has three tops and two bottoms.
TEST_P(TowerPartsTest, TheTopChangesEveryLevelAndTheBottomEveryThree) {
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  const auto& config = database.Load<TowerVisualConfig>("towers/tower_visuals");
  // Six is three tops times two bottoms. The cases below are worked out for that count, so the
  // test stops here if the content differs.
  ASSERT_EQ(config.MaxLevelVisuals(), 6);
  const LookCase& c = GetParam();
  // The comparison is by address: it holds because the config's reference and a Load of the same
  // path lead to one template object.
  EXPECT_EQ(config.GetTopVisualForLevel(c.level).Get(),
            &database.Load<engine::Template>("templates/towers/parts/top_" + std::to_string(c.top)));
  EXPECT_EQ(config.GetBottomVisualForLevel(c.level).Get(),
            &database.Load<engine::Template>("templates/towers/parts/bottom_" + std::to_string(c.bottom)));
}

// From 0 to 5 the top is level % 3 and the bottom level / 3: level 5 gives top 2 and bottom 1.
// Outside that range the level is clamped, so 6 and 9 look like 5, and -1 looks like 0.
INSTANTIATE_TEST_SUITE_P(Cases, TowerPartsTest,
                         testing::Values(LookCase{0, 0, 0}, LookCase{2, 2, 0}, LookCase{3, 0, 1}, LookCase{5, 2, 1},
                                         LookCase{6, 2, 1}, LookCase{9, 2, 1}, LookCase{-1, 0, 0}),
                         [](const testing::TestParamInfo<LookCase>& info) {
                           // A minus sign is not valid in a GoogleTest name, so level -1 becomes
                           // LevelMinus1.
                           return "Level" + std::string(info.param.level < 0 ? "Minus" : "") +
                                  std::to_string(info.param.level < 0 ? -info.param.level : info.param.level);
                         });

TEST(TowerVisualConfigTest, ATowerWithoutTopsIsAContentError) {
  engine::AssetDatabase database{REDOUBT_ASSETS_DIR, game::GameContent()};
  EXPECT_THROW(database.LoadFromJson("towers/empty", engine::Json::parse(R"({"$type": "TowerVisualConfig",
      "bottomVisuals": ["@templates/towers/parts/bottom_0"]})")),
               engine::ContentError);
}

class EntityLooksTest : public testing::Test {
 protected:
  // The root stays inactive while the looks and the helmet are attached, so the controller becomes
  // active with its whole hierarchy in place.
  EntityLooksTest() {
    root = w.world.CreateGameObject("Character");
    root->SetActive(false);
    first = &State("First", 0, 2);
    second = &State("Second", 2, 5);
    sub = w.world.CreateGameObject("Helmet");
    sub->transform().SetParent(&second->transform());
    second->subStates.push_back({sub, 3});
    looks = root->AddComponent<EntityVisualController>();
    root->SetActive(true);
    w.world.StepFrames(1, 0.02f);
  }

  // Builds a look shown from level "from" up to, but not including, "to". One anchor serves as
  // both attack source and rotation point, so either tells two looks apart, but not the two roles
  // within one look.
  EntityVisualState& State(const std::string& name, int from, int to) {
    engine::GameObject* object = w.world.CreateGameObject(name);
    object->transform().SetParent(&root->transform());
    engine::GameObject* anchor = w.world.CreateGameObject(name + "Anchor");
    anchor->transform().SetParent(&object->transform());
    auto* state = object->AddComponent<EntityVisualState>();
    state->enableAtLevel = from;
    state->disableAtLevel = to;
    state->attackSource = &anchor->transform();
    state->rotationPoint = &anchor->transform();
    return *state;
  }

  test::CombatWorld w;
  engine::GameObject* root = nullptr;
  engine::GameObject* sub = nullptr;
  EntityVisualState* first = nullptr;
  EntityVisualState* second = nullptr;
  EntityVisualController* looks = nullptr;
};

TEST_F(EntityLooksTest, EachLookShowsForItsLevelsAndPublishesItsAnchors) {
  looks->SetLevel(1, false);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(looks->CurrentAttackSource(), first->AttackSource());

  // Level 2 is the shared boundary: First's upper bound is exclusive and Second's lower bound
  // inclusive, so exactly one look shows.
  looks->SetLevel(2, false);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(second->gameObject().activeSelf());
  EXPECT_FALSE(sub->activeSelf()) << "the helmet comes at level 3";
  EXPECT_EQ(looks->CurrentRotationPoint(), second->RotationPoint());

  looks->SetLevel(3, false);
  EXPECT_TRUE(sub->activeSelf());

  looks->SetLevel(5, false);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_TRUE(sub->activeSelf()) << "sub-states of a hidden look are left alone";
  EXPECT_EQ(looks->CurrentAttackSource(), second->AttackSource()) << "no look shown: the anchors stay";
}

TEST(TowerLooksTest, AnUpgradeRebuildsThePartsKeepsTheAimAndPublishesTheNewMuzzle) {
  test::CombatWorld w;
  engine::AssetDatabase shipped{REDOUBT_ASSETS_DIR, game::GameContent()};
  engine::ApplyProjectSettings(w.world, shipped.Load<engine::ProjectSettings>("settings/project"));
  auto& prefab = shipped.Load<engine::Template>("templates/towers/tower_bolt");
  auto& tower = w.resolver->Instantiate(engine::TemplateRef<PlayerOwnedUnitController>(&prefab), {2, 0, 2},
                                        engine::Quat::identity(), nullptr);
  tower.Initialize();
  w.world.StepFrames(1, 0.02f);
  auto* look = tower.GetComponentInChildren<TowerVisualController>();
  ASSERT_NE(look->InstantiatedTopVisual(), nullptr);
  EXPECT_EQ(look->InstantiatedTopVisual()->gameObject().name(), "Top_0");
  EXPECT_EQ(look->CurrentAttackSource(), look->InstantiatedTopVisual()->AttackSource());

  // The turn is set by hand on the old top. The upgrade replaces that object, so the rotation has
  // to be carried over to the new one.
  const engine::Quaternion aim = engine::Quat::Euler(0, 70, 0);
  look->InstantiatedTopVisual()->transform().SetRotation(aim);
  // Level 4 gives top 4 % 3 = 1 and bottom 4 / 3 = 1, so both parts change in one step.
  look->SetLevel(4, true);
  EXPECT_EQ(look->InstantiatedTopVisual()->gameObject().name(), "Top_1");
  EXPECT_EQ(look->InstantiatedBottomVisual()->gameObject().name(), "Bottom_1");
  EXPECT_TRUE(engine::Quat::Equals(look->InstantiatedTopVisual()->transform().rotation(), aim));
  EXPECT_EQ(look->CurrentAttackSource(), look->InstantiatedTopVisual()->AttackSource());
  EXPECT_EQ(look->CurrentAttackSource()->gameObject().name(), "Muzzle");

  EXPECT_FLOAT_EQ(look->transform().localScale().x, 0.0f) << "the scale-up starts from nothing";
  // 20 frames of 0.02 s are 0.4 s, time enough for the scale-up to end. The muzzle height below is
  // read after that, when the scale is back at 1.
  w.world.StepFrames(20, 0.02f);
  EXPECT_FLOAT_EQ(look->transform().localScale().x, 1.0f);
  EXPECT_NEAR(look->CurrentAttackSource()->position().y, 3.0f + 0.4f, 1e-4f) << "on the taller bottom";
  look->SetLevel(4, false);
  EXPECT_FLOAT_EQ(look->transform().localScale().x, 1.0f) << "already built: nothing to do";
}

}  // namespace
}  // namespace game
