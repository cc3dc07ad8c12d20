#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Characters/EnemyController.h"
#include "game/Events/HighlightGatherableResourcesChannel.h"
#include "game/Gameplay/Gathering/GatherableResourceGroup.h"
#include "game/Gameplay/Spawning/SpawnLocation.h"
#include "game/Gameplay/Spawning/SpawnLocationList.h"
#include "game/Gameplay/Stronghold/Stronghold.h"
#include "game/UI/OffScreenEnemyIndicators.h"
#include "game/UI/OffScreenGatheringSpotIndicators.h"
#include "game/UI/OffScreenIndicator.h"
#include "tests/game/Characters/CharacterTestSupport.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kWidth = 1080.0f;
constexpr float kHeight = 1920.0f;

// A camera at the origin looking along +z over the default 1080 x 1920 screen, and a marker template.
class OffScreenWorld : public testing::Test {
 protected:
  OffScreenWorld() {
    engine::GameObject* eye = env.world.CreateGameObject("Camera");
    camera = eye->AddComponent<engine::Camera>();
    marker = &env.MakeTemplate("ui/marker", R"({"name": "Marker",
        "components": [{"$type": "RectTransform"},
                       {"$type": "OffScreenIndicator", "arrow": {"$ref": "Arrow", "component": "RectTransform"}}],
        "children": [{"name": "Arrow", "components": [{"$type": "RectTransform"}]}]})");
    engine::GameObject* canvasObject = env.world.CreateGameObject("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::Canvas>();
    canvas = &canvasObject->transform();
  }

  // A manager of the marker template on the canvas, injected from `scope`, not yet enabled.
  template <class T>
  T* MakeManager(engine::Resolver& scope) {
    engine::GameObject* holder = env.world.CreateGameObject("Markers");
    holder->SetActive(false);
    holder->transform().SetParent(canvas);
    auto* made = holder->AddComponent<T>();
    made->offScreenArrowPrefab = engine::TemplateRef<OffScreenIndicator>(marker);
    scope.Inject(*made);
    return made;
  }

  Vector2 ArrowAt(const OffScreenIndicator& indicator) const {
    const Vector3 p = indicator.arrow->transform().position();
    return {p.x, p.y};
  }

  test::CharacterWorld env;
  engine::Camera* camera = nullptr;
  engine::Template* marker = nullptr;
  engine::Transform* canvas = nullptr;
};

// --- placing one marker -------------------------------------------------------------------------------------

struct PlaceCase {
  const char* name;
  Vector3 target;
  bool offScreen;
  Vector2 placed;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class MarkerPlacement : public OffScreenWorld, public testing::WithParamInterface<PlaceCase> {};

// The marker keeps 5 % from each edge, at the target's own height or width where it can. A target behind the
// camera is off screen and its marker goes to the side the target is on, at the edge; the plain projection
// would mirror it (straight behind even lands mid-screen, "on screen").
TEST_P(MarkerPlacement, ClampsToTheEdgeMarginAndPlacesTargetsBehindOnTheirOwnSide) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(OffScreenIndicator::IsOffScreen(*camera, c.target), c.offScreen);
  const Vector2 placed = OffScreenIndicator::MarkerScreenPoint(*camera, c.target);
  EXPECT_NEAR(placed.x, c.placed.x, 0.5f);
  EXPECT_NEAR(placed.y, c.placed.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, MarkerPlacement,
    testing::Values(PlaceCase{"StraightLeft", {-100, 0, 10}, true, {0.05f * kWidth, 0.5f * kHeight}},
                    PlaceCase{"BeyondLowerLeft", {-100, -100, 10}, true, {0.05f * kWidth, 0.05f * kHeight}},
                    PlaceCase{"BeyondUpperRight", {100, 100, 10}, true, {0.95f * kWidth, 0.95f * kHeight}},
                    PlaceCase{"InView", {0, 0, 10}, false, {0.5f * kWidth, 0.5f * kHeight}},
                    PlaceCase{"BehindLeft", {-10, 0, -10}, true, {0.05f * kWidth, 0.5f * kHeight}},
                    PlaceCase{"StraightBehind", {0, 0, -10}, true, {0.5f * kWidth, 0.05f * kHeight}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// A marker placed at once then glides: each frame it covers min(5 x frame time, 1) of the remaining way, and
// a stopped clock holds it.
TEST_F(OffScreenWorld, AMarkerIsPlacedAtOnceThenGlidesByItsSmoothSpeed) {
  auto& indicator = *marker->Instantiate(env.world, canvas).GetComponent<OffScreenIndicator>();
  indicator.targetWorldPosition = {-100, 0, 10};
  indicator.UpdatePositionInstantly();
  EXPECT_NEAR(ArrowAt(indicator).x, 0.05f * kWidth, 0.5f);
  env.world.Step(0.0f);  // starts it: it takes the camera

  indicator.targetWorldPosition = {100, 0, 10};
  env.world.Step(0.1f);
  const float start = 0.05f * kWidth;
  const float end = 0.95f * kWidth;
  EXPECT_NEAR(ArrowAt(indicator).x, start + (end - start) * 0.5f, 0.5f);
  env.world.time().timeScale = 0.0f;
  env.world.Step(0.1f);
  EXPECT_NEAR(ArrowAt(indicator).x, start + (end - start) * 0.5f, 0.5f);
  env.world.time().timeScale = 1.0f;
  env.world.Step(0.5f);  // 5 x 0.5 is clamped to the whole way
  EXPECT_NEAR(ArrowAt(indicator).x, end, 0.5f);
  EXPECT_NEAR(ArrowAt(indicator).y, 0.5f * kHeight, 0.5f);
}

// --- enemy groups -------------------------------------------------------------------------------------------

class EnemyMarkers : public OffScreenWorld {
 protected:
  EnemyMarkers() {
    locations = env.world.CreateGameObject("Portals")->AddComponent<SpawnLocationList>();
    for (const char* name : {"West", "East"}) {
      auto* location = env.world.CreateGameObject(name)->AddComponent<SpawnLocation>();
      locations->spawnLocations.emplace_back(location);
    }
    engine::ContainerBuilder builder(env.world);
    builder.RegisterComponent(*env.poolManager);
    builder.RegisterComponent(*locations);
    scope = builder.Build();
    manager = MakeManager<OffScreenEnemyIndicators>(*scope);
  }

  SpawnLocation& Location(int i) { return *locations->spawnLocations[static_cast<std::size_t>(i)]; }

  EnemyController& Enemy(SpawnLocation& location, const Vector3& at) {
    engine::GameObject* go = env.world.CreateGameObject("Grunt");
    go->transform().SetPosition(at);
    auto* enemy = go->AddComponent<EnemyController>();
    location.RegisterSpawnedEnemy(enemy);
    return *enemy;
  }

  SpawnLocationList* locations = nullptr;
  std::shared_ptr<engine::Resolver> scope;
  OffScreenEnemyIndicators* manager = nullptr;
};

// Markers follow each location's average enemy once a second: one appears for a group out of view, goes back
// to the pool when the group's average comes into view (though one enemy is still out of view) and when its
// enemies are gone.
TEST_F(EnemyMarkers, OneMarkerPerGroupOutOfViewUpdatedOnceASecondAndReturnedWhenInViewOrGone) {
  EnemyController& a = Enemy(Location(0), {-60, 0, 10});
  Enemy(Location(0), {-40, 0, 10});
  Enemy(Location(1), {0, 0, 10});
  manager->gameObject().SetActive(true);
  env.world.StepFrames(9, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
  env.world.StepFrames(2, 0.1f);
  ASSERT_EQ(manager->activeArrowCount(), 1u);
  OffScreenIndicator* west = manager->FindArrow(Location(0));
  ASSERT_NE(west, nullptr);
  EXPECT_EQ(west->targetWorldPosition, Vector3(-50, 0, 10));
  EXPECT_EQ(west->transform().parent(), &manager->transform());
  EXPECT_NEAR(ArrowAt(*west).x, 0.05f * kWidth, 0.5f);
  EXPECT_EQ(manager->FindArrow(Location(1)), nullptr);

  // The average is now (0, 0, 10), in view, though the enemy itself is not.
  a.transform().SetPosition({40, 0, 10});
  ASSERT_TRUE(OffScreenIndicator::IsOffScreen(*camera, a.transform().position()));
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
  EXPECT_FALSE(west->gameObject().activeSelf());
  EXPECT_EQ(west->transform().parent(), &env.poolObject->transform());

  // Out of view again, then the group dies: the same pooled marker comes and goes.
  a.transform().SetPosition({-60, 0, 10});
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->FindArrow(Location(0)), west);
  for (EnemyController* enemy : Location(0).GetSpawnedEnemies()) Location(0).UnregisterSpawnedEnemy(enemy);
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
}

// A location that leaves the level takes its marker back to the pool; a stopped clock stops the polling; a
// disabled manager destroys its markers rather than returning them.
TEST_F(EnemyMarkers, AGoneLocationLosesItsMarkerAPausedGameHoldsThemAndDisablingDestroysThem) {
  Enemy(Location(0), {-60, 0, 10});
  Enemy(Location(1), {60, 0, 10});
  manager->gameObject().SetActive(true);
  env.world.StepFrames(11, 0.1f);
  ASSERT_EQ(manager->activeArrowCount(), 2u);
  const engine::Ref<OffScreenIndicator> west = manager->FindArrow(Location(0));

  env.world.DestroyImmediate(&Location(0).gameObject());
  env.world.time().timeScale = 0.0f;
  env.world.StepFrames(20, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 2u);
  env.world.time().timeScale = 1.0f;
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 1u);
  ASSERT_TRUE(west);
  EXPECT_FALSE(west->gameObject().activeSelf());

  const engine::Ref<OffScreenIndicator> east = manager->FindArrow(Location(1));
  manager->gameObject().SetActive(false);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
  env.world.Step(0.1f);
  EXPECT_FALSE(east);
}

// --- gathering groups ---------------------------------------------------------------------------------------

class GatheringMarkers : public OffScreenWorld {
 protected:
  GatheringMarkers() {
    stronghold = env.world.CreateGameObject("Stronghold")->AddComponent<Stronghold>();
    env.entityManager->SetStronghold(stronghold);
    for (const Vector3& at : {Vector3(-60, 0, 10), Vector3(0, 0, 10), Vector3(60, 0, 10)}) {
      engine::GameObject* go = env.world.CreateGameObject("Trees");
      go->transform().SetPosition(at);
      stronghold->gatherableResourceGroups.emplace_back(go->AddComponent<GatherableResourceGroup>());
    }
    engine::ContainerBuilder builder(env.world);
    builder.RegisterComponent(*env.poolManager);
    builder.RegisterComponent(*env.entityManager);
    builder.RegisterInstance(channel);
    scope = builder.Build();
    manager = MakeManager<OffScreenGatheringSpotIndicators>(*scope);
    manager->gameObject().SetActive(true);
  }

  void Highlight(bool on) { channel->RaiseEvent(HighlightGatherableResourcesEvent{on}); }

  Stronghold* stronghold = nullptr;
  std::shared_ptr<HighlightGatherableResourcesChannel> channel =
      std::make_shared<HighlightGatherableResourcesChannel>();
  std::shared_ptr<engine::Resolver> scope;
  OffScreenGatheringSpotIndicators* manager = nullptr;
};

// No markers until the run asks for the highlight; then one per group out of view, a second later. Asking
// again rebuilds them; switching it off returns them all at once.
TEST_F(GatheringMarkers, ShownOnlyWhileHighlightedForGroupsOutOfViewAndRebuiltOnEachRequest) {
  env.world.StepFrames(15, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 0u);

  Highlight(true);
  env.world.StepFrames(11, 0.1f);
  ASSERT_EQ(manager->activeArrowCount(), 2u);
  EXPECT_EQ(manager->FindArrow(*stronghold->gatherableResourceGroups[1]), nullptr);

  Highlight(true);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 2u);

  Highlight(false);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
  env.world.StepFrames(15, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
}

// A group that is destroyed between two polls loses its marker; a disabled manager no longer listens.
TEST_F(GatheringMarkers, AGoneGroupLosesItsMarkerAndADisabledManagerStopsListening) {
  Highlight(true);
  env.world.StepFrames(11, 0.1f);
  ASSERT_EQ(manager->activeArrowCount(), 2u);
  env.world.DestroyImmediate(&stronghold->gatherableResourceGroups[0]->gameObject());
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 1u);

  manager->gameObject().SetActive(false);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
  Highlight(true);
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
  // Enabled again it resumes the last request.
  manager->gameObject().SetActive(true);
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 1u);

  // The window outlives its level: injected for the next level, it waits for that level's first request.
  manager->gameObject().SetActive(false);
  scope->Dispose();
  engine::ContainerBuilder next(env.world);
  next.RegisterComponent(*env.poolManager);
  next.RegisterComponent(*env.entityManager);
  next.RegisterInstance(std::make_shared<HighlightGatherableResourcesChannel>());
  scope = next.Build();
  scope->Inject(*manager);
  manager->gameObject().SetActive(true);
  env.world.StepFrames(11, 0.1f);
  EXPECT_EQ(manager->activeArrowCount(), 0u);
}

}  // namespace
}  // namespace game
