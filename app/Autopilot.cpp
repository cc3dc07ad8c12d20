#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/InputScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "game/Characters/AttackController.h"
#include "game/Characters/IDamageable.h"
#include "game/Characters/PlayerController.h"
#include "game/Gameplay/EntityManager.h"
#include "game/Gameplay/GameplayLoopManager.h"
#include "game/Gameplay/Gathering/GroundDrop.h"
#include "game/Gameplay/MultiZoneEnemyDetector.h"
#include "game/Gameplay/ResourceManager.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Spawning/WaveManager.h"
#include "game/SaveSystem/SaveLoadSystem.h"
#include "game/UI/ContinueRunOverlay.h"
#include "game/UI/GameResultWindow.h"
#include "game/UI/UIManager.h"

namespace app {

const char* OutcomeName(AutopilotResult::Outcome outcome) {
  switch (outcome) {
    case AutopilotResult::Outcome::Victory:
      return "victory";
    case AutopilotResult::Outcome::Defeat:
      return "defeat";
    case AutopilotResult::Outcome::Timeout:
      return "timeout";
    case AutopilotResult::Outcome::Error:
      return "error";
  }
  return "error";
}

namespace {

using Outcome = AutopilotResult::Outcome;

// Frames the menu is left to settle before a press, as a person would look before pressing.
constexpr int kMenuSettleFrames = 60;
// Frames a press is given to take the menu away before it is tried again, and how often.
constexpr int kPressAnswerFrames = 180;
constexpr int kPressTries = 3;
// The least distance in front of the gate the player holds, along the enemies' way in.
constexpr float kDefenceDistance = 4.0f;
// An enemy this close to the gate, or to the player, is fought.
constexpr float kEngageGateRadius = 14.0f;
constexpr float kEngagePlayerRadius = 5.0f;
// Loot this far from the defence point is left lying.
constexpr float kLootRadius = 25.0f;
constexpr int kLootSearchInterval = 15;
constexpr float kArriveDistance = 0.4f;
// How far outside the stronghold's grounds the defence point stands.
constexpr float kGroundsMargin = 1.5f;
// Fights from this share of the attack's range: close enough to hit, not so close that bodies touch.
constexpr float kStandOff = 0.7f;
// Closer than this between centres, an enemy's body touches the player's.
constexpr float kContactDistance = 1.3f;
// Below this share of its health the player falls back to where it entered the level.
constexpr float kRetreatHealth = 0.3f;
// Loot higher than this above the player's feet is out of the pickup's reach; loot stood on this long without
// being taken is left.
constexpr float kLootReach = 1.5f;
constexpr int kLootPatienceFrames = 90;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// Stops the run with a timeout when the frame limit is reached.
struct FrameLimitReached {
  std::string where;
};

// A failure that is not the game's outcome (a missing widget, a press that changes nothing).
struct PilotError {
  std::string why;
};

class Session {
 public:
  Session(engine::World& world, const AutopilotOptions& options)
      : world(world),
        options(options),
        events(world.Subsystem<engine::EventSystem>()),
        input(world.Subsystem<engine::InputSystem>()),
        stick(std::make_shared<engine::ScriptedInputSource>(engine::ScriptedInputSource::Clock::Frames)) {
    input.AddSource(stick);
  }

  ~Session() {
    input.RemoveSource(*stick);
    Unsubscribe();
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  AutopilotResult Run() {
    AutopilotResult result;
    try {
      result.outcome = Play();
    } catch (const FrameLimitReached& limit) {
      result.outcome = Outcome::Timeout;
      result.failure = fmt::format("frame limit {} reached {}", options.frameLimit, limit.where);
    } catch (const PilotError& error) {
      result.outcome = Outcome::Error;
      result.failure = error.why;
    } catch (const std::exception& e) {
      result.outcome = Outcome::Error;
      result.failure = e.what();
    }
    result.frames = frames;
    SetMove(engine::Vector2(0.0f));
    if (result.outcome == Outcome::Timeout) engine::Log::Warning("Autopilot: " + result.failure);
    if (result.outcome == Outcome::Error) {
      Write(fmt::format("Result: error after {} frames ({})", frames, result.failure));
    } else {
      Write(fmt::format("Result: {} after {} frames", OutcomeName(result.outcome), frames));
    }
    return result;
  }

 private:
  struct TrackedWave {
    game::WaveSpawner* spawner;
    int number;
  };

  engine::World& world;
  const AutopilotOptions& options;
  engine::EventSystem& events;
  engine::InputSystem& input;
  std::shared_ptr<engine::ScriptedInputSource> stick;
  long long frames = 0;
  std::string doing = "waiting for the main menu";

  // The level being played, found once per level.
  engine::Ref<game::GameplayLoopManager> loop;
  engine::Ref<game::EntityManager> entities;
  engine::Ref<game::WaveManager> waves;
  engine::Ref<game::ResourceManager> resources;
  engine::Ref<game::EntityController> gate;
  std::vector<engine::Vector3> portals;
  std::optional<engine::Vector3> defencePoint;
  std::vector<std::pair<engine::Vector3, engine::Vector3>> grounds;
  engine::Ref<game::EntityManager> subscribed;

  // What was seen of the run so far.
  long long killed = 0;
  int seenWaveIndex = -1;
  bool waveIndexKnown = false;
  std::vector<TrackedWave> activeWaves;
  float lastPlayerMax = 0.0f;
  engine::Ref<game::GroundDrop> loot;
  int lootStood = 0;
  std::vector<std::pair<engine::Ref<game::GroundDrop>, engine::Vector3>> skippedLoot;
  std::optional<engine::Vector3> retreatPoint;
  int lootSearchIn = 0;
  int jitter = 0;
  engine::NavMeshPath path;

  // --- frames and input -------------------------------------------------------------------------------------

  // To the reporter when there is one (the command line prints them), else to the log.
  void Write(const std::string& line) {
    if (options.report) {
      options.report(line);
    } else {
      engine::Log::Info(line);
    }
  }

  void Frame() {
    if (frames >= options.frameLimit) throw FrameLimitReached{doing};
    if (options.stepFrame) {
      options.stepFrame();
    } else {
      world.Step(InputScript::kFrameStep);
    }
    ++frames;
    if (loop) ObserveRun();
  }

  void SetMove(const engine::Vector2& value) {
    // One key for the next frame replaces the timeline: the value holds until changed.
    stick->Clear();
    stick->AddKey(std::string(engine::InputSystem::kMove), static_cast<double>(world.time().frameCount + 1), value);
  }

  // A pointer down and up at the widget's centre, one frame apart, as InputScript presses.
  void Press(const std::string& path) {
    std::string problem;
    const std::optional<engine::Vector2> centre = InputScript::WidgetCentre(world, path, problem);
    if (!centre) throw PilotError{problem};
    events.PointerDown(*centre);
    Frame();
    events.PointerUp(*centre);
    Frame();
  }

  bool Shown(const char* window) const { return InputScript::IsWindowShown(world, window); }

  // Presses until the window goes away, a few times at most.
  void PressAway(const char* button, const char* window) {
    for (int attempt = 0; attempt < kPressTries; ++attempt) {
      Press(button);
      for (int f = 0; f < kPressAnswerFrames && Shown(window); ++f) Frame();
      if (!Shown(window)) return;
    }
    throw PilotError{fmt::format("the press on {} did not close {}", button, window)};
  }

  // --- the game from the menu to the menu -------------------------------------------------------------------

  Outcome Play() {
    ReachLevel();
    const Outcome outcome = PlayLevel();
    doing = "leaving the result window";
    PressAway(Autopilot::kResultButton, "GameResultWindow");
    doing = "waiting for the main menu after the result";
    while (!Shown("MainMenuWindow")) Frame();
    return outcome;
  }

  // A level whose run has not ended, reached through the menu when none is running.
  void ReachLevel() {
    int menuFrames = 0;
    while (!FindRunningLevel()) {
      if (Shown("GameResultWindow")) {
        doing = "leaving a result window found at the start";
        PressAway(Autopilot::kResultButton, "GameResultWindow");
        continue;
      }
      if (!Shown("MainMenuWindow")) {
        menuFrames = 0;
        doing = Shown("GameplayWindow") ? "waiting for the level's run to start" : "waiting for the main menu";
        Frame();
        continue;
      }
      if (++menuFrames < kMenuSettleFrames) {
        doing = "waiting for the main menu to settle";
        Frame();
        continue;
      }
      menuFrames = 0;
      EnterWorldFromMenu();
    }
  }

  // Presses the saved run's offer away (continuing it when it is world 1's), then world 1.
  void EnterWorldFromMenu() {
    if (OfferedRun()) {
      if (OfferedRunIsWorld1()) {
        doing = "continuing the saved run";
        PressAway(Autopilot::kContinueButton, "MainMenuWindow");
        return;
      }
      doing = "abandoning the saved run of another world";
      Press(Autopilot::kAbandonButton);
      if (OfferedRun()) throw PilotError{"the press on the saved run's Abandon left the offer open"};
    }
    doing = "pressing world 1 in the main menu";
    PressAway(Autopilot::kWorldButton, "MainMenuWindow");
  }

  bool OfferedRun() const {
    auto* ui = world.FindAnyObjectByType<game::UIManager>();
    if (ui == nullptr) return false;
    return std::any_of(ui->openedOverlays.begin(), ui->openedOverlays.end(), [](const auto& overlay) {
      return dynamic_cast<game::ContinueRunOverlay*>(overlay.Get()) != nullptr &&
             overlay->gameObject().activeInHierarchy();
    });
  }

  bool OfferedRunIsWorld1() const {
    auto* save = world.FindAnyObjectByType<game::SaveLoadSystem>(true);
    if (save == nullptr || !save->GameData || !save->GameData->ActiveRunData) return false;
    return save->GameData->ActiveRunData->LevelId == std::optional<std::string>(Autopilot::kWorldId);
  }

  bool FindRunningLevel() {
    if (!Shown("GameplayWindow")) return false;
    auto* found = world.FindAnyObjectByType<game::GameplayLoopManager>();
    if (found == nullptr || found->HasRunEnded()) return false;
    if (found != loop.Get()) EnterLevel(*found);
    return true;
  }

  void EnterLevel(game::GameplayLoopManager& manager) {
    loop = &manager;
    entities = world.FindAnyObjectByType<game::EntityManager>();
    waves = world.FindAnyObjectByType<game::WaveManager>();
    resources = world.FindAnyObjectByType<game::ResourceManager>();
    gate = nullptr;
    portals.clear();
    defencePoint.reset();
    if (auto* list = world.FindAnyObjectByType<game::SpawnLocationList>()) {
      for (game::SpawnLocation* location : list->GetSpawnLocations()) {
        if (!gate && location->GetMainTarget() != nullptr) gate = location->GetMainTarget();
        portals.push_back(location->transform().position());
      }
    }
    seenWaveIndex = -1;
    waveIndexKnown = false;
    activeWaves.clear();
    loot = nullptr;
    lootStood = 0;
    skippedLoot.clear();
    retreatPoint.reset();
    Unsubscribe();
    if (entities) {
      entities->onEnemyDied.Add(this, [this] { ++killed; });
      subscribed = entities;
    }
  }

  void Unsubscribe() {
    if (subscribed) subscribed->onEnemyDied.Remove(this);
    subscribed = nullptr;
  }

  Outcome PlayLevel() {
    doing = "playing the level";
    while (!Shown("GameResultWindow")) {
      SetMove(Decide());
      Frame();
    }
    auto* window = world.FindAnyObjectByType<game::GameResultWindow>();
    const bool victory = window != nullptr && window->gameResultVictoryVisuals &&
                         window->gameResultVictoryVisuals->gameObject().activeSelf();
    return victory ? Outcome::Victory : Outcome::Defeat;
  }

  // --- the run's lines ----------------------------------------------------------------------------------------

  static float Health(const game::EntityController* entity, float& max) {
    const game::IDamageable* health = entity != nullptr ? entity->GetBaseHealthController() : nullptr;
    if (health == nullptr) return 0.0f;
    max = health->MaxHealth();
    return health->IsDead() ? 0.0f : health->CurrentHealth();
  }

  std::string Resources() const {
    std::vector<std::pair<std::string, int>> lines;
    if (resources) {
      for (const auto& [id, amount] : resources->Wallet()->GetItems()) lines.emplace_back(id, amount);
    }
    std::sort(lines.begin(), lines.end());
    if (lines.empty()) return "none";
    std::string text;
    for (const auto& [id, amount] : lines) {
      if (!text.empty()) text += ' ';
      text += fmt::format("{}={}", id, amount);
    }
    return text;
  }

  void WriteWave(int number, const char* what) {
    float playerMax = lastPlayerMax;
    const float player = Health(entities ? entities->GetPlayer() : nullptr, playerMax);
    lastPlayerMax = playerMax;
    float gateMax = 0.0f;
    const float gateHealth = Health(gate.Get(), gateMax);
    Write(fmt::format("Wave {} {}: killed {}, resources {}, player {}/{}, gate {}/{}", number, what, killed,
                      Resources(), std::lround(player), std::lround(playerMax), std::lround(gateHealth),
                      std::lround(gateMax)));
  }

  // Wave starts from the wave index, wave ends from the spawners that went away. Watching begins once the
  // level start is over, so loading a saved run's index is not taken for wave starts.
  void ObserveRun() {
    if (!waves || !entities) return;
    const std::vector<game::WaveSpawner*> now = waves->ActiveWaves();
    const int index = waves->CurrentWaveIndex();
    if (!waveIndexKnown) {
      if (entities->GetPlayer() == nullptr || loop->IsInitializingGameState()) return;
      waveIndexKnown = true;
      seenWaveIndex = index;
      // Waves already under way when the pilot came in end in its lines without having started there.
      for (std::size_t j = 0; j < now.size(); ++j) {
        activeWaves.push_back({now[j], index + 1 - static_cast<int>(now.size() - 1 - j)});
      }
      return;
    }
    for (auto it = activeWaves.begin(); it != activeWaves.end();) {
      if (std::find(now.begin(), now.end(), it->spawner) == now.end()) {
        WriteWave(it->number, "ended");
        it = activeWaves.erase(it);
      } else {
        ++it;
      }
    }
    std::vector<int> started;
    for (int i = seenWaveIndex + 1; i <= index; ++i) started.push_back(i + 1);
    seenWaveIndex = index;
    for (int number : started) WriteWave(number, "started");
    // New spawners take the started waves in order; a wave that started without one has ended already.
    std::size_t next = 0;
    for (game::WaveSpawner* spawner : now) {
      const bool known = std::any_of(activeWaves.begin(), activeWaves.end(),
                                     [&](const TrackedWave& w) { return w.spawner == spawner; });
      if (known || next == started.size()) continue;
      activeWaves.push_back({spawner, started[next++]});
    }
    for (; next < started.size(); ++next) WriteWave(started[next], "ended");
  }

  // --- steering -----------------------------------------------------------------------------------------------

  // The stick toward the next corner of the way to `goal`; nothing once within `arrive` of it.
  engine::Vector2 SteerTo(const engine::Vector3& from, const engine::Vector3& goal, float arrive) {
    if (FlatDistance(from, goal) <= arrive) return engine::Vector2(0.0f);
    engine::Vector3 next = goal;
    const auto* nav = world.GetSubsystem<engine::NavMesh>();
    if (nav != nullptr && nav->isBaked() && nav->CalculatePath(from, goal, path)) {
      for (std::size_t i = 1; i < path.corners().size(); ++i) {
        next = path.corners()[i];
        if (FlatDistance(from, next) > 0.15f) break;
      }
    }
    engine::Vector2 direction(next.x - from.x, next.z - from.z);
    const float length = glm::length(direction);
    if (length < 1e-4f) return engine::Vector2(0.0f);
    return direction / length;
  }

  // The stronghold's grounds as boxes on the ground: enemies inside them go for the player rather than the
  // gate, so the player meets them just outside.
  void ReadGrounds() {
    grounds.clear();
    const auto* zone = dynamic_cast<const game::MultiZoneEnemyDetector*>(entities->GetStrongholdEnemyDetector());
    if (zone == nullptr) return;
    for (const auto& detector : zone->detectors) {
      const auto* collider = detector ? detector->GetComponent<engine::Collider>() : nullptr;
      std::pair<engine::Vector3, engine::Vector3> box;
      if (collider != nullptr && collider->GetWorldBounds(box.first, box.second)) grounds.push_back(box);
    }
  }

  bool InGrounds(const engine::Vector3& point, float margin) const {
    return std::any_of(grounds.begin(), grounds.end(), [&](const auto& box) {
      return point.x >= box.first.x - margin && point.x <= box.second.x + margin && point.z >= box.first.z - margin &&
             point.z <= box.second.z + margin;
    });
  }

  // Where the enemies' way in, walked back from the gate, first leaves the grounds (or kDefenceDistance out
  // when there are none), averaged over the portals and put on the walkable surface. Without a gate, where
  // the player stands.
  engine::Vector3 DefencePoint(const engine::Vector3& fallback) {
    if (defencePoint) return *defencePoint;
    if (!gate || portals.empty()) return fallback;
    ReadGrounds();
    const engine::Vector3 target = gate->transform().position();
    const auto* nav = world.GetSubsystem<engine::NavMesh>();
    const bool baked = nav != nullptr && nav->isBaked();
    engine::Vector3 sum(0.0f);
    for (const engine::Vector3& portal : portals) {
      std::vector<engine::Vector3> way{portal, target};
      if (baked && nav->CalculatePath(portal, target, path) && path.corners().size() >= 2) way = path.corners();
      // Walked back in quarter metres, for no more than the way's start.
      engine::Vector3 point = PointBackFromEnd(way, kDefenceDistance);
      for (float back = kDefenceDistance; back < 60.0f && InGrounds(point, kGroundsMargin); back += 0.25f) {
        point = PointBackFromEnd(way, back);
      }
      sum += point;
    }
    engine::Vector3 point = sum / static_cast<float>(portals.size());
    engine::NavMeshHit hit;
    if (baked && nav->SamplePosition(point, hit, 5.0f)) point = hit.position;
    defencePoint = point;
    return point;
  }

  static engine::Vector3 PointBackFromEnd(const std::vector<engine::Vector3>& corners, float distance) {
    for (std::size_t i = corners.size() - 1; i > 0; --i) {
      const engine::Vector3& a = corners[i];
      const engine::Vector3& b = corners[i - 1];
      const float leg = FlatDistance(a, b);
      if (leg >= distance) return a + (b - a) * (distance / std::max(leg, 1e-4f));
      distance -= leg;
    }
    return corners.front();
  }

  // Close enough for the first attack to reach, with room to spare.
  static float EngageDistance(const game::PlayerController& player) {
    float range = 2.0f;
    if (const auto* attacks = player.AttackController()) {
      const auto first = std::find_if(attacks->attacks.begin(), attacks->attacks.end(),
                                      [](const auto& attack) { return static_cast<bool>(attack); });
      if (first != attacks->attacks.end()) range = (*first)->Range();
    }
    return std::max(range * kStandOff, 0.5f);
  }

  // The stick for this frame.
  engine::Vector2 Decide() {
    game::PlayerController* player = entities ? entities->GetPlayer() : nullptr;
    if (player == nullptr || loop->HasRunEnded() || loop->IsInitializingGameState()) return engine::Vector2(0.0f);
    const engine::Vector3 at = player->transform().position();
    if (!retreatPoint) retreatPoint = at;
    const engine::Vector3 hold = DefencePoint(at);
    const bool waitingForFirstWave = waves && waves->CurrentWaveIndex() == -1;

    if (options.play == AutopilotOptions::Play::Idle) {
      // A step back from the spawn point starts the first wave; then it stands there.
      return waitingForFirstWave ? engine::Vector2(0.0f, -1.0f) : engine::Vector2(0.0f);
    }

    // Bodies that touch hurt: step away from any enemy that is too close before anything else.
    if (const auto away = AwayFromContact(at)) return *away;
    const float engage = EngageDistance(*player);
    float max = 0.0f;
    const float health = Health(player, max);
    if (max > 0.0f && health < max * kRetreatHealth && !entities->GetEnemies().empty()) {
      // Worn down: towers and the gate hold while the player keeps out of reach, hitting only what follows it.
      if (game::EnemyController* enemy = EnemyNear(at, kEngagePlayerRadius * 0.5f)) {
        return SteerTo(at, enemy->transform().position(), engage);
      }
      return SteerTo(at, *retreatPoint, kArriveDistance);
    }
    if (game::EnemyController* enemy = EnemyToFight(at)) {
      loot = nullptr;
      return SteerTo(at, enemy->transform().position(), engage);
    }
    if (entities->GetEnemies().empty()) {
      if (game::GroundDrop* drop = LootToCollect(at, hold)) return SteerTo(at, drop->transform().position(), 0.2f);
    }
    const engine::Vector2 toHold = SteerTo(at, hold, kArriveDistance);
    if (waitingForFirstWave && glm::length(toHold) == 0.0f) {
      // Standing on the point starts nothing: the first wave waits for a step.
      ++jitter;
      return engine::Vector2((jitter / 20) % 2 == 0 ? 1.0f : -1.0f, 0.0f);
    }
    return toHold;
  }

  std::optional<engine::Vector2> AwayFromContact(const engine::Vector3& at) const {
    engine::Vector2 push(0.0f);
    for (game::EnemyController* enemy : entities->GetEnemies()) {
      if (enemy == nullptr || !enemy->IsTargettable()) continue;
      const engine::Vector3 position = enemy->transform().position();
      const float distance = FlatDistance(position, at);
      if (distance >= kContactDistance || distance < 1e-3f) continue;
      push += engine::Vector2(at.x - position.x, at.z - position.z) * ((kContactDistance - distance) / distance);
    }
    const float length = glm::length(push);
    if (length < 1e-4f) return std::nullopt;
    return push / length;
  }

  game::EnemyController* EnemyNear(const engine::Vector3& at, float radius) const {
    game::EnemyController* best = nullptr;
    float bestDistance = radius;
    for (game::EnemyController* enemy : entities->GetEnemies()) {
      if (enemy == nullptr || !enemy->IsTargettable()) continue;
      const float distance = FlatDistance(enemy->transform().position(), at);
      if (distance <= bestDistance) {
        bestDistance = distance;
        best = enemy;
      }
    }
    return best;
  }

  // The living enemy nearest the gate when it is near the gate or the player; else null.
  game::EnemyController* EnemyToFight(const engine::Vector3& at) const {
    const engine::Vector3 base = gate ? gate->transform().position() : at;
    game::EnemyController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::EnemyController* enemy : entities->GetEnemies()) {
      if (enemy == nullptr || !enemy->IsTargettable()) continue;
      const engine::Vector3 position = enemy->transform().position();
      const float toBase = FlatDistance(position, base);
      if (toBase > kEngageGateRadius && FlatDistance(position, at) > kEngagePlayerRadius) continue;
      if (toBase < bestDistance) {
        bestDistance = toBase;
        best = enemy;
      }
    }
    return best;
  }

  bool Reachable(const game::GroundDrop& drop, const engine::Vector3& at) const {
    if (!drop.gameObject().activeInHierarchy() || !drop.CanPickUp()) return false;
    if (drop.transform().position().y - at.y > kLootReach) return false;
    return std::none_of(skippedLoot.begin(), skippedLoot.end(), [&](const auto& skipped) {
      return skipped.first.Get() == &drop && skipped.second == drop.StartPosition();
    });
  }

  // The drop nearest the player that it can still pick up, looked for every few frames. One stood on for a
  // while without being taken is left for good.
  game::GroundDrop* LootToCollect(const engine::Vector3& at, const engine::Vector3& hold) {
    if (loot && Reachable(*loot, at)) {
      if (FlatDistance(loot->transform().position(), at) > 0.5f) return loot.Get();
      if (++lootStood < kLootPatienceFrames) return loot.Get();
      skippedLoot.emplace_back(loot, loot->StartPosition());
    }
    loot = nullptr;
    lootStood = 0;
    if (lootSearchIn > 0) {
      --lootSearchIn;
      return nullptr;
    }
    lootSearchIn = kLootSearchInterval;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::GroundDrop* drop : world.FindObjectsByType<game::GroundDrop>()) {
      if (!Reachable(*drop, at)) continue;
      const engine::Vector3 position = drop->transform().position();
      if (FlatDistance(position, hold) > kLootRadius) continue;
      const float distance = FlatDistance(position, at);
      if (distance < bestDistance) {
        bestDistance = distance;
        loot = drop;
      }
    }
    return loot.Get();
  }
};

}  // namespace

Autopilot::Autopilot(engine::World& world, AutopilotOptions options) : world_(world), options_(std::move(options)) {}

AutopilotResult Autopilot::Run() {
  Session session(world_, options_);
  return session.Run();
}

}  // namespace app
