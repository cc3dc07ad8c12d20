/*
 * Turns an upgrade announcement into floating texts. The handler is attached to the channel while
 * the component is enabled; each announcement spawns one prefab instance per stat upgrade and
 * hands it a formatted string, the tower's position, the camera and a vertical offset. From there
 * each text runs and removes itself, so nothing here keeps track of the instances.
 */
#include "game/UI/UpgradeFeedbackManager.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/EnumName.h"

namespace game {
namespace {

// At most `decimals` decimals, rounded half away from zero, trailing zeros dropped; never "-0".
std::string Decimals(float value, int decimals) {
  // Rounding is done here, before formatting, so that halves go away from zero. With 2 decimals,
  // 1.5 becomes 150, then 1.5, prints as "1.50" and is trimmed to "1.5".
  const double scale = std::pow(10.0, decimals);
  double rounded = std::round(static_cast<double>(value) * scale) / scale;
  // Negative zero compares equal to 0.0, so this assignment replaces it with plain zero: -0.004 at
  // 2 decimals rounds to -0.0 and would otherwise print a minus sign.
  if (rounded == 0.0) rounded = 0.0;
  std::string text = fmt::format("{:.{}f}", rounded, decimals);
  // Zeros are trimmed only behind a decimal point. "10.0" becomes "10." and then "10", whereas
  // trimming a text without a point would turn "10" into "1".
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

void UpgradeFeedbackManager::Awake() { mainCamera.Reset(engine::Camera::Main(world())); }

void UpgradeFeedbackManager::OnEnable() {
  if (upgradeFeedbackEventChannel)
    upgradeFeedbackEventChannel->OnRaised.Add(this, &UpgradeFeedbackManager::OnUpgradeFeedbackReceived);
}

void UpgradeFeedbackManager::OnDisable() {
  if (upgradeFeedbackEventChannel)
    upgradeFeedbackEventChannel->OnRaised.Remove(this, &UpgradeFeedbackManager::OnUpgradeFeedbackReceived);
}

std::string UpgradeFeedbackManager::GetUpgradeText(const StatUpgrade& statUpgrade) const {
  const StatDisplaySettingSO* settings =
      displaySettingsCollection ? displaySettingsCollection->GetSettings(statUpgrade.statType) : nullptr;
  const std::string name = settings != nullptr
                               ? settings->displayName
                               : std::string(engine::EnumToName(statUpgrade.statType).value_or("Unknown"));
  const bool showValue = settings == nullptr || !settings->hideValue;
  const float value = statUpgrade.value;
  if (statUpgrade.operatorType == OperatorType::Multiply) {
    return showValue ? fmt::format("x{} {}", Decimals(value, 2), name) : "x " + name;
  }
  // The sign comes from the raw value and the number from its absolute value, so -2.5 reads "-2.5
  // Name" without a doubled minus.
  const char* sign = value > 0.0f ? "+" : (value < 0.0f ? "-" : "");
  return showValue ? fmt::format("{}{} {}", sign, Decimals(std::abs(value), 1), name)
                   : fmt::format("{} {}", sign, name);
}

void UpgradeFeedbackManager::OnUpgradeFeedbackReceived(const UpgradeFeedbackData& data) {
  if (!data.Tower) return;
  // The camera of the level the manager woke in goes with that level; a later level's is taken instead.
  if (!mainCamera) mainCamera.Reset(engine::Camera::Main(world()));
  if (!upgradeFeedbackPrefab) return;
  // Starts one step up, so three upgrades sit at offsets 50, 100 and 150 and none covers the
  // tower's own point.
  float offset = kTextSpacing;
  for (const StatUpgrade& upgrade : data.upgrades) {
    engine::GameObject& created = upgradeFeedbackPrefab->Instantiate(world(), uiParent.Get());
    if (auto* text = created.GetComponent<UpgradeFeedbackUI>()) {
      text->Show(GetUpgradeText(upgrade), data.Tower->transform().position(), mainCamera.Get(), {0.0f, offset});
    }
    offset += kTextSpacing;
  }
}

}  // namespace game
