#pragma once

#include "game/Generic/SerializableGuid.h"
#include "game/Stats/IHasLevel.h"
#include "game/Stats/ResourcePrice.h"
#include "game/Stats/ResourceWallet.h"

namespace game {

// The levelled state of one character, tower, unit or building, with its purchase and level-up rules.
// Level 0 is the base values without any upgrade.
class Stats : public IHasLevel {
 public:
  ~Stats() override = default;

  // Identity for saved records; only CopyStateFrom copies it.
  const SerializableGuid& Id() const { return id; }
  void SetId(const SerializableGuid& value) { id = value; }

  int Level() const override { return currentLevel; }
  // A new price from the rows of the next level; empty when it has none.
  virtual ResourcePrice GetLevelUpCost() const = 0;
  // The base asset's own price object.
  virtual const ResourcePrice& GetPurchaseCost() const = 0;
  virtual bool HasLevelUp() const = 0;
  virtual void LevelUp() = 0;

  bool CanAffordPurchase(const ResourceWallet& wallet) const { return GetPurchaseCost().CanAfford(wallet); }
  // Pays the purchase price; records nothing (marking the owner as bought is the owner's business).
  bool TryPurchase(ResourceWallet& wallet);
  // Does not look at HasLevelUp: at the top level the price is empty and therefore affordable.
  bool CanAffordLevelUp(const ResourceWallet& wallet) const { return GetLevelUpCost().CanAfford(wallet); }
  // Pays the next level's price and levels up; false at the top level or when unaffordable.
  bool TryPurchaseLevelUp(ResourceWallet& wallet);

 protected:
  Stats() = default;

  SerializableGuid id = SerializableGuid::Empty;
  int currentLevel = 0;
};

}  // namespace game
