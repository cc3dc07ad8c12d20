/*
 * Holds a character's starting values as authored data and passes each one by name to a visitor.
 * CharacterStats names four of these fields as the bases of its stat queries, while its level and
 * experience stay in the holder, so one asset can serve many instances. Level questions go to the
 * referenced level table, which may be unset. The purchase price is kept here, but the price of
 * each further level comes from the table's rows.
 */
#pragma once

#include <vector>

#include "engine/reflect/Asset.h"
#include "engine/reflect/AssetRef.h"
#include "game/Generic/CharacterType.h"
#include "game/Stats/CharacterLevelUpgrade.h"
#include "game/Stats/CharacterLevelUpgradesSO.h"
#include "game/Stats/ResourceDrop.h"
#include "game/Stats/ResourcePrice.h"

namespace game {

// Base values of a character, tower or unit, with its loot, experience value, level table and purchase
// price. Shared by every instance that refers to it and never changed at run time. Fields described as
// carried are authored data nothing reads.
class BaseCharacterStats : public engine::Asset {
 public:
  // Inside this class the plain name CharacterType means the accessor below, so the enumeration
  // must be written with its namespace.
  game::CharacterType characterType = game::CharacterType::None;
  // Base of the Damage query in CharacterStats; an upgrade becomes a modifier on the holder and
  // leaves this value as it is.
  float damage = 0.0f;
  // Base of the Area query, which the holder exposes as AreaModifier. It starts at 1 where the
  // other queried bases start at 0.
  float area = 1.0f;
  float critChance = 0.0f;  // carried
  float critDamage = 0.0f;  // carried
  float abilityHaste = 0.0f;
  float health = 0.0f;
  float dodgeChance = 0.0f;      // carried
  float damageReduction = 0.0f;  // carried
  bool collisionDamageImmunity = false;
  float collisionStunDuration = 0.0f;
  bool isTargettable = true;
  bool isImmune = false;
  float onHitImmortalityDuration = 0.0f;
  bool ragdollOnDeath = false;  // carried
  float rotationSpeed = 0.0f;   // carried
  float movementSpeed = 0.0f;
  float colliderSize = 0.0f;  // carried
  bool isRepairPercentageBased = false;
  float repairAmountPerSecond = 10.0f;
  float resourcePickupColliderSize = 0.0f;  // carried
  float collisionDamage = 0.0f;
  float pickupRange = 1.0f;
  std::vector<ResourceDrop> loot;
  // Separate from experienceRequired in the level rows, which is what reaching a level takes.
  int experienceValue = 0;
  // May be unset: the maximum level is then 0, so a holder at level 0 has no level-up and a saved
  // level of 5 replays to 0.
  engine::AssetRef<CharacterLevelUpgradesSO> characterLevelUpgrades;
  bool levelAutomaticallyWhenPossible = false;  // carried
  // Covers the purchase only; level-up prices are summed up from the resourcePrice of the next
  // level's rows.
  ResourcePrice purchaseCost;

  game::CharacterType CharacterType() const { return characterType; }
  float Damage() const { return damage; }
  float Area() const { return area; }
  float CritChance() const { return critChance; }
  float CritDamage() const { return critDamage; }
  float AbilityHaste() const { return abilityHaste; }
  float Health() const { return health; }
  float DodgeChance() const { return dodgeChance; }
  float DamageReduction() const { return damageReduction; }
  bool CollisionDamageImmunity() const { return collisionDamageImmunity; }
  float CollisionStunDuration() const { return collisionStunDuration; }
  bool IsTargettable() const { return isTargettable; }
  bool IsImmune() const { return isImmune; }
  float OnHitImmortalityDuration() const { return onHitImmortalityDuration; }
  bool RagdollOnDeath() const { return ragdollOnDeath; }
  float RotationSpeed() const { return rotationSpeed; }
  float MovementSpeed() const { return movementSpeed; }
  float ColliderSize() const { return colliderSize; }
  bool IsRepairPercentageBased() const { return isRepairPercentageBased; }
  float RepairAmountPerSecond() const { return repairAmountPerSecond; }
  float ResourcePickupColliderSize() const { return resourcePickupColliderSize; }
  float CollisionDamage() const { return collisionDamage; }
  float PickupRange() const { return pickupRange; }
  // Refers to the asset's own list, so it is valid only as long as the asset is.
  const std::vector<ResourceDrop>& Loot() const { return loot; }
  int ExperienceValue() const { return experienceValue; }
  // The reference may be empty, so test it before following it; the two level methods below
  // already do.
  const engine::AssetRef<CharacterLevelUpgradesSO>& CharacterLevelUpgrades() const { return characterLevelUpgrades; }
  bool LevelAutomaticallyWhenPossible() const { return levelAutomaticallyWhenPossible; }

  // The level table's rows of that level; empty without a table.
  std::vector<CharacterLevelUpgrade> GetUpgradesForLevel(int level) const {
    // The rows are copies in table order. With rows of levels 1, 2, 2 and 3, level 2 gives two
    // rows and level 4 gives none.
    return UpgradesForLevelOf(characterLevelUpgrades, level);
  }
  // The level table's maximum level; 0 without a table.
  int GetMaxLevel() const { return MaxLevelOf(characterLevelUpgrades); }
  // purchaseCost itself, not a copy.
  const ResourcePrice& GetPurchaseCost() const { return purchaseCost; }

  // The visitor receives every field by non-const reference and can therefore write as well as
  // read. The strings are the names it sees, so changing one changes the data's key even when the
  // member keeps its name.
  template <class V>
  void Reflect(V& v) {
    engine::Asset::Reflect(v);
    v("characterType", characterType);
    v("damage", damage);
    v("area", area);
    v("critChance", critChance);
    v("critDamage", critDamage);
    v("abilityHaste", abilityHaste);
    v("health", health);
    v("dodgeChance", dodgeChance);
    v("damageReduction", damageReduction);
    v("collisionDamageImmunity", collisionDamageImmunity);
    v("collisionStunDuration", collisionStunDuration);
    v("isTargettable", isTargettable);
    v("isImmune", isImmune);
    v("onHitImmortalityDuration", onHitImmortalityDuration);
    v("ragdollOnDeath", ragdollOnDeath);
    v("rotationSpeed", rotationSpeed);
    v("movementSpeed", movementSpeed);
    v("colliderSize", colliderSize);
    // Passes a second name along with the first, so both belong to this one field.
    v("isRepairPercentageBased", isRepairPercentageBased, {"percentageBasedRepair"});
    v("repairAmountPerSecond", repairAmountPerSecond);
    v("resourcePickupColliderSize", resourcePickupColliderSize);
    v("collisionDamage", collisionDamage);
    v("pickupRange", pickupRange);
    v("loot", loot);
    v("experienceValue", experienceValue);
    // Only the reference is visited here; the rows belong to the table asset, which reflects them
    // itself.
    v("characterLevelUpgrades", characterLevelUpgrades);
    v("levelAutomaticallyWhenPossible", levelAutomaticallyWhenPossible);
    v("purchaseCost", purchaseCost);
  }
};

}  // namespace game
