#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class World;
}

namespace game {

class EntityController;
class EntityManager;
class GameplayLoopManager;
class GatherableResource;
class RepairZone;
class ResourceManager;
class ResourceStorage;
class SpawnLocationList;
class TowerChoiceSlot;
class TutorialObject;
class UpgradeZone;
class WaveManager;

// A health bar: what is left (0 once dead) of the most there can be.
struct HealthSight {
  float current = 0.0f;
  float max = 0.0f;
};

struct PlayerSight {
  engine::Vector3 position{0.0f};
  std::optional<HealthSight> health;
  // How far the player's first attack reaches; none without an attack.
  std::optional<float> attackRange;
};

struct EnemySight {
  engine::Vector3 position{0.0f};
  // False while it cannot be fought (dying, or not a target at all).
  bool targettable = false;
};

// The stronghold's gate, which the enemies walk to.
struct GateSight {
  engine::Vector3 position{0.0f};
  std::optional<HealthSight> health;
};

// A box of the stronghold's grounds, on the ground; enemies inside it go for the player.
struct GroundsBox {
  engine::Vector3 min{0.0f};
  engine::Vector3 max{0.0f};
};

// Loot lying in the level. A pooled drop keeps its id from one life to the next; its start position tells
// the lives apart.
struct DropSight {
  engine::Ref<const engine::Object> id;
  engine::Vector3 position{0.0f};
  engine::Vector3 startPosition{0.0f};
  bool shown = false;
  // Not while it hops out of the body or flies to a pickup.
  bool canPickUp = false;
};

// What a zone on the ground sells to the player who stands in it.
enum class ZoneKind { TowerSlot, LevelUp, Purchase, StrongholdLevel, StrongholdSection };

// A zone where the player buys something by standing in it, as its pad, price label, markers and progress
// bar show it.
struct ZoneSight {
  engine::Ref<const engine::Object> id;
  // Where the level's content puts it, from its scene's root ("Towers/West/Zone").
  std::string path;
  ZoneKind kind = ZoneKind::Purchase;
  engine::Vector3 position{0.0f};
  bool shown = false;
  // What the next purchase costs, by resource id; empty when nothing is for sale.
  std::vector<std::pair<std::string, int>> price;
  // The can-afford marker: the run wallet can pay now.
  bool affordable = false;
  // 0 to 1; a full charge makes the purchase.
  float charge = 0.0f;
  // The level of what a level-up zone raises (a tower, a unit, the stronghold).
  std::optional<int> level;
};

// A zone where the player mends a structure by standing in it (manual), or that mends it by itself.
struct RepairZoneSight {
  engine::Ref<const engine::Object> id;
  std::string path;
  engine::Vector3 position{0.0f};
  bool shown = false;
  bool manual = false;
  // The structure it mends, as its health bar shows it.
  std::optional<HealthSight> target;
};

// A resource node the player gathers from by standing next to it, as its look and counter show it.
struct GatherableSight {
  engine::Ref<const engine::Object> id;
  std::string path;
  engine::Vector3 position{0.0f};
  bool shown = false;
  // The resource id it pays.
  std::string resource;
  // It has something left to give now.
  bool canGather = false;
};

// A resource storage as its piles show it: what it holds, for the player to take by walking into it.
struct StorageSight {
  engine::Ref<const engine::Object> id;
  std::string path;
  engine::Vector3 position{0.0f};
  bool shown = false;
  // Units held, of every kind together; 0 while it has no wallet.
  int units = 0;
};

// Tells the waves under way apart while they last; nothing else can be done with it.
using WaveId = const void*;

// One loaded level as a player sees it, read and never changed: the player, the enemies, the loot, the
// stronghold's gate and grounds, where the portals open, the zones where it buys and repairs, the resource
// nodes and storages, the run wallet, the wave counter and the tutorial's markers. The level's
// parts are found once, when the view is made; every question reads them as they are now, and a part that is
// missing or gone answers none or empty. A new kind of thing a player can see in a level is one more question
// here, so nothing that plays through this view reaches past it. Cheap to copy.
class LevelView {
 public:
  LevelView(const engine::World& world, const GameplayLoopManager& loop);

  // The same level, as long as it is loaded.
  bool IsSameLevel(const LevelView& other) const;
  bool IsLoaded() const;
  // The level start (spawning the player, loading a saved run) is under way.
  bool IsStarting() const;
  // True as well once the level is gone.
  bool HasRunEnded() const;

  std::optional<PlayerSight> Player() const;
  // The living enemies in the order they came.
  std::vector<EnemySight> Enemies() const;
  std::optional<GateSight> Gate() const;
  std::vector<GroundsBox> Grounds() const;
  // Where the portals open, shown or not.
  std::vector<engine::Vector3> Portals() const;
  // The drops lying in any loaded scene.
  std::vector<DropSight> Drops() const;
  // One drop again, by the id it was seen with; none once it is destroyed.
  std::optional<DropSight> Drop(const engine::Ref<const engine::Object>& id) const;
  // The run wallet by resource id.
  std::vector<std::pair<std::string, int>> Wallet() const;
  // The level's zones, shown or not: those of its tower slots (the slot's own, then its tower's) last.
  std::vector<ZoneSight> Zones() const;
  // The level's repair zones, shown or not.
  std::vector<RepairZoneSight> RepairZones() const;
  // The level's resource nodes, shown or not.
  std::vector<GatherableSight> Gatherables() const;
  // The level's resource storages, shown or not.
  std::vector<StorageSight> Storages() const;
  // -1 before the first wave (and without waves).
  int CurrentWaveIndex() const;
  // The waves under way, oldest first.
  std::vector<WaveId> ActiveWaves() const;
  // Where the markers a tutorial shows stand, while they are shown.
  std::vector<engine::Vector3> TutorialMarkers() const;

  // Calls `seen` at every enemy death from now on, until stopped with the same key: a player sees each one
  // fall. The level goes on as it would without.
  void WatchEnemyDeaths(const void* key, std::function<void()> seen) const;
  void StopWatchingEnemyDeaths(const void* key) const;

 private:
  const engine::World* world;
  engine::Ref<const GameplayLoopManager> loop;
  // Not const only for the death watch.
  engine::Ref<EntityManager> entities;
  engine::Ref<const WaveManager> waves;
  engine::Ref<const ResourceManager> resources;
  engine::Ref<const SpawnLocationList> spawnLocations;
  // The first portal's target when the view was made.
  engine::Ref<const EntityController> gate;
  // The zones of the level outside its tower slots, and the slots, whose towers bring zones of their own.
  std::vector<engine::Ref<const UpgradeZone>> zones;
  std::vector<engine::Ref<const TowerChoiceSlot>> slots;
  std::vector<engine::Ref<const RepairZone>> repairZones;
  std::vector<engine::Ref<const GatherableResource>> gatherables;
  std::vector<engine::Ref<const ResourceStorage>> storages;
  std::vector<engine::Ref<const TutorialObject>> tutorialMarkers;
  // What Zones() finds and names, kept while the world's hierarchy stays as it was; shared by copies.
  struct ZoneList;
  std::shared_ptr<ZoneList> zoneList;
  const ZoneList& CurrentZones() const;
};

}  // namespace game
