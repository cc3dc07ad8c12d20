/*
 * Raises upgrade events on a channel and checks the floating texts that an UpgradeFeedbackManager
 * creates for them: wording, stacking, camera, fading and removal. The fixture wires the manager
 * to the channel, the display settings and a text template before activating it, after which a
 * raised event yields one text per upgrade under uiParent. Shown reads the texts back from there,
 * so the tests see what is really in the scene. The wording cases call GetUpgradeText directly and
 * need no event.
 */
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Characters/UpgradeFeedbackEventChannel.h"
#include "game/UI/StatDisplaySettingCollectionSO.h"
#include "game/UI/StatDisplaySettingSO.h"
#include "game/UI/UpgradeFeedbackManager.h"
#include "game/UI/UpgradeFeedbackUI.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

StatUpgrade Upgrade(StatType stat, OperatorType op, float value) {
  StatUpgrade upgrade;
  upgrade.statType = stat;
  upgrade.operatorType = op;
  upgrade.value = value;
  return upgrade;
}

// A manager on an overlay canvas with names for Damage (twice: the first wins), Health and a hidden-value Area,
// a text template, and a camera at the origin looking along +z.
class UpgradeTexts : public testing::Test {
 protected:
  UpgradeTexts() {
    auto& collection = env.assets.Make<StatDisplaySettingCollectionSO>();
    // Entries are kept in the order they are added, which is why "Damage" is found before "Power".
    Setting(collection, StatType::Damage, "Damage", false);
    Setting(collection, StatType::Damage, "Power", false);
    Setting(collection, StatType::Health, "Health", false);
    Setting(collection, StatType::Area, "Range", true);
    // An entry without a setting, which the search for a stat's name has to step over.
    collection.allStatSettings.emplace_back();

    env.world.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* canvasObject = env.world.CreateGameObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    // Refreshed by hand, because texts are placed on the canvas before a frame has been stepped.
    canvasObject->AddComponent<engine::Canvas>()->Refresh();
    engine::GameObject* texts = env.world.CreateGameObject("Texts");
    texts->AddComponent<engine::RectTransform>();
    texts->transform().SetParent(&canvasObject->transform(), false);

    engine::GameObject* holder = env.world.CreateGameObject("Feedback");
    // Kept inactive until the channel, the names, the parent and the template are set, so the
    // manager starts with them in place.
    holder->SetActive(false);
    manager = holder->AddComponent<UpgradeFeedbackManager>();
    manager->upgradeFeedbackEventChannel = &channel;
    manager->displaySettingsCollection = &collection;
    manager->uiParent = &texts->transform();
    manager->upgradeFeedbackPrefab = engine::TemplateRef<UpgradeFeedbackUI>(&env.MakeTemplate("ui/upgrade_text", R"({
        "name": "UpgradeText",
        "components": [{"$type": "RectTransform"}, {"$type": "Text"},
                       {"$type": "UpgradeFeedbackUI", "feedbackText": {"$ref": "", "component": "Text"}}]})"));
    holder->SetActive(true);
  }

  void Setting(StatDisplaySettingCollectionSO& collection, StatType stat, const char* name, bool hide) {
    auto& setting = env.assets.Make<StatDisplaySettingSO>();
    setting.statType = stat;
    setting.displayName = name;
    setting.hideValue = hide;
    collection.allStatSettings.emplace_back(&setting);
  }

  // Returns the texts in child order, oldest first, so back() is the one created last. Children
  // without the component are left out.
  std::vector<UpgradeFeedbackUI*> Shown() const {
    std::vector<UpgradeFeedbackUI*> shown;
    const engine::Transform& parent = *manager->uiParent;
    for (int i = 0; i < parent.childCount(); ++i) {
      if (auto* text = parent.GetChild(i)->gameObject().GetComponent<UpgradeFeedbackUI>()) shown.push_back(text);
    }
    return shown;
  }

  test::CharacterWorld env;
  UpgradeFeedbackEventChannel channel;
  UpgradeFeedbackManager* manager = nullptr;
};

struct TextCase {
  const char* name;
  StatUpgrade upgrade;
  const char* text;
};
// Lets GoogleTest print the case name rather than the bytes of the struct, which holds pointers.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class UpgradeTextFormat : public UpgradeTexts, public testing::WithParamInterface<TextCase> {};

TEST_P(UpgradeTextFormat, NamesTheStatWithItsSignedRoundedValue) {
  EXPECT_EQ(manager->GetUpgradeText(GetParam().upgrade), GetParam().text);
}

// Factors are rounded to two decimals, 1.125 giving 1.13, and sums to one, 2.25 giving 2.3. Both
// values are exact in binary, so they are true ties and show that halves round away from zero. A
// sum of zero gets no sign, a hidden value leaves just the sign or the x, and a stat without a
// setting falls back to the name of its enum value.
INSTANTIATE_TEST_SUITE_P(
    Upgrades, UpgradeTextFormat,
    testing::Values(
        TextCase{"Multiply", Upgrade(StatType::Damage, OperatorType::Multiply, 1.5f), "x1.5 Damage"},
        TextCase{"MultiplyTwoDecimals", Upgrade(StatType::Damage, OperatorType::Multiply, 1.125f), "x1.13 Damage"},
        TextCase{"MultiplyHidden", Upgrade(StatType::Area, OperatorType::Multiply, 1.5f), "x Range"},
        TextCase{"Add", Upgrade(StatType::Health, OperatorType::Add, 10.0f), "+10 Health"},
        TextCase{"AddNegative", Upgrade(StatType::Health, OperatorType::Add, -2.5f), "-2.5 Health"},
        TextCase{"AddZero", Upgrade(StatType::Health, OperatorType::Add, 0.0f), "0 Health"},
        TextCase{"AddRoundsHalfAway", Upgrade(StatType::Health, OperatorType::Add, 2.25f), "+2.3 Health"},
        TextCase{"AddHidden", Upgrade(StatType::Area, OperatorType::Add, -1.0f), "- Range"},
        TextCase{"NoSettings", Upgrade(StatType::AbilityHaste, OperatorType::Add, 5.0f), "+5 AbilityHaste"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Three upgrades of one level give three texts 50, 100 and 150 canvas units above the tower's point; a tower
// that is gone gives none.
TEST_F(UpgradeTexts, OneTextPerUpgradeStackedFiftyUnitsApartAndNoneForAGoneTower) {
  engine::GameObject* tower = env.world.CreateGameObject("Tower");
  // Straight ahead of the camera, so the point projects to the middle of the screen.
  tower->transform().SetPosition({0.0f, 0.0f, 10.0f});
  channel.Raise({tower,
                 {Upgrade(StatType::Damage, OperatorType::Multiply, 1.5f),
                  Upgrade(StatType::Health, OperatorType::Add, 10), Upgrade(StatType::Area, OperatorType::Add, 1.0f)}});
  const std::vector<UpgradeFeedbackUI*> shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0]->feedbackText->text(), "x1.5 Damage");
  EXPECT_EQ(shown[1]->feedbackText->text(), "+10 Health");
  EXPECT_EQ(shown[2]->feedbackText->text(), "+ Range");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The tower is in the middle of the screen, the canvas's pivot.
    const engine::Vector3 local = shown[i]->transform().localPosition();
    EXPECT_NEAR(local.x, 0.0f, 0.01f);
    EXPECT_NEAR(local.y, 50.0f * static_cast<float>(i + 1), 0.01f) << i;
  }

  engine::GameObject* gone = env.world.CreateGameObject("Gone");
  // The reference is taken while the object still exists, so the event carries one whose target
  // has since been destroyed, not one that was null from the start.
  const engine::Ref<engine::GameObject> held(gone);
  env.world.DestroyImmediate(gone);
  channel.Raise({held, {Upgrade(StatType::Damage, OperatorType::Add, 1.0f)}});
  EXPECT_EQ(Shown().size(), 3u);

  // The manager outlives its level's camera: the next level's camera projects the texts.
  env.world.DestroyImmediate(&manager->mainCamera->gameObject());
  auto* next = env.world.CreateGameObject("NextCamera")->AddComponent<engine::Camera>();
  channel.Raise({tower, {Upgrade(StatType::Damage, OperatorType::Add, 1.0f)}});
  ASSERT_EQ(Shown().size(), 4u);
  // The text gets the new camera as well, not just the manager.
  EXPECT_EQ(Shown().back()->targetCamera.Get(), next);

  // A disabled manager shows nothing.
  manager->gameObject().SetActive(false);
  channel.Raise({tower, {Upgrade(StatType::Damage, OperatorType::Add, 1.0f)}});
  // The four texts remain because they hang under their own parent, not under the manager's
  // object, so the unchanged count means that nothing was added.
  EXPECT_EQ(Shown().size(), 4u);
}

// A text rises at its float speed, is fully shown for half its life, half transparent at 1.125 s of 1.5 s, and
// is destroyed once its time passes 1.5 s.
TEST_F(UpgradeTexts, ATextRisesFadesInItsSecondHalfAndIsDestroyedAfterItsLifetime) {
  engine::GameObject* tower = env.world.CreateGameObject("Tower");
  tower->transform().SetPosition({0.0f, 0.0f, 10.0f});
  channel.Raise({tower, {Upgrade(StatType::Health, OperatorType::Add, 10)}});
  // Held through a Ref, which turns false when the text is destroyed; a raw pointer could not be
  // tested after that.
  const engine::Ref<UpgradeFeedbackUI> text = Shown().at(0);
  // A frame of zero length lets the new text start without ageing it, so the times below count
  // from 0.
  env.world.Step(0.0f);

  // Steps of 0.125 s are exact in binary, so the sums carry no rounding error and the limits at
  // 0.75 s and 1.5 s are hit exactly.
  env.world.StepFrames(6, 0.125f);  // 0.75 s
  // Starts 50 above the tower's point as the first of its event and rises 20 units per second: 50
  // + 15 = 65.
  EXPECT_NEAR(text->transform().localPosition().y, 50.0f + 20.0f * 0.75f, 0.01f);
  EXPECT_FLOAT_EQ(text->feedbackText->color().a, 1.0f);
  env.world.StepFrames(3, 0.125f);  // 1.125 s
  // The fade covers the second 0.75 s of the life, and (1.125 - 0.75) / 0.75 = 0.5 of it has
  // passed.
  EXPECT_FLOAT_EQ(text->feedbackText->color().a, 0.5f);
  env.world.StepFrames(3, 0.125f);  // 1.5 s: not past it yet
  ASSERT_TRUE(text);
  // This step brings the time to 1.625 s, the first value beyond the lifetime.
  env.world.Step(0.125f);
  EXPECT_FALSE(text);
}

}  // namespace
}  // namespace game
