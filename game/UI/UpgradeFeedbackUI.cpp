/*
 * Keeps a text above a fixed world point while it drifts upwards, fades and finally destroys its
 * own object. Show resets the whole state and starts the run, Update advances the clock and the
 * rise, and Hide ends it. The position is projected again each frame, so the text stays over its
 * point when the camera moves.
 */
#include "game/UI/UpgradeFeedbackUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransformUtility.h"

namespace game {

void UpgradeFeedbackUI::Awake() {
  rectTransform.Reset(GetComponent<engine::RectTransform>());
  parentCanvas.Reset(GetComponentInParent<engine::Canvas>(true));
}

void UpgradeFeedbackUI::Show(const std::string& upgradeText, const engine::Vector3& worldPosition,
                             engine::Camera* camera, const engine::Vector2& offset) {
  if (feedbackText) feedbackText->SetText(upgradeText);
  timer = 0.0f;
  isActive = true;
  gameObject().SetActive(true);
  // A copy of the position, not a link to the tower: the text stays in place if the tower moves or
  // is removed.
  towerWorldPosition = worldPosition;
  targetCamera.Reset(camera);
  initialOffset = offset;
  verticalOffset = 0.0f;
  // Places the text at once, so it need not wait for its first Update to leave the position it was
  // instantiated at.
  UpdatePosition();
  SetOpacity(1.0f);
}

void UpgradeFeedbackUI::Hide() {
  isActive = false;
  gameObject().SetActive(false);
  world().Destroy(&gameObject());
}

void UpgradeFeedbackUI::Update() {
  if (!isActive) return;
  const float dt = world().time().deltaTime;
  timer += dt;
  verticalOffset += floatSpeed * dt;
  UpdatePosition();
  const float half = lifetime / 2.0f;
  // With a lifetime of 1.5 the half is 0.75: at 1.125 seconds the opacity is 1 - 0.375 / 0.75 =
  // 0.5, and it reaches 0 at 1.5.
  if (timer > half) SetOpacity(1.0f - (timer - half) / half);
  if (timer > lifetime) Hide();
}

void UpgradeFeedbackUI::UpdatePosition() {
  if (!targetCamera || !parentCanvas || !rectTransform) return;
  const engine::Vector3 screen = targetCamera->WorldToScreenPoint(towerWorldPosition);
  engine::Vector2 local(0.0f);
  // The null camera goes with an overlay canvas, whose rectangle lies directly in screen space.
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentCanvas->rectTransform(), {screen.x, screen.y},
                                                                   nullptr, local);
  rectTransform->transform().SetLocalPosition(
      {local.x + initialOffset.x, local.y + initialOffset.y + verticalOffset, 0.0f});
}

void UpgradeFeedbackUI::SetOpacity(float alpha) {
  if (!feedbackText) return;
  // Only alpha is replaced, so the colour set on the text survives the fade.
  engine::Color color = feedbackText->color();
  color.a = alpha;
  feedbackText->SetColor(color);
}

}  // namespace game
