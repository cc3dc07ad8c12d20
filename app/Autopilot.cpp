#include "app/Autopilot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/InputScript.h"
#include "app/ShoppingList.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/PlayerView/PlayerView.h"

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
// A drag of the world list: how many frames it lasts, how long the list is left to snap after it, and how
// many are tried before the press is left to say what hides the world.
constexpr int kDragFrames = 20;
constexpr int kScrollSettleFrames = 60;
constexpr int kScrollTries = 6;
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
// Close enough to a zone's centre to stand well inside it.
constexpr float kZoneArriveDistance = 0.3f;
// A charge that falls by more than this in a frame was spent on a purchase.
constexpr float kChargeSpent = 0.25f;
// Frames the tower choice is looked at before a card is pressed, and given to close after the press.
constexpr int kChoiceSettleFrames = 20;
constexpr int kChoiceAnswerFrames = 30;
// A repair that has not raised the structure's health for this long is left until the next wave is over.
constexpr int kRepairPatienceFrames = 90;
// Nodes this close to a stand are gathered from there; nodes this close to the nearest one are gathered
// together, from between them.
constexpr float kGatherReach = 2.0f;
constexpr float kGatherClusterRadius = 3.5f;
// A storage holding this many units is worth the walk.
constexpr int kCollectUnits = 5;
// How long it stands under a tutorial marker that does not go away before it leaves that marker be.
constexpr int kMarkerPatienceFrames = 60 * 20;
// A marker this close to a zone stands over it.
constexpr float kMarkerZoneDistance = 1.5f;
// Fallen back, not hurt and seeing no enemy die for this long: the enemies left are not coming, so the nearest
// is sought out.
constexpr int kRetreatPatienceFrames = 1200;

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

// The world a session plays: the menu button that starts it, the scene id its saved run carries and its
// shopping list under the content root.
struct Target {
  std::string button = Autopilot::kWorldButton;
  std::string sceneId = Autopilot::kWorldId;
  std::string shoppingList = ShoppingList::kFirstWorld;
  std::string name = "world 1";
  // Its place in the menu's list, when it was picked from there.
  std::optional<std::size_t> index;
};

class Session {
 public:
  Session(engine::World& world, const AutopilotOptions& options)
      : world(world),
        options(options),
        view(world),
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

  AutopilotResult Run() { return RunWith(&Session::Play); }
  AutopilotResult RunWorlds() { return RunWith(&Session::PlayWorlds); }

 private:
  AutopilotResult RunWith(Outcome (Session::*play)()) {
    AutopilotResult result;
    try {
      result.outcome = (this->*play)();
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

  struct TrackedWave {
    game::WaveId spawner;
    int number;
  };

  engine::World& world;
  const AutopilotOptions& options;
  // Everything it knows of the game comes through here.
  game::PlayerView view;
  engine::EventSystem& events;
  engine::InputSystem& input;
  std::shared_ptr<engine::ScriptedInputSource> stick;
  long long frames = 0;
  std::string doing = "waiting for the main menu";
  Target target;

  // The level being played, found once per level.
  std::optional<game::LevelView> level;
  std::optional<engine::Vector3> defencePoint;
  std::vector<game::GroundsBox> grounds;
  std::optional<game::LevelView> watched;

  // What was seen of the run so far.
  long long killed = 0;
  int seenWaveIndex = -1;
  bool waveIndexKnown = false;
  std::vector<TrackedWave> activeWaves;
  float lastPlayerMax = 0.0f;
  engine::Ref<const engine::Object> loot;
  int lootStood = 0;
  std::vector<std::pair<engine::Ref<const engine::Object>, engine::Vector3>> skippedLoot;
  std::optional<engine::Vector3> retreatPoint;
  // Frames fallen back with no health lost and no kill seen, and the health and kills last seen then.
  int retreatCalm = 0;
  float retreatHealth = 0.0f;
  long long retreatKilled = 0;
  int lootSearchIn = 0;
  int jitter = 0;
  engine::NavMeshPath path;

  // What it buys, when the content has a list for it; read once.
  std::optional<ShoppingList> shopping;
  bool shoppingRead = false;
  // The next item of the list, the zone it is being bought in and that zone's charge a frame ago.
  std::size_t nextItem = 0;
  engine::Ref<const engine::Object> shopZone;
  // The level's zones as this frame shows them, read once per frame.
  std::vector<game::ZoneSight> zonesSeen;
  long long zonesFrame = -1;
  // The storage being walked into with what it held then, and the units taken from storages since the last line.
  engine::Ref<const engine::Object> collecting;
  int collectingUnits = 0;
  int collected = 0;
  float shopCharge = 0.0f;
  int choiceFrames = 0;
  // Bought and repaired since the last line.
  std::vector<std::string> bought;
  std::vector<std::string> repaired;
  // The repair under way: its zone, the health it started from and last had, and how long it has not risen.
  engine::Ref<const engine::Object> repairZone;
  std::string repairName;
  float repairFrom = 0.0f;
  float repairLast = 0.0f;
  int repairStalled = 0;
  // A repair given up is not tried again before this wave index has ended.
  int repairLeftAtWave = -2;
  // Where it stands to gather, while the nodes around it have something to give.
  std::optional<engine::Vector3> gatherPoint;
  // The tutorial marker being walked to, how long it has been stood under, and those left be.
  std::optional<engine::Vector3> marker;
  int markerStood = 0;
  std::vector<engine::Vector3> skippedMarkers;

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
    const auto& application = world.Subsystem<engine::Application>();
    if (application.isQuitting() && application.exitCode() != 0) {
      throw PilotError{fmt::format("the game is ending with status {}, {}", application.exitCode(), doing)};
    }
    if (level && level->IsLoaded()) ObserveRun();
  }

  void SetMove(const engine::Vector2& value) {
    // One key for the next frame replaces the timeline: the value holds until changed.
    stick->Clear();
    stick->AddKey(std::string(engine::InputSystem::kMove), static_cast<double>(world.time().frameCount + 1), value);
  }

  // A pointer down and up where the widget shows, one frame apart, as InputScript presses.
  void Press(const std::string& path) {
    std::string problem;
    PressAt(InputScript::PressPoint(world, path, problem), problem);
  }

  void Press(const engine::GameObject& widget) {
    std::string problem;
    PressAt(InputScript::PressPoint(world, widget, problem), problem);
  }

  void PressAt(const std::optional<engine::Vector2>& centre, const std::string& problem) {
    if (!centre) throw PilotError{problem};
    events.PointerDown(*centre);
    Frame();
    events.PointerUp(*centre);
    Frame();
  }

  bool Shown(const char* window) const { return view.IsWindowShown(window); }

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

  // Presses away a result window found before anything was played; true when there was one.
  bool LeftStrayResult() {
    if (!Shown("GameResultWindow")) return false;
    doing = "leaving a result window found at the start";
    PressAway(Autopilot::kResultButton, "GameResultWindow");
    return true;
  }

  // A level whose run has not ended, reached through the menu when none is running.
  void ReachLevel() {
    int menuFrames = 0;
    while (!FindRunningLevel()) {
      if (LeftStrayResult()) continue;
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

  // Presses the saved run's offer away (continuing it when it is the target world's), then the world.
  void EnterWorldFromMenu() {
    if (const auto offer = view.OfferedRun()) {
      if (offer->levelId == std::optional<std::string>(target.sceneId)) {
        doing = "continuing the saved run";
        PressAway(Autopilot::kContinueButton, "MainMenuWindow");
        return;
      }
      doing = "abandoning the saved run of another world";
      Press(Autopilot::kAbandonButton);
      if (view.OfferedRun()) throw PilotError{"the press on the saved run's Abandon left the offer open"};
    }
    CheckTargetUnlocked();
    ScrollToTarget();
    doing = "pressing " + target.name + " in the main menu";
    PressAway(target.button.c_str(), "MainMenuWindow");
  }

  bool FindRunningLevel() {
    if (!Shown("GameplayWindow")) return false;
    std::optional<game::LevelView> found = view.Level();
    if (!found || found->HasRunEnded()) return false;
    if (!level || !level->IsSameLevel(*found)) EnterLevel(std::move(*found));
    return true;
  }

  void EnterLevel(game::LevelView found) {
    level = std::move(found);
    zonesFrame = -1;
    defencePoint.reset();
    seenWaveIndex = -1;
    waveIndexKnown = false;
    activeWaves.clear();
    loot = nullptr;
    lootStood = 0;
    skippedLoot.clear();
    retreatPoint.reset();
    nextItem = 0;
    shopZone = nullptr;
    shopCharge = 0.0f;
    choiceFrames = 0;
    bought.clear();
    repaired.clear();
    collecting = nullptr;
    collected = 0;
    repairZone = nullptr;
    repairLeftAtWave = -2;
    gatherPoint.reset();
    marker.reset();
    markerStood = 0;
    skippedMarkers.clear();
    ReadShoppingList();
    Unsubscribe();
    level->WatchEnemyDeaths(this, [this] { ++killed; });
    watched = level;
  }

  void Unsubscribe() {
    if (watched) watched->StopWatchingEnemyDeaths(this);
    watched.reset();
  }

  Outcome PlayLevel() {
    doing = "playing the level";
    while (!Shown("GameResultWindow")) {
      if (ChooseTower()) continue;
      SetMove(Decide());
      Frame();
    }
    return view.ShownResult() == game::PlayerView::Result::Victory ? Outcome::Victory : Outcome::Defeat;
  }

  // --- the run's lines ----------------------------------------------------------------------------------------

  // What is left, with `max` set when there is a health bar to read.
  static float Health(const std::optional<game::HealthSight>& health, float& max) {
    if (!health) return 0.0f;
    max = health->max;
    return health->current;
  }

  std::string Resources() const {
    const std::vector<std::pair<std::string, int>> lines = level->Wallet();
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
    const std::optional<game::PlayerSight> seen = level->Player();
    const float player = Health(seen ? seen->health : std::nullopt, playerMax);
    lastPlayerMax = playerMax;
    float gateMax = 0.0f;
    const std::optional<game::GateSight> gate = level->Gate();
    const float gateHealth = Health(gate ? gate->health : std::nullopt, gateMax);
    std::string line =
        fmt::format("Wave {} {}: killed {}, resources {}, player {}/{}, gate {}/{}", number, what, killed, Resources(),
                    std::lround(player), std::lround(playerMax), std::lround(gateHealth), std::lround(gateMax));
    NoteRepair();
    if (!bought.empty()) line += ", bought " + fmt::format("{}", fmt::join(bought, ", "));
    if (!repaired.empty()) line += ", repaired " + fmt::format("{}", fmt::join(repaired, ", "));
    if (collected > 0) line += fmt::format(", collected {} from storages", collected);
    bought.clear();
    repaired.clear();
    collected = 0;
    Write(line);
  }

  // Wave starts from the wave index, wave ends from the spawners that went away. Watching begins once the
  // level start is over, so loading a saved run's index is not taken for wave starts.
  void ObserveRun() {
    const std::vector<game::WaveId> now = level->ActiveWaves();
    const int index = level->CurrentWaveIndex();
    if (!waveIndexKnown) {
      if (!level->Player() || level->IsStarting()) return;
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
    for (game::WaveId spawner : now) {
      const bool known = std::any_of(activeWaves.begin(), activeWaves.end(),
                                     [&](const TrackedWave& w) { return w.spawner == spawner; });
      if (known || next == started.size()) continue;
      activeWaves.push_back({spawner, started[next++]});
    }
    for (; next < started.size(); ++next) WriteWave(started[next], "ended");
  }

  // --- the worlds in turn -------------------------------------------------------------------------------------

  // Each world of the menu's list from the first not shown completed (the first when all are, or when the game
  // opens in a level, which only a first launch does) to the last; stops at the first world not won.
  Outcome PlayWorlds() {
    target = Target{};
    const bool inLevel = WaitForMenuOrLevel();
    const std::vector<game::PlayerView::WorldEntry> worlds = view.Worlds();
    if (worlds.empty()) throw PilotError{"the main menu lists no worlds"};
    std::size_t first = 0;
    if (!inLevel) {
      const auto open = std::find_if(worlds.begin(), worlds.end(), [](const auto& w) { return !w.completed; });
      if (open != worlds.end()) first = static_cast<std::size_t>(open - worlds.begin());
    }
    for (std::size_t i = first; i < worlds.size(); ++i) {
      // The level the game opened in is already entered with the first world's list.
      if (!(inLevel && i == first)) Aim(i, worlds[i]);
      target.index = i;
      Write(fmt::format("World {}: {}", i + 1, worlds[i].title));
      const long long start = frames;
      const Outcome outcome = Play();
      Write(fmt::format("World {}: {} after {} frames", i + 1, OutcomeName(outcome), frames - start));
      if (outcome != Outcome::Victory) return outcome;
    }
    return Outcome::Victory;
  }

  // Frames until the main menu has settled (false) or a level's run is under way (true).
  bool WaitForMenuOrLevel() {
    int menuFrames = 0;
    while (!FindRunningLevel()) {
      if (LeftStrayResult()) continue;
      menuFrames = Shown("MainMenuWindow") ? menuFrames + 1 : 0;
      if (menuFrames >= kMenuSettleFrames) return false;
      doing = "waiting for the main menu";
      Frame();
    }
    return true;
  }

  void Aim(std::size_t index, const game::PlayerView::WorldEntry& entry) {
    target.button = entry.widget ? InputScript::PathOf(*entry.widget) : std::string();
    target.sceneId = entry.sceneId;
    target.shoppingList = fmt::format("autopilot/world_{}.json", index + 1);
    target.name = fmt::format("world {}", index + 1);
    target.index = index;
    shopping.reset();
    shoppingRead = false;
    // Each world's lines count its own kills.
    killed = 0;
  }

  // A locked world's button does nothing: pressing it would only wait for a level that never comes.
  void CheckTargetUnlocked() const {
    if (!target.index) return;
    const std::vector<game::PlayerView::WorldEntry> worlds = view.Worlds();
    if (*target.index < worlds.size() && !worlds[*target.index].unlocked) {
      throw PilotError{fmt::format("{} ({}) is locked in the main menu", target.name, worlds[*target.index].title)};
    }
  }

  // The menu's list opens on the world after the last one cleared: a world above or below it is dragged into
  // view first, a list item at a time, as a person scrolls.
  void ScrollToTarget() {
    for (int attempt = 0; attempt < kScrollTries; ++attempt) {
      std::string problem;
      if (InputScript::PressPoint(world, target.button, problem) || problem.find("viewport") == std::string::npos) {
        return;
      }
      const engine::GameObject* goal = InputScript::FindObject(world, target.button);
      const auto* goalRect = goal != nullptr ? goal->GetComponent<engine::RectTransform>() : nullptr;
      std::optional<engine::Vector2> from;
      for (const game::PlayerView::WorldEntry& entry : view.Worlds()) {
        std::string hidden;
        if (entry.widget && (from = InputScript::PressPoint(world, *entry.widget, hidden))) break;
      }
      if (goalRect == nullptr || !from) return;
      const engine::Rect rect = goalRect->screenRect();
      const float toGo = from->y - (rect.y + rect.height * 0.5f);
      const float step = std::clamp(toGo, -rect.height, rect.height);
      doing = "scrolling the world list to " + target.name;
      Drag(*from, *from + engine::Vector2(0.0f, step));
      for (int f = 0; f < kScrollSettleFrames; ++f) Frame();
    }
  }

  void Drag(const engine::Vector2& from, const engine::Vector2& to) {
    events.PointerDown(from);
    Frame();
    for (int f = 1; f <= kDragFrames; ++f) {
      events.PointerMove(from + (to - from) * (static_cast<float>(f) / static_cast<float>(kDragFrames)));
      Frame();
    }
    events.PointerUp(to);
    Frame();
  }

  // --- shopping ---------------------------------------------------------------------------------------------

  void ReadShoppingList() {
    if (shoppingRead) return;
    shoppingRead = true;
    const engine::AssetDatabase* content = world.Subsystem<engine::SceneManager>().database();
    if (content == nullptr) return;
    const std::filesystem::path file = content->contentRoot() / target.shoppingList;
    // Content made for something else may have no list: the pilot then only fights.
    if (std::filesystem::exists(file)) shopping = ShoppingList::Load(file);
  }

  const std::vector<game::ZoneSight>& Zones() {
    if (zonesFrame != frames) {
      zonesSeen = level->Zones();
      zonesFrame = frames;
    }
    return zonesSeen;
  }

  static bool IsAtOrBelow(const std::string& path, const std::string& place) {
    return path == place ||
           (path.size() > place.size() && path.compare(0, place.size(), place) == 0 && path[place.size()] == '/');
  }

  // The zone the item is being bought in, shown or not; else the first zone shown at its place.
  const game::ZoneSight* ZoneFor(const std::vector<game::ZoneSight>& zones, const ShoppingList::Item& item) const {
    if (shopZone) {
      const auto found =
          std::find_if(zones.begin(), zones.end(), [&](const game::ZoneSight& zone) { return zone.id == shopZone; });
      return found != zones.end() ? &*found : nullptr;
    }
    const auto found = std::find_if(zones.begin(), zones.end(), [&](const game::ZoneSight& zone) {
      return zone.shown && IsAtOrBelow(zone.path, item.zone);
    });
    return found != zones.end() ? &*found : nullptr;
  }

  void Bought(const ShoppingList::Item& item, const game::ZoneSight& zone) {
    std::string what = item.name;
    if (item.card && what.empty()) {
      what = *item.card;
      std::transform(what.begin(), what.end(), what.begin(), [](unsigned char c) { return std::tolower(c); });
    }
    if (zone.level) what += fmt::format(" level {}", *zone.level);
    bought.push_back(what);
    ++nextItem;
    shopZone = nullptr;
    shopCharge = 0.0f;
  }

  // The stick toward the next item of the list it can pay for now, standing still inside its zone until the
  // purchase is made; none when the list is done or the next item is not affordable yet.
  std::optional<engine::Vector2> Shop(const engine::Vector3& at) {
    if (!shopping) return std::nullopt;
    while (nextItem < shopping->buy.size()) {
      const ShoppingList::Item& item = shopping->buy[nextItem];
      const std::vector<game::ZoneSight>& zones = Zones();
      const game::ZoneSight* zone = ZoneFor(zones, item);
      // Nothing left to buy there, or not the kind the item buys (bought in an earlier session).
      if (zone == nullptr || item.card.has_value() != (zone->kind == game::ZoneKind::TowerSlot)) {
        ++nextItem;
        shopZone = nullptr;
        continue;
      }
      if (shopZone && !item.card && (!zone->shown || zone->charge < shopCharge - kChargeSpent)) {
        Bought(item, *zone);
        continue;
      }
      if (!zone->shown || (!zone->affordable && zone->charge == 0.0f)) {
        shopZone = nullptr;
        return std::nullopt;
      }
      shopZone = zone->id;
      shopCharge = zone->charge;
      return SteerTo(at, zone->position, kZoneArriveDistance);
    }
    return std::nullopt;
  }

  // The stick toward a manual repair zone of the list whose structure is damaged, standing inside until it is
  // whole; none when nothing needs repairing.
  std::optional<engine::Vector2> Repair(const engine::Vector3& at) {
    if (!shopping || repairLeftAtWave == level->CurrentWaveIndex()) return std::nullopt;
    const std::vector<game::RepairZoneSight> zones = level->RepairZones();
    if (repairZone) {
      const auto zone =
          std::find_if(zones.begin(), zones.end(), [&](const game::RepairZoneSight& z) { return z.id == repairZone; });
      if (zone == zones.end() || !zone->shown || !zone->target || zone->target->current >= zone->target->max) {
        EndRepair(false);
        return std::nullopt;
      }
      const float health = zone->target->current;
      // Only standing in the zone is waiting for the repair.
      const bool inside = FlatDistance(at, zone->position) <= kZoneArriveDistance * 2.0f;
      repairStalled = health > repairLast || !inside ? 0 : repairStalled + 1;
      repairLast = health;
      if (repairStalled > kRepairPatienceFrames) {
        EndRepair(true);
        return std::nullopt;
      }
      return SteerTo(at, zone->position, kZoneArriveDistance);
    }
    for (const ShoppingList::Repair& entry : shopping->repair) {
      for (const game::RepairZoneSight& zone : zones) {
        if (!zone.shown || !zone.manual || !IsAtOrBelow(zone.path, entry.zone)) continue;
        if (!zone.target || zone.target->current >= zone.target->max) continue;
        repairZone = zone.id;
        repairName = entry.name;
        repairFrom = repairLast = zone.target->current;
        repairStalled = 0;
        return SteerTo(at, zone.position, kZoneArriveDistance);
      }
    }
    return std::nullopt;
  }

  // --- gathering ----------------------------------------------------------------------------------------------

  // The resource ids the next item of the list costs more of than the wallet holds; empty when it can be paid
  // or nothing is left to buy.
  std::vector<std::string> Shortfall() {
    std::vector<std::string> missing;
    if (!shopping || nextItem >= shopping->buy.size()) return missing;
    const std::vector<game::ZoneSight>& zones = Zones();
    const game::ZoneSight* zone = ZoneFor(zones, shopping->buy[nextItem]);
    if (zone == nullptr || !zone->shown) return missing;
    const std::vector<std::pair<std::string, int>> wallet = level->Wallet();
    for (const auto& cost : zone->price) {
      const auto held =
          std::find_if(wallet.begin(), wallet.end(), [&](const auto& line) { return line.first == cost.first; });
      if ((held == wallet.end() ? 0 : held->second) < cost.second) missing.push_back(cost.first);
    }
    return missing;
  }

  // The stick toward a stand among the resource nodes that pay one of `wanted` (any kind when none of those
  // can give), then none of it while it stands there: the player gathers by standing by them. None when no
  // node has anything to give.
  std::optional<engine::Vector2> Gather(const engine::Vector3& at, const std::vector<std::string>& wanted) {
    const std::vector<game::GatherableSight> nodes = level->Gatherables();
    const auto givesAny = [&](bool onlyWanted) {
      std::vector<const game::GatherableSight*> giving;
      for (const game::GatherableSight& node : nodes) {
        if (!node.shown || !node.canGather) continue;
        if (onlyWanted && std::find(wanted.begin(), wanted.end(), node.resource) == wanted.end()) continue;
        giving.push_back(&node);
      }
      return giving;
    };
    std::vector<const game::GatherableSight*> giving = givesAny(!wanted.empty());
    if (giving.empty()) giving = givesAny(false);
    if (gatherPoint) {
      const bool stillGiving = std::any_of(giving.begin(), giving.end(), [&](const game::GatherableSight* node) {
        return FlatDistance(node->position, *gatherPoint) <= kGatherReach;
      });
      if (stillGiving) return SteerTo(at, *gatherPoint, kZoneArriveDistance);
      gatherPoint.reset();
    }
    if (giving.empty()) return std::nullopt;
    const game::GatherableSight* nearest = *std::min_element(
        giving.begin(), giving.end(), [&](const game::GatherableSight* a, const game::GatherableSight* b) {
          return FlatDistance(a->position, at) < FlatDistance(b->position, at);
        });
    // Between the nodes around the nearest one, so that every cycle pays each of them.
    engine::Vector3 sum(0.0f);
    int count = 0;
    for (const game::GatherableSight* node : giving) {
      if (FlatDistance(node->position, nearest->position) > kGatherClusterRadius) continue;
      sum += node->position;
      ++count;
    }
    engine::Vector3 point = sum / static_cast<float>(count);
    if (FlatDistance(point, nearest->position) > kGatherReach) point = nearest->position;
    gatherPoint = point;
    return SteerTo(at, point, kZoneArriveDistance);
  }

  // The stick into the nearest shown storage that holds enough to be worth the walk: walking in takes what
  // it holds. Standing inside takes nothing more, so one already stood in is left for the next walk in.
  std::optional<engine::Vector2> Collect(const engine::Vector3& at) {
    const game::StorageSight* nearest = nullptr;
    const std::vector<game::StorageSight> storages = level->Storages();
    if (collecting) {
      const auto walkedTo = std::find_if(storages.begin(), storages.end(),
                                         [&](const game::StorageSight& storage) { return storage.id == collecting; });
      if (walkedTo != storages.end() && walkedTo->units < collectingUnits) {
        collected += collectingUnits - walkedTo->units;
        collecting = nullptr;
      }
    }
    for (const game::StorageSight& storage : storages) {
      if (!storage.shown || storage.units < kCollectUnits) continue;
      if (FlatDistance(storage.position, at) <= kZoneArriveDistance) continue;
      if (nearest == nullptr || FlatDistance(storage.position, at) < FlatDistance(nearest->position, at)) {
        nearest = &storage;
      }
    }
    if (nearest == nullptr) return std::nullopt;
    collecting = nearest->id;
    collectingUnits = nearest->units;
    return SteerTo(at, nearest->position, kZoneArriveDistance);
  }

  // The repair under way goes into the next line once it has raised the structure's health, and again only
  // for what it raises after that line.
  void NoteRepair() {
    if (!repairZone || repairLast <= repairFrom) return;
    if (std::find(repaired.begin(), repaired.end(), repairName) == repaired.end()) repaired.push_back(repairName);
    repairFrom = repairLast;
  }

  // Ends the repair under way, saying so when it raised the structure's health; `givenUp` keeps it from
  // being tried again until the current wave is over.
  void EndRepair(bool givenUp) {
    if (!repairZone) return;
    NoteRepair();
    repairZone = nullptr;
    if (givenUp) repairLeftAtWave = level->CurrentWaveIndex();
  }

  // While the tower choice is shown: looks at it, presses the card the list names for the slot being bought,
  // and sees the slot bought. A choice nobody asked for (walked into on the way) is closed.
  bool ChooseTower() {
    const std::vector<game::PlayerView::TowerCard> cards = view.TowerCards();
    if (cards.empty()) {
      choiceFrames = 0;
      return false;
    }
    SetMove(engine::Vector2(0.0f));
    if (++choiceFrames < kChoiceSettleFrames) {
      Frame();
      return true;
    }
    const ShoppingList::Item* item =
        shopping && shopZone && nextItem < shopping->buy.size() ? &shopping->buy[nextItem] : nullptr;
    if (item == nullptr || !item->card) {
      doing = "closing a tower choice it did not ask for";
      Press(Autopilot::kCloseChoiceButton);
    } else {
      const auto card = std::find_if(cards.begin(), cards.end(),
                                     [&](const game::PlayerView::TowerCard& c) { return c.title == *item->card; });
      if (card == cards.end() || !card->widget) {
        throw PilotError{fmt::format("no card \"{}\" in the tower choice", *item->card)};
      }
      doing = "choosing a tower";
      Press(*card->widget);
    }
    for (int f = 0; f < kChoiceAnswerFrames && !view.TowerCards().empty(); ++f) Frame();
    if (!view.TowerCards().empty()) throw PilotError{"the press on a tower card left the tower choice open"};
    doing = "playing the level";
    choiceFrames = 0;
    if (item != nullptr && item->card) {
      const std::vector<game::ZoneSight>& zones = Zones();
      if (const game::ZoneSight* zone = ZoneFor(zones, *item); zone != nullptr && !zone->shown) {
        Bought(*item, *zone);
      }
    }
    return true;
  }

  // --- the tutorial -----------------------------------------------------------------------------------------

  // The stick toward the ground under the first marker the tutorial shows, standing there (where its zone
  // is) until the marker goes away; none while no marker is shown. What the list was buying starts over.
  std::optional<engine::Vector2> FollowTutorialMarker(const engine::Vector3& at) {
    std::optional<engine::Vector3> shown;
    for (const engine::Vector3& position : level->TutorialMarkers()) {
      if (std::find(skippedMarkers.begin(), skippedMarkers.end(), position) == skippedMarkers.end()) {
        shown = position;
        break;
      }
    }
    if (marker != shown) {
      if (marker && markerStood > 0) NoteMarkerPurchase(*marker);
      markerStood = 0;
    }
    if (!shown) {
      marker.reset();
      return std::nullopt;
    }
    marker = shown;
    const engine::Vector3 ground(shown->x, at.y, shown->z);
    if (FlatDistance(at, ground) <= kZoneArriveDistance && ++markerStood > kMarkerPatienceFrames) {
      skippedMarkers.push_back(*shown);
      marker.reset();
      return std::nullopt;
    }
    shopZone = nullptr;
    shopCharge = 0.0f;
    return SteerTo(at, ground, kZoneArriveDistance);
  }

  // A marker stood under went away: what its zone sold goes into the next line.
  void NoteMarkerPurchase(const engine::Vector3& where) {
    const std::vector<game::ZoneSight>& zones = Zones();
    const game::ZoneSight* nearest = nullptr;
    for (const game::ZoneSight& zone : zones) {
      if (nearest == nullptr || FlatDistance(zone.position, where) < FlatDistance(nearest->position, where)) {
        nearest = &zone;
      }
    }
    // A marker away from every zone (over a storage, say) was not a purchase.
    if (nearest == nullptr || FlatDistance(nearest->position, where) > kMarkerZoneDistance) return;
    // "Zones/SentryZone" sells the sentry, "Sentry/LevelZone" its levels, "Buildings/LumberCamp/PurchaseZone"
    // the lumber camp.
    std::vector<std::string> parts;
    for (std::size_t from = 0; from <= nearest->path.size();) {
      const std::size_t to = std::min(nearest->path.find('/', from), nearest->path.size());
      parts.push_back(nearest->path.substr(from, to - from));
      from = to + 1;
    }
    std::string what = parts.back();
    if ((what == "LevelZone" || what == "PurchaseZone" || what == "Zone") && parts.size() > 1) {
      what = parts[parts.size() - 2];
    }
    if (what.size() > 4 && what.ends_with("Zone")) what.resize(what.size() - 4);
    std::string words;
    for (std::size_t i = 0; i < what.size(); ++i) {
      const auto c = static_cast<unsigned char>(what[i]);
      if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(what[i - 1]))) words += ' ';
      words += static_cast<char>(std::tolower(c));
    }
    what = words;
    if (nearest->level) what += fmt::format(" level {}", *nearest->level);
    bought.push_back(what);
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
  bool InGrounds(const engine::Vector3& point, float margin) const {
    return std::any_of(grounds.begin(), grounds.end(), [&](const game::GroundsBox& box) {
      return point.x >= box.min.x - margin && point.x <= box.max.x + margin && point.z >= box.min.z - margin &&
             point.z <= box.max.z + margin;
    });
  }

  // Where the enemies' way in, walked back from the gate, first leaves the grounds (or kDefenceDistance out
  // when there are none), averaged over the portals and put on the walkable surface. Without a gate, where
  // the player stands.
  engine::Vector3 DefencePoint(const engine::Vector3& fallback) {
    if (defencePoint) return *defencePoint;
    const std::optional<game::GateSight> gate = level->Gate();
    const std::vector<engine::Vector3> portals = level->Portals();
    if (!gate || portals.empty()) return fallback;
    grounds = level->Grounds();
    const engine::Vector3 target = gate->position;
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
  static float EngageDistance(const game::PlayerSight& player) {
    return std::max(player.attackRange.value_or(2.0f) * kStandOff, 0.5f);
  }

  // The stick for this frame.
  engine::Vector2 Decide() {
    const std::optional<game::PlayerSight> player = level->Player();
    if (!player || level->HasRunEnded() || level->IsStarting()) return engine::Vector2(0.0f);
    const engine::Vector3 at = player->position;
    if (!retreatPoint) retreatPoint = at;
    const engine::Vector3 hold = DefencePoint(at);
    const bool waitingForFirstWave = level->CurrentWaveIndex() == -1;

    if (options.play == AutopilotOptions::Play::Idle) {
      // A step back from the spawn point starts the first wave; then it stands there.
      return waitingForFirstWave ? engine::Vector2(0.0f, -1.0f) : engine::Vector2(0.0f);
    }

    // Bodies that touch hurt: step away from any enemy that is too close before anything else.
    const std::vector<game::EnemySight> enemies = level->Enemies();
    if (!enemies.empty()) EndRepair(false);
    if (const auto away = AwayFromContact(enemies, at)) return *away;
    const float engage = EngageDistance(*player);
    float max = 0.0f;
    const float health = Health(player->health, max);
    if (max > 0.0f && health < max * kRetreatHealth && !enemies.empty()) {
      // Worn down: towers and the gate hold while the player keeps out of reach, hitting only what follows it.
      if (const game::EnemySight* enemy = EnemyNear(enemies, at, kEngagePlayerRadius * 0.5f)) {
        return SteerTo(at, enemy->position, engage);
      }
      if (const game::EnemySight* enemy = LingeringEnemy(enemies, at, health)) {
        return SteerTo(at, enemy->position, engage);
      }
      return SteerTo(at, *retreatPoint, kArriveDistance);
    }
    if (const game::EnemySight* enemy = EnemyToFight(enemies, at)) {
      loot = nullptr;
      return SteerTo(at, enemy->position, engage);
    }
    if (enemies.empty()) {
      if (const auto drop = LootToCollect(at, hold)) return SteerTo(at, *drop, 0.2f);
      if (const auto pointed = FollowTutorialMarker(at)) return *pointed;
      if (const auto shop = Shop(at)) return *shop;
      if (const auto repair = Repair(at)) return *repair;
      if (const auto collect = Collect(at)) return *collect;
      // While no enemy is about, what the list cannot pay yet is gathered.
      if (!waitingForFirstWave) {
        if (const auto gather = Gather(at, Shortfall())) return *gather;
      }
    }
    gatherPoint.reset();
    const engine::Vector2 toHold = SteerTo(at, hold, kArriveDistance);
    if (waitingForFirstWave && glm::length(toHold) == 0.0f) {
      // Standing on the point starts nothing: the first wave waits for a step.
      ++jitter;
      return engine::Vector2((jitter / 20) % 2 == 0 ? 1.0f : -1.0f, 0.0f);
    }
    return toHold;
  }

  // While fallen back: the enemy nearest the player once nothing has happened for a while (one stuck in a
  // corner out of every tower's reach would otherwise hold the run forever); else null.
  const game::EnemySight* LingeringEnemy(const std::vector<game::EnemySight>& enemies, const engine::Vector3& at,
                                         float health) {
    retreatCalm = health < retreatHealth || killed != retreatKilled ? 0 : retreatCalm + 1;
    retreatHealth = health;
    retreatKilled = killed;
    if (retreatCalm < kRetreatPatienceFrames) return nullptr;
    return EnemyNear(enemies, at, std::numeric_limits<float>::max());
  }

  static std::optional<engine::Vector2> AwayFromContact(const std::vector<game::EnemySight>& enemies,
                                                        const engine::Vector3& at) {
    engine::Vector2 push(0.0f);
    for (const game::EnemySight& enemy : enemies) {
      if (!enemy.targettable) continue;
      const engine::Vector3 position = enemy.position;
      const float distance = FlatDistance(position, at);
      if (distance >= kContactDistance || distance < 1e-3f) continue;
      push += engine::Vector2(at.x - position.x, at.z - position.z) * ((kContactDistance - distance) / distance);
    }
    const float length = glm::length(push);
    if (length < 1e-4f) return std::nullopt;
    return push / length;
  }

  static const game::EnemySight* EnemyNear(const std::vector<game::EnemySight>& enemies, const engine::Vector3& at,
                                           float radius) {
    const game::EnemySight* best = nullptr;
    float bestDistance = radius;
    for (const game::EnemySight& enemy : enemies) {
      if (!enemy.targettable) continue;
      const float distance = FlatDistance(enemy.position, at);
      if (distance <= bestDistance) {
        bestDistance = distance;
        best = &enemy;
      }
    }
    return best;
  }

  // The living enemy nearest the gate when it is near the gate or the player; else null.
  const game::EnemySight* EnemyToFight(const std::vector<game::EnemySight>& enemies, const engine::Vector3& at) const {
    const std::optional<game::GateSight> gate = level->Gate();
    const engine::Vector3 base = gate ? gate->position : at;
    const game::EnemySight* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const game::EnemySight& enemy : enemies) {
      if (!enemy.targettable) continue;
      const float toBase = FlatDistance(enemy.position, base);
      if (toBase > kEngageGateRadius && FlatDistance(enemy.position, at) > kEngagePlayerRadius) continue;
      if (toBase < bestDistance) {
        bestDistance = toBase;
        best = &enemy;
      }
    }
    return best;
  }

  bool Reachable(const game::DropSight& drop, const engine::Vector3& at) const {
    if (!drop.shown || !drop.canPickUp) return false;
    if (drop.position.y - at.y > kLootReach) return false;
    return std::none_of(skippedLoot.begin(), skippedLoot.end(), [&](const auto& skipped) {
      return skipped.first == drop.id && skipped.second == drop.startPosition;
    });
  }

  // Where the drop nearest the player lies that it can still pick up, looked for every few frames. One stood
  // on for a while without being taken is left for good.
  std::optional<engine::Vector3> LootToCollect(const engine::Vector3& at, const engine::Vector3& hold) {
    if (const std::optional<game::DropSight> current = level->Drop(loot); current && Reachable(*current, at)) {
      if (FlatDistance(current->position, at) > 0.5f) return current->position;
      if (++lootStood < kLootPatienceFrames) return current->position;
      skippedLoot.emplace_back(loot, current->startPosition);
    }
    loot = nullptr;
    lootStood = 0;
    if (lootSearchIn > 0) {
      --lootSearchIn;
      return std::nullopt;
    }
    lootSearchIn = kLootSearchInterval;
    std::optional<engine::Vector3> found;
    float bestDistance = std::numeric_limits<float>::max();
    for (const game::DropSight& drop : level->Drops()) {
      if (!Reachable(drop, at)) continue;
      if (FlatDistance(drop.position, hold) > kLootRadius) continue;
      const float distance = FlatDistance(drop.position, at);
      if (distance < bestDistance) {
        bestDistance = distance;
        loot = drop.id;
        found = drop.position;
      }
    }
    return found;
  }
};

}  // namespace

Autopilot::Autopilot(engine::World& world, AutopilotOptions options) : world_(world), options_(std::move(options)) {}

AutopilotResult Autopilot::Run() {
  Session session(world_, options_);
  return session.Run();
}

AutopilotResult Autopilot::RunWorlds() {
  Session session(world_, options_);
  return session.RunWorlds();
}

}  // namespace app
