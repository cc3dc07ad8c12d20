#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/AssetRef.h"

namespace game {

class SoundManager;

// Plays a click when the button on its object is pressed.
class ButtonSound : public engine::Component {
 public:
  engine::AssetRef<engine::AudioClip> audioClip;

  void Inject(engine::Resolver& resolver) override;
  void PlaySound();

  template <class V>
  void Reflect(V& v) {
    v("audioClip", audioClip);
    v.Method("PlaySound", &ButtonSound::PlaySound);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  SoundManager* soundManager = nullptr;
};

}  // namespace game
