/*
 * Hooks PlaySound to the click event of the button on the same object and unhooks it on
 * destruction. An object without a button is left alone, and PlaySound does nothing until a sound
 * manager has been injected.
 */
#include "game/Managers/ButtonSound.h"

#include "engine/di/Resolver.h"
#include "engine/ui/Button.h"
#include "game/Managers/SoundManager.h"

namespace game {

void ButtonSound::Inject(engine::Resolver& resolver) {
  SoundManager& sound = resolver.Resolve<SoundManager>();
  if (resolver.isChecking()) return;
  soundManager = &sound;
}

void ButtonSound::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &ButtonSound::PlaySound);
}

void ButtonSound::OnDestroy() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.RemoveListener(this, &ButtonSound::PlaySound);
}

void ButtonSound::PlaySound() {
  if (soundManager != nullptr) soundManager->PlayUISound(audioClip.Get());
}

}  // namespace game
