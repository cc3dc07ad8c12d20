/*
 * Turns the live objects of one level into plain values that a caller can keep without touching
 * the game. The constructor searches the world once and keeps references to the managers, zones,
 * slots, nodes, storages and tutorial objects. Each question then tests its reference before
 * reading, so a part that is gone gives none or an empty list. Zones are the special case: Zones()
 * reads through CurrentZones(), which rebuilds a cached list when the world's structure version
 * changes. The view holds a plain pointer to the world, so the world must outlive it.
 */
#include "game/PlayerView/LevelView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/IDamageable.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/Gathering/GatherableResource.h"
#include "game/Gameplay/Gathering/GroundDrop.h"
#include "game/Gameplay/Gathering/ResourceStorage.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/Gameplay/RepairZone.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/Gameplay/Towers/TowerChoiceSlot.h"
#include "game/Gameplay/Zones/LevelUpgradeZone.h"
#include "game/Gameplay/Zones/PurchaseChoiceBuildingZone.h"
#include "game/Gameplay/Zones/StrongholdPurchaseSectionZone.h"
#include "game/Gameplay/Zones/StrongholdUpgradeZone.h"
#include "game/Tutorials/TutorialObject.h"

namespace game {

namespace {

// A dead target reads 0 whatever its health field still holds, so one with a maximum of 100 gives
// 0 of 100. No health at all gives none, which is different from 0.
std::optional<HealthSight> HealthOf(const IDamageable* health) {
  if (health == nullptr) return std::nullopt;
  return HealthSight{health->IsDead() ? 0.0f : health->CurrentHealth(), health->MaxHealth()};
}

std::optional<HealthSight> HealthOf(const EntityController& entity) {
  return HealthOf(entity.GetBaseHealthController());
}

DropSight SightOf(const GroundDrop& drop) {
  return DropSight{&drop, drop.transform().position(), drop.StartPosition(), drop.gameObject().activeInHierarchy(),
                   drop.CanPickUp()};
}

// Walks up the parents and puts each name in front: "Zone", then "West/Zone", then
// "Towers/West/Zone". Siblings with the same name get the same path, so the id, not the path,
// tells objects apart.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* above = object.parent(); above != nullptr; above = above->parent()) {
    path = above->name() + "/" + path;
  }
  return path;
}

// The first matching cast wins, so a zone type derived from another one tested here has to be
// tested before its base. Anything unmatched counts as a plain purchase.
ZoneKind KindOf(const UpgradeZone& zone) {
  if (dynamic_cast<const PurchaseChoiceBuildingZone*>(&zone) != nullptr) return ZoneKind::TowerSlot;
  if (dynamic_cast<const LevelUpgradeZone*>(&zone) != nullptr) return ZoneKind::LevelUp;
  if (dynamic_cast<const StrongholdUpgradeZone*>(&zone) != nullptr) return ZoneKind::StrongholdLevel;
  if (dynamic_cast<const StrongholdPurchaseSectionZone*>(&zone) != nullptr) return ZoneKind::StrongholdSection;
  return ZoneKind::Purchase;
}

}  // namespace

// The zones found at one structure version, with the path and casts that are costly to repeat.
// Copies of a view share one list, so a rebuild through one copy serves the others.
struct LevelView::ZoneList {
  struct Entry {
    engine::Ref<const UpgradeZone> zone;
    std::string path;
    ZoneKind kind = ZoneKind::Purchase;
    // This and `keep` are `zone` itself, already cast, or null when it is of another type. They
    // are plain pointers, so they may be followed only after `zone` has been found alive.
    const LevelUpgradeZone* levels = nullptr;
    const StrongholdUpgradeZone* keep = nullptr;
  };
  std::vector<Entry> entries;
  std::uint64_t structureVersion = 0;
  // Tells a list never filled from one filled at version 0, which the version alone could not.
  bool found = false;
};

namespace {

// The level of what the zone raises, as its look shows it.
std::optional<int> LevelOf(const LevelUpgradeZone* levels, const StrongholdUpgradeZone* keep) {
  // A level-up zone is decided here: if its target has no entity or no stats, the answer is none
  // and `keep` is not tried.
  if (levels != nullptr) {
    const auto* unit = levels->target ? levels->target->GetComponent<EntityController>() : nullptr;
    if (unit != nullptr && unit->Stats()) return unit->Stats()->Level();
  } else if (keep != nullptr) {
    if (keep->target && keep->target->Stats) return keep->target->Stats->Level();
  }
  return std::nullopt;
}

}  // namespace

LevelView::LevelView(const engine::World& world, const GameplayLoopManager& loop)
    : world(&world),
      loop(&loop),
      entities(world.FindAnyObjectByType<EntityManager>()),
      waves(world.FindAnyObjectByType<WaveManager>()),
      resources(world.FindAnyObjectByType<ResourceManager>()),
      spawnLocations(world.FindAnyObjectByType<SpawnLocationList>()),
      zoneList(std::make_shared<ZoneList>()) {
  for (const UpgradeZone* zone : world.FindObjectsByType<UpgradeZone>(true)) {
    // Zones under a slot are left out because CurrentZones() collects them from the slot itself.
    // Kept here as well, they would be listed twice.
    if (zone->GetComponentInParent<TowerChoiceSlot>(true) == nullptr) zones.emplace_back(zone);
  }
  for (const TowerChoiceSlot* slot : world.FindObjectsByType<TowerChoiceSlot>(true)) slots.emplace_back(slot);
  for (const RepairZone* zone : world.FindObjectsByType<RepairZone>(true)) repairZones.emplace_back(zone);
  for (const GatherableResource* node : world.FindObjectsByType<GatherableResource>(true))
    gatherables.emplace_back(node);
  for (const ResourceStorage* storage : world.FindObjectsByType<ResourceStorage>(true)) storages.emplace_back(storage);
  // A tagged object a player can see when it is shown: one that is drawn.
  for (const TutorialObject* tagged : world.FindObjectsByType<TutorialObject>(true)) {
    if (tagged->GetComponent<engine::MeshRenderer>() != nullptr) tutorialMarkers.emplace_back(tagged);
  }
  // Only the gate depends on the spawn locations. The lists above must be filled before this
  // return, or a level without spawn locations would lose them.
  if (!spawnLocations) return;
  for (const SpawnLocation* location : spawnLocations->GetSpawnLocations()) {
    // The first location with a main target decides the gate; locations without one are passed
    // over.
    if (location->GetMainTarget() != nullptr) {
      gate = location->GetMainTarget();
      return;
    }
  }
}

// The first test matters once levels are gone: two views with empty loops could otherwise compare
// equal.
bool LevelView::IsSameLevel(const LevelView& other) const { return loop && loop == other.loop; }

bool LevelView::IsLoaded() const { return static_cast<bool>(loop); }

bool LevelView::IsStarting() const { return loop && loop->IsInitializingGameState(); }

bool LevelView::HasRunEnded() const { return !loop || loop->HasRunEnded(); }

std::optional<PlayerSight> LevelView::Player() const {
  const PlayerController* player = entities ? entities->GetPlayer() : nullptr;
  if (player == nullptr) return std::nullopt;
  PlayerSight sight{player->transform().position(), HealthOf(*player), std::nullopt};
  if (const AttackController* attacks = player->AttackController()) {
    // Entries of the attack list can be empty. With an empty entry followed by two attacks, the
    // range is that of the second entry.
    const auto first = std::find_if(attacks->attacks.begin(), attacks->attacks.end(),
                                    [](const auto& attack) { return static_cast<bool>(attack); });
    if (first != attacks->attacks.end()) sight.attackRange = (*first)->Range();
  }
  return sight;
}

std::vector<EnemySight> LevelView::Enemies() const {
  std::vector<EnemySight> sights;
  if (!entities) return sights;
  for (const EnemyController* enemy : entities->GetEnemies()) {
    // Enemies that can't be targeted are still listed, with the flag false, so the count matches
    // the manager's list.
    sights.push_back({enemy->transform().position(), enemy->IsTargettable()});
  }
  return sights;
}

std::optional<GateSight> LevelView::Gate() const {
  if (!gate) return std::nullopt;
  return GateSight{gate->transform().position(), HealthOf(*gate)};
}

std::vector<GroundsBox> LevelView::Grounds() const {
  std::vector<GroundsBox> boxes;
  // Only a detector made of several zones can be split into boxes; any other kind, or none, gives
  // an empty list.
  const auto* zone =
      entities ? dynamic_cast<const MultiZoneEnemyDetector*>(entities->GetStrongholdEnemyDetector()) : nullptr;
  if (zone == nullptr) return boxes;
  for (const auto& detector : zone->detectors) {
    const auto* collider = detector ? detector->GetComponent<engine::Collider>() : nullptr;
    GroundsBox box;
    // GetWorldBounds fills the box through its arguments, and the box is kept only when the call
    // reports success. A failed one would otherwise add a meaningless box.
    if (collider != nullptr && collider->GetWorldBounds(box.min, box.max)) boxes.push_back(box);
  }
  return boxes;
}

std::vector<engine::Vector3> LevelView::Portals() const {
  std::vector<engine::Vector3> positions;
  if (!spawnLocations) return positions;
  for (const SpawnLocation* location : spawnLocations->GetSpawnLocations()) {
    positions.push_back(location->transform().position());
  }
  return positions;
}

std::vector<DropSight> LevelView::Drops() const {
  std::vector<DropSight> sights;
  // Searched anew on every call, unlike the lists kept from the constructor, so drops spawned
  // after the view was made are found.
  for (const GroundDrop* drop : world->FindObjectsByType<GroundDrop>()) sights.push_back(SightOf(*drop));
  return sights;
}

std::optional<DropSight> LevelView::Drop(const engine::Ref<const engine::Object>& id) const {
  // An id whose object is gone and an id of something other than a drop both end as null here, so
  // both answer none.
  const auto* drop = dynamic_cast<const GroundDrop*>(id.Get());
  if (drop == nullptr) return std::nullopt;
  return SightOf(*drop);
}

std::vector<std::pair<std::string, int>> LevelView::Wallet() const {
  std::vector<std::pair<std::string, int>> items;
  if (resources) {
    for (const auto& [id, amount] : resources->Wallet()->GetItems()) items.emplace_back(id, amount);
  }
  // Pairs sort by id first, so the order doesn't depend on how the wallet stores its items.
  std::sort(items.begin(), items.end());
  return items;
}

// Finding the zones walks the slots' towers, and naming them their parents: done again only when an object came,
// went, moved in the hierarchy or was renamed somewhere in the world.
const LevelView::ZoneList& LevelView::CurrentZones() const {
  // The list is reached through a shared pointer, so this const method can refill it. The returned
  // reference shows the shared list, which the next rebuild overwrites in place.
  ZoneList& list = *zoneList;
  const std::uint64_t version = world->structureVersion();
  if (list.found && list.structureVersion == version) return list;
  std::vector<const UpgradeZone*> found;
  for (const engine::Ref<const UpgradeZone>& zone : zones) {
    if (zone) found.push_back(zone.Get());
  }
  // A slot's own zone, and its tower's once built.
  for (const engine::Ref<const TowerChoiceSlot>& slot : slots) {
    if (!slot) continue;
    // Slot zones are appended after the others, which gives Zones() its order.
    for (const UpgradeZone* zone : slot->GetComponentsInChildren<UpgradeZone>(true)) found.push_back(zone);
  }
  list.entries.clear();
  for (const UpgradeZone* zone : found) {
    list.entries.push_back({zone, PathOf(zone->gameObject()), KindOf(*zone),
                            dynamic_cast<const LevelUpgradeZone*>(zone),
                            dynamic_cast<const StrongholdUpgradeZone*>(zone)});
  }
  list.found = true;
  list.structureVersion = version;
  return list;
}

std::vector<ZoneSight> LevelView::Zones() const {
  std::vector<ZoneSight> sights;
  for (const ZoneList::Entry& entry : CurrentZones().entries) {
    const UpgradeZone* zone = entry.zone.Get();
    // This test also guards the cast pointers used for the level below, as they point to the same
    // object.
    if (zone == nullptr) continue;
    ZoneSight sight;
    sight.id = zone;
    sight.path = entry.path;
    sight.kind = entry.kind;
    sight.position = zone->transform().position();
    sight.shown = zone->gameObject().activeInHierarchy();
    // An uninitialized zone shows no price.
    if (zone->IsInitialized()) {
      // The price is held in a variable so that it lives through the loop, even if GetCost()
      // returns a reference into it.
      const ResourcePrice price = zone->GetLevelUpCost();
      for (const Resource& line : price.GetCost()) sight.price.emplace_back(line.Key(), line.amount);
      sight.affordable = zone->CanAffordLevelUp();
    }
    sight.charge = zone->CurrentCharge();
    sight.level = LevelOf(entry.levels, entry.keep);
    sights.push_back(std::move(sight));
  }
  return sights;
}

std::vector<RepairZoneSight> LevelView::RepairZones() const {
  std::vector<RepairZoneSight> sights;
  for (const engine::Ref<const RepairZone>& ref : repairZones) {
    if (!ref) continue;
    const RepairZone* zone = ref.Get();
    RepairZoneSight sight;
    sight.id = zone;
    // Built on every call, so a rename shows at once; only Zones() caches its paths.
    sight.path = PathOf(zone->gameObject());
    sight.position = zone->transform().position();
    sight.shown = zone->gameObject().activeInHierarchy();
    sight.manual = zone->zoneType == RepairZoneType::Manual;
    // A zone without a target gives no health rather than 0 of 0.
    sight.target = HealthOf(zone->Target());
    sights.push_back(std::move(sight));
  }
  return sights;
}

std::vector<GatherableSight> LevelView::Gatherables() const {
  std::vector<GatherableSight> sights;
  for (const engine::Ref<const GatherableResource>& ref : gatherables) {
    if (!ref) continue;
    const GatherableResource* node = ref.Get();
    GatherableSight sight;
    sight.id = node;
    sight.path = PathOf(node->gameObject());
    sight.position = node->transform().position();
    sight.shown = node->gameObject().activeInHierarchy();
    if (node->stats && node->stats->Resource()) sight.resource = node->stats->Resource()->value;
    // Without stats the node counts as having nothing to give, and CanGather() isn't asked.
    sight.canGather = node->stats && node->CanGather();
    sights.push_back(std::move(sight));
  }
  return sights;
}

std::vector<StorageSight> LevelView::Storages() const {
  std::vector<StorageSight> sights;
  for (const engine::Ref<const ResourceStorage>& ref : storages) {
    if (!ref) continue;
    const ResourceStorage* storage = ref.Get();
    StorageSight sight;
    sight.id = storage;
    sight.path = PathOf(storage->gameObject());
    sight.position = storage->transform().position();
    sight.shown = storage->gameObject().activeInHierarchy();
    if (storage->HasWallet()) {
      // Amounts of different resources are added together: 5 of one and 3 of another give 8.
      for (const auto& [id, amount] : storage->Wallet()->GetItems()) sight.units += amount;
    }
    sights.push_back(std::move(sight));
  }
  return sights;
}

int LevelView::CurrentWaveIndex() const { return waves ? waves->CurrentWaveIndex() : -1; }

std::vector<WaveId> LevelView::ActiveWaves() const {
  std::vector<WaveId> ids;
  if (!waves) return ids;
  // The spawner's address is the id. A later spawner may get the address of a freed one, so an id
  // kept past its wave proves nothing.
  for (const WaveSpawner* spawner : waves->ActiveWaves()) ids.push_back(spawner);
  return ids;
}

// The callback is stored with the entity manager, not with this view, and stays there after the
// view is gone. The caller must stop the watch before anything `seen` refers to goes away. Without
// an entity manager nothing is registered.
void LevelView::WatchEnemyDeaths(const void* key, std::function<void()> seen) const {
  if (entities) entities->onEnemyDied.Add(key, std::move(seen));
}

// Does nothing once the entity manager is gone, so it can be called after the level has ended.
void LevelView::StopWatchingEnemyDeaths(const void* key) const {
  if (entities) entities->onEnemyDied.Remove(key);
}

std::vector<engine::Vector3> LevelView::TutorialMarkers() const {
  std::vector<engine::Vector3> markers;
  // Once the loop is gone no markers are reported, even if tagged objects are still there.
  if (!IsLoaded()) return markers;
  for (const engine::Ref<const TutorialObject>& ref : tutorialMarkers) {
    const TutorialObject* tagged = ref.Get();
    // An object already marked for destruction can still be reached through its reference, so it
    // is ruled out separately.
    if (tagged != nullptr && !tagged->gameObject().isBeingDestroyed() && tagged->gameObject().activeInHierarchy()) {
      markers.push_back(tagged->transform().position());
    }
  }
  return markers;
}

}  // namespace game
