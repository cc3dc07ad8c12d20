#include "game/Gameplay/Zones/UpgradeZone.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Resolver.h"
#include "engine/physics/Collider.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

void UpgradeZone::Inject(engine::Resolver& resolver) {
  ResourceManager& resources = resolver.Resolve<ResourceManager>();
  SoundManager* sounds = resolver.TryResolve<SoundManager>();
  if (resolver.isChecking()) return;
  resourceManager = &resources;
  audioManager.Reset(sounds);
}

ResourceWallet* UpgradeZone::RunWallet() const {
  return resourceManager != nullptr ? resourceManager->Wallet().get() : nullptr;
}

void UpgradeZone::Initialize() {
  InitializeReferences();
  if (!isInitialized) return;
  // A zone that is switched off listens once it is enabled.
  if (isActiveAndEnabled()) Subscribe();
}

void UpgradeZone::RefreshAfterDataLoad() {
  if (!isInitialized) Initialize();
  RefreshVisuals();
}

void UpgradeZone::ReportMissingContract(const std::string& message) {
  if (missingContractReported) return;
  missingContractReported = true;
  engine::Log::Error("{}", message);
}

void UpgradeZone::Subscribe() {
  Unsubscribe();
  ResourceWallet* wallet = RunWallet();
  if (wallet == nullptr) return;
  wallet->onItemChanged.Add(this, &UpgradeZone::OnCurrencyChanged);
  subscribedWallet = resourceManager->Wallet();
}

void UpgradeZone::Unsubscribe() {
  if (const std::shared_ptr<ResourceWallet> wallet = subscribedWallet.lock()) {
    wallet->onItemChanged.Remove(this, &UpgradeZone::OnCurrencyChanged);
  }
  subscribedWallet.reset();
}

void UpgradeZone::OnEnable() {
  if (!isInitialized) return;
  // Subscribed before the refresh, which may hide the zone again and so unsubscribe it.
  Subscribe();
  RefreshVisuals();
}

void UpgradeZone::OnDisable() {
  Unsubscribe();
  // A construction sound must not outlive the charge it belongs to.
  StopConstructionAudioLoop();
  // A hidden collider hears no exit; showing it again reports a player who is still inside.
  isPlayerInZone = false;
}

void UpgradeZone::OnDestroy() {
  Unsubscribe();
  StopConstructionAudioLoop();
}

void UpgradeZone::OnCurrencyChanged(const std::string& /*id*/, int /*amount*/) { RefreshCanAffordVisuals(); }

void UpgradeZone::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag(kPlayerTag)) isPlayerInZone = true;
}

void UpgradeZone::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag(kPlayerTag)) return;
  isPlayerInZone = false;
  StopConstructionAudioLoop();
}

void UpgradeZone::Update() {
  if (!isInitialized) return;
  const float step = chargeSpeed * world().time().deltaTime;
  if (isPlayerInZone && CanAffordLevelUp()) {
    StartConstructionAudioLoop();
    SetCharge(currentCharge + step);
    if (currentCharge >= 1.0f) {
      StopConstructionAudioLoop();
      PlayConstructionCompletedAudioClip();
      TriggerUpgrade();
    }
    return;
  }
  if (isPlayerInZone) StopConstructionAudioLoop();
  // The charge falls as fast as it rises.
  SetCharge(std::max(currentCharge - step, 0.0f));
}

void UpgradeZone::TriggerUpgrade() {
  // The slider keeps the last value until the next frame's update.
  ResetCharge();
  HandlePurchase();
  RefreshVisuals();
  OnPurchase.Invoke();
}

void UpgradeZone::SetCharge(float amount) {
  currentCharge = amount;
  if (progressSlider) progressSlider->SetValue(amount);
}

void UpgradeZone::RefreshVisuals() {
  if (!isInitialized) return;
  const ResourcePrice cost = GetLevelUpCost();
  RefreshCanAffordVisuals();
  if (!cost.GetCost().empty()) {
    // Only the first line of a price is shown.
    const Resource& first = cost.GetCost().front();
    if (resourceDisplay) resourceDisplay->SetResource(first.Key(), first.amount);
    if (HasPurchasesRemaining()) return;
  } else if (resourceDisplay) {
    resourceDisplay->SetResource(std::string(), 0);
  }
  gameObject().SetActive(false);
}

void UpgradeZone::RefreshCanAffordVisuals() {
  const bool affordable = CanAffordLevelUp();
  ShowCanAffordVisuals(affordable);
  ShowCantAffordVisuals(!affordable);
}

void UpgradeZone::ShowCanAffordVisuals(bool show) {
  if (canAffordVisuals) canAffordVisuals->SetActive(show);
}

void UpgradeZone::ShowCantAffordVisuals(bool show) {
  if (cantAffordVisuals) cantAffordVisuals->SetActive(show);
}

void UpgradeZone::StartConstructionAudioLoop() {
  if (constructionAudioSource || !audioManager) return;
  engine::AudioSource* source =
      audioManager->PlaySound(constructionAudioClip.Get(), transform().position(), 1.0f, 0.0f, true);
  if (source == nullptr) return;
  // Out of the rotation, so no other sound takes the source while it loops.
  audioManager->Reserve(source);
  constructionAudioSource.Reset(source);
}

void UpgradeZone::StopConstructionAudioLoop() {
  engine::AudioSource* source = constructionAudioSource.Get();
  constructionAudioSource.Reset();
  if (source == nullptr) return;
  source->Stop();
  if (audioManager) audioManager->Release(source);
}

void UpgradeZone::PlayConstructionCompletedAudioClip() {
  if (!audioManager) return;
  audioManager->PlaySound(constructionCompletedAudioClip.Get(), transform().position(), 1.0f, 0.0f, false);
}

}  // namespace game
