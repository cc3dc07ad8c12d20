#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/AssetRef.h"
#include "engine/ui/Slider.h"
#include "game/Gameplay/Zones/IResourceDisplay.h"
#include "game/Managers/SoundManager.h"
#include "game/SaveSystem/ITwoPhaseInitializable.h"
#include "game/Stats/ResourcePrice.h"

namespace game {

class ResourceManager;
class ResourceWallet;

// A trigger area where the player buys something with the run wallet: while the player stands inside and
// the price can be paid the zone charges up, and a full charge makes the purchase. The kinds decide what is
// bought; a zone with nothing left to sell hides itself. Takes part in the two-phase level start.
class UpgradeZone : public engine::Component, public ITwoPhaseInitializable {
 public:
  static constexpr const char* kPlayerTag = "Player";

  // Editor fields. A full charge is 1, so a purchase takes 1 / chargeSpeed seconds of standing inside.
  float chargeSpeed = 1.0f;
  engine::Ref<engine::GameObject> canAffordVisuals;
  engine::Ref<engine::GameObject> cantAffordVisuals;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<IResourceDisplay> resourceDisplay;
  // Looped while charging; played once on completion.
  engine::AssetRef<engine::AudioClip> constructionAudioClip;
  engine::AssetRef<engine::AudioClip> constructionCompletedAudioClip;

  // After every completed charge, whether or not the purchase succeeded.
  engine::Event<> OnPurchase;

  void Inject(engine::Resolver& resolver) override;

  // Phase 1: the kind's references, then the run wallet's changes refresh the markers.
  void Initialize() final;
  // Phase 2: phase 1 first when it has not run, then the visuals.
  void RefreshAfterDataLoad() final;
  // The price's first line on the label and the markers; hides the zone when the price is empty or nothing
  // is left to sell.
  void RefreshVisuals();

  // Whether the run wallet can pay for what the zone sells now.
  virtual bool CanAffordLevelUp() const = 0;
  virtual bool HasPurchasesRemaining() const = 0;
  virtual ResourcePrice GetLevelUpCost() const = 0;

  float CurrentCharge() const { return currentCharge; }
  bool IsInitialized() const { return isInitialized; }
  bool IsPlayerInZone() const { return isPlayerInZone; }
  engine::AudioSource* ConstructionAudioSource() const { return constructionAudioSource.Get(); }

  template <class V>
  void Reflect(V& v) {
    v("chargeSpeed", chargeSpeed);
    v("canAffordVisuals", canAffordVisuals);
    v("cantAffordVisuals", cantAffordVisuals);
    v("progressSlider", progressSlider);
    v("resourceDisplay", resourceDisplay);
    v("constructionAudioClip", constructionAudioClip);
    v("constructionCompletedAudioClip", constructionCompletedAudioClip);
  }

 protected:
  // Sets isInitialized; a kind that overrides it sets the flag itself once its target answers.
  virtual void InitializeReferences() { isInitialized = true; }
  // Makes the kind's purchase with the run wallet.
  virtual void HandlePurchase() = 0;
  // A target without the contract the kind needs: logged once, and the zone stays uninitialized, so it never
  // charges, buys or shows a price.
  void ReportMissingContract(const std::string& message);
  // The run wallet, or null outside a level.
  ResourceWallet* RunWallet() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  bool isInitialized = false;

 private:
  void TriggerUpgrade();
  void ResetCharge() { currentCharge = 0.0f; }
  void SetCharge(float amount);
  void RefreshCanAffordVisuals();
  void ShowCanAffordVisuals(bool show);
  void ShowCantAffordVisuals(bool show);
  void StartConstructionAudioLoop();
  void StopConstructionAudioLoop();
  void PlayConstructionCompletedAudioClip();
  void OnCurrencyChanged(const std::string& id, int amount);
  // Held once: an earlier subscription of the handler is removed first.
  void Subscribe();
  void Unsubscribe();

  ResourceManager* resourceManager = nullptr;
  engine::Ref<SoundManager> audioManager;
  float currentCharge = 0.0f;
  bool isPlayerInZone = false;
  bool missingContractReported = false;
  engine::Ref<engine::AudioSource> constructionAudioSource;
  // The wallet the handler is in, which may outlive the level's manager in a saved record.
  std::weak_ptr<ResourceWallet> subscribedWallet;
};

}  // namespace game
