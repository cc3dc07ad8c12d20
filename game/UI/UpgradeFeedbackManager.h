#pragma once

#include <string>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/Camera.h"
#include "game/Characters/UpgradeFeedbackEventChannel.h"
#include "game/Stats/StatUpgrade.h"
#include "game/UI/StatDisplaySettingCollectionSO.h"
#include "game/UI/UpgradeFeedbackUI.h"

namespace game {

// Shows one rising text per stat that a tower's or unit's new level changes ("x1.5 Damage", "+10 Health"),
// stacked 50 canvas units apart above the tower, from what the upgrade-feedback channel announces.
class UpgradeFeedbackManager : public engine::Component {
 public:
  static constexpr float kTextSpacing = 50.0f;

  // Editor fields.
  engine::AssetRef<UpgradeFeedbackEventChannel> upgradeFeedbackEventChannel;
  engine::TemplateRef<UpgradeFeedbackUI> upgradeFeedbackPrefab;
  engine::Ref<engine::Transform> uiParent;
  engine::AssetRef<StatDisplaySettingCollectionSO> displaySettingsCollection;

  engine::Ref<engine::Camera> mainCamera;

  // The text of one stat upgrade: "x{value:0.##} {name}" for a multiplication, "{sign}{|value|:0.#} {name}"
  // for an addition, the number left out when the stat's settings hide it; a stat without settings is named by
  // its enumeration name.
  std::string GetUpgradeText(const StatUpgrade& statUpgrade) const;

  template <class V>
  void Reflect(V& v) {
    v("upgradeFeedbackEventChannel", upgradeFeedbackEventChannel);
    v("upgradeFeedbackPrefab", upgradeFeedbackPrefab);
    v("uiParent", uiParent);
    v("displaySettingsCollection", displaySettingsCollection);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpgradeFeedbackReceived(const UpgradeFeedbackData& data);
};

}  // namespace game
