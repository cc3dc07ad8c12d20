#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/Characters/DamageProfile.h"
#include "game/Characters/EnemyAttackController.h"
#include "game/Characters/EnemyMovementController.h"
#include "game/Characters/IDamageable.h"
#include "game/Characters/PlayerAttackController.h"
#include "tests/game/Characters/CombatTestSupport.h"

namespace game {
namespace {

using engine::Vector3;

// Every hit, as (attacker, target), in the order dealt.
struct HitLog {
  std::vector<std::pair<const EntityController*, const EntityController*>> hits;
};

class RecordingProfile : public DamageProfile {
 public:
  HitLog* log = nullptr;
  void ProcessDamage(IDamageable* target, EntityController* source, const Vector3& hitPosition) override {
    auto* component = dynamic_cast<engine::Component*>(target);
    log->hits.emplace_back(source, component != nullptr ? component->GetComponent<EntityController>() : nullptr);
    DamageProfile::ProcessDamage(target, source, hitPosition);
  }
};

// What the full walk decides for one attacker at one moment, done the plain way: every candidate point
// measured from the attacker, sorted farthest first with ties in gathering order, sight by the nearest-hit ray
// and only where the walk reads it; the main target, and the entry each attack fires at.
struct FullWalk {
  struct Entry {
    EntityController* controller;
    Vector3 at;
    float distance;
    int sight = -1;
  };

  EntityController* mainTarget = nullptr;
  std::vector<EntityController*> fired;  // per attack; null when it does not fire
  int sightsRead = 0;
  int sightsBlocked = 0;
  // Disagreements between the yes-or-no ray and the nearest-hit ray on the entries read.
  int rayDisagreements = 0;

  static FullWalk Of(AttackController& attacks, const std::vector<EntityController*>& candidates) {
    FullWalk walk;
    engine::World& world = attacks.world();
    engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
    const std::uint32_t mask = world.Subsystem<engine::WorldSettings>().GetMask(EntityController::kEnvironmentLayer);
    const Vector3 origin = attacks.transform().position();
    std::vector<Entry> entries;
    for (EntityController* c : candidates) {
      IDamageable* health = c != nullptr ? c->GetBaseHealthController() : nullptr;
      if (health == nullptr) continue;
      for (engine::Transform* point : health->GetAttackTargets()) {
        if (point != nullptr) entries.push_back({c, point->position(), glm::distance(origin, point->position())});
      }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.distance > b.distance; });
    const auto sight = [&](Entry& e) {
      if (e.sight < 0) {
        const Vector3 offset = e.at - origin;
        const float length = glm::length(offset);
        bool clear = true;
        bool quick = true;
        if (length > 0.0f) {
          engine::RaycastHit hit;
          clear = !physics.Raycast(origin, offset / length, hit, length, mask, engine::QueryTriggerInteraction::Ignore);
          quick = !physics.Raycast(origin, offset / length, length, mask, engine::QueryTriggerInteraction::Ignore);
        }
        e.sight = clear ? 1 : 0;
        ++walk.sightsRead;
        walk.sightsBlocked += clear ? 0 : 1;
        walk.rayDisagreements += quick == clear ? 0 : 1;
      }
      return e.sight == 1;
    };
    const auto type = [](const EntityController* c) { return c->GetBaseCharacterStats()->CharacterType(); };
    const std::vector<AttackInstance>& instances = attacks.AttackInstances();
    // TryGetTargetToAttack(info, false, true).
    for (const AttackInstance& instance : instances) {
      const Attack* attack = instance.AttackData();
      bool decided = false;
      for (std::size_t n = entries.size(); n-- > 0 && !decided;) {
        Entry& e = entries[n];
        if (!attack->CanAttack(type(e.controller)) || !sight(e)) continue;
        decided = true;
        if (e.distance <= attack->Range()) walk.mainTarget = e.controller;
      }
      if (decided) break;
    }
    // UpdateHandleAttacks: each attack off cooldown fires at the nearest entry it accepts.
    const float deltaTime = world.time().deltaTime;
    for (const AttackInstance& instance : instances) {
      const Attack* attack = instance.AttackData();
      AttackInstance next = instance;
      next.UpdateCooldown(deltaTime);
      EntityController* target = nullptr;
      for (std::size_t n = entries.size(); n-- > 0 && target == nullptr && !next.IsOnCooldown();) {
        Entry& e = entries[n];
        if (attack->CanAttack(type(e.controller)) && e.distance <= attack->Range() && sight(e)) target = e.controller;
      }
      walk.fired.push_back(target);
    }
    return walk;
  }
};

// Runs just before its attacker, and works out what the full walk would decide there.
class FullWalkProbe : public engine::Component {
 public:
  AttackController* attacks = nullptr;
  std::function<std::vector<EntityController*>()> candidates;
  FullWalk expected;
  EntityController* mainTargetBefore = nullptr;
  bool ran = false;

 protected:
  void Update() override {
    if (!attacks->IsInitialized() || !attacks->IsAttackingAllowed()) return;
    mainTargetBefore = attacks->CurrentMainTarget();
    expected = FullWalk::Of(*attacks, candidates());
    ran = true;
  }
};

// Moves its object a little every frame, before the attacker on it chooses.
class Wander : public engine::Component {
 protected:
  void Update() override {
    const float t = static_cast<float>(world().time().frameCount) * 0.05f;
    transform().SetPosition(Vector3(6.0f * std::cos(t), 0.0f, 6.0f * std::sin(t)));
  }
};

// Spawns an enemy from inside the Update pass, between attackers.
class MidFrameSpawner : public engine::Component {
 public:
  std::function<void()> spawn;

 protected:
  void Update() override {
    if (world().time().frameCount % 7 == 3) spawn();
  }
};

// A busy level: a floor with walls on "Environment", a gate in the middle, enemies walking to it from a ring
// and dying to a field of towers, new ones spawning (some in the middle of the Update pass), one tower that
// moves, towers with two attacks. Every frame each tower's choice is checked against the full walk made at
// the moment it chose: the main target and its event, and every hit.
class TargetChoiceTest : public testing::Test {
 protected:
  TargetChoiceTest() {
    w.Wall(Vector3(0.0f, -0.5f, 0.0f), Vector3(90.0f, 1.0f, 90.0f));
    for (int i = 0; i < 6; ++i) {
      const float a = static_cast<float>(i) * 1.0472f;
      w.Wall(Vector3(16.0f * std::cos(a), 1.0f, 16.0f * std::sin(a)), Vector3(5.0f, 2.0f, 0.6f))
          .transform()
          .SetRotation(engine::Quat::Euler(Vector3(0.0f, static_cast<float>(i) * 37.0f, 0.0f)));
    }
    engine::NavMeshBuildSettings settings;
    settings.layerMask = engine::LayerMask::Bit(w.Layer("Environment"));
    EXPECT_TRUE(w.world.Subsystem<engine::NavMesh>().Bake(settings));

    profile.log = &log;
    profile.damageMultiplier = 1.0f;
    enemyKind = &w.Kind(CharacterType::Enemy, 25.0f, 0.0f);
    enemyKind->movementSpeed = 3.0f;
    // Some enemies are of a kind only the towers' first attack takes, so an attack can find nothing near that
    // a farther candidate would have answered.
    oddKind = &w.Kind(CharacterType::Structure, 25.0f, 0.0f);
    oddKind->movementSpeed = 3.0f;
    towerKind = &w.Kind(CharacterType::Structure, 1000.0f, 5.0f);
    gate = &w.Spawn<PlayerOwnedUnitController>("Gate", *towerKind, Vector3(0.0f));

    Attack& near = MakeAttack(6.0f, 0.3f, CharacterType::Enemy);
    Attack& far = MakeAttack(13.0f, 0.7f, CharacterType::Enemy);
    Attack& structuresOnly = MakeAttack(9.0f, 0.5f, CharacterType::Structure);
    for (int i = 0; i < 20; ++i) {
      const Vector3 at(-11.0f + 5.5f * static_cast<float>(i % 5), 0.0f, -11.0f + 5.5f * static_cast<float>(i / 5));
      std::vector<Attack*> attacks = {i % 3 == 0 ? &near : &far};
      if (i % 4 == 1) attacks = {&structuresOnly, &far};
      if (i % 4 == 2) attacks = {&near, &far};
      Tower("Tower" + std::to_string(i), at, attacks, false);
      if (i == 9) {
        engine::GameObject* spawner = w.world.CreateGameObject("Spawner");
        spawner->AddComponent<MidFrameSpawner>()->spawn = [this] { Enemy(); };
      }
    }
    Tower("Roamer", Vector3(6.0f, 0.0f, 0.0f), {&far}, true);
    for (int i = 0; i < 90; ++i) Enemy();
  }

  Attack& MakeAttack(float range, float cooldown, CharacterType targets) {
    Attack& attack = w.assets.Make<Attack>();
    attack.range = range;
    attack.cooldown = cooldown;
    attack.canAttackTargets = targets;
    attack.damageProfile = &profile;
    return attack;
  }

  void Tower(const std::string& name, const Vector3& at, const std::vector<Attack*>& attacks, bool wanders) {
    auto& tower = w.Spawn<PlayerOwnedUnitController>(name, *towerKind, at, [&](engine::GameObject& go) {
      if (wanders) go.AddComponent<Wander>();
      auto* probe = go.AddComponent<FullWalkProbe>();
      auto* controller = go.AddComponent<PlayerAttackController>();
      for (Attack* a : attacks) controller->attacks.emplace_back(a);
      probe->attacks = controller;
      probe->candidates = [this] {
        std::vector<EntityController*> out;
        for (EnemyController* e : w.entityManager->GetEnemies()) {
          if (e != nullptr && e->IsTargettable()) out.push_back(e);
        }
        return out;
      };
    });
    towers.push_back(&tower);
    tower.AttackController()->onClosestTargetInRangeUpdated.Add(
        this, [this, &tower](engine::GameObject* target) { events.emplace_back(&tower, target); });
  }

  // An enemy on the ring, walking to the gate; every third has two points, one on a child that turns.
  void Enemy() {
    const float a = random.Range(0.0f, 6.2831853f);
    const float r = random.Range(24.0f, 40.0f);
    const int kind = spawned++ % 3;
    auto& enemy =
        w.Spawn<EnemyController>("Enemy" + std::to_string(spawned), spawned % 4 == 0 ? *oddKind : *enemyKind,
                                 Vector3(r * std::cos(a), 0.0f, r * std::sin(a)), [&](engine::GameObject& go) {
                                   auto* body = go.AddComponent<engine::Rigidbody>();
                                   body->SetIsKinematic(true);
                                   body->SetUseGravity(false);
                                   auto* agent = go.AddComponent<engine::NavMeshAgent>();
                                   agent->SetRadius(0.4f);
                                   auto* attacks = go.AddComponent<EnemyAttackController>();
                                   attacks->attacks.emplace_back(&MakeAttack(1.5f, 1.0f, CharacterType::Structure));
                                   auto* movement = go.AddComponent<EnemyMovementController>();
                                   movement->agent = agent;
                                   movement->attackController = attacks;
                                   auto* health = go.GetComponent<BaseHealthController>();
                                   if (kind == 0) return;  // its own position
                                   engine::GameObject* body2 = w.world.CreateGameObject("Body");
                                   body2->transform().SetParent(&go.transform());
                                   body2->transform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.3f));
                                   body2->transform().SetLocalRotation(engine::Quat::Euler(Vector3(0, 40, 0)));
                                   engine::GameObject* head = w.world.CreateGameObject("Head");
                                   head->transform().SetParent(&body2->transform());
                                   head->transform().SetLocalPosition(Vector3(0.2f, 0.5f, 0.0f));
                                   health->attackTargets.emplace_back(&head->transform());
                                   if (kind == 2) health->attackTargets.emplace_back(&go.transform());
                                 });
    dynamic_cast<EnemyAttackController*>(enemy.AttackController())->SetGateTarget(gate);
  }

  test::CombatWorld w;
  engine::Random random{11};
  HitLog log;
  RecordingProfile profile;
  BaseCharacterStats* enemyKind = nullptr;
  BaseCharacterStats* oddKind = nullptr;
  BaseCharacterStats* towerKind = nullptr;
  PlayerOwnedUnitController* gate = nullptr;
  std::vector<PlayerOwnedUnitController*> towers;
  std::vector<std::pair<const EntityController*, engine::GameObject*>> events;
  int spawned = 0;
};

TEST_F(TargetChoiceTest, EveryTowerChoosesWhatTheFullWalkChoosesFrameByFrame) {
  int changes = 0;
  int hits = 0;
  int sightsRead = 0;
  int sightsBlocked = 0;
  int rayDisagreements = 0;
  for (int frame = 0; frame < 360; ++frame) {
    if (frame % 5 == 0) Enemy();
    events.clear();
    log.hits.clear();
    w.world.Step(1.0f / 30.0f);
    for (PlayerOwnedUnitController* tower : towers) {
      auto* probe = tower->GetComponent<FullWalkProbe>();
      ASSERT_TRUE(probe->ran) << tower->gameObject().name();
      probe->ran = false;
      const FullWalk& expected = probe->expected;
      const std::string where = tower->gameObject().name() + " at frame " + std::to_string(frame);
      EXPECT_EQ(tower->AttackController()->CurrentMainTarget(), expected.mainTarget) << where;
      // One event when the main target changes, none otherwise.
      std::vector<engine::GameObject*> heard;
      for (const auto& [who, target] : events) {
        if (who == tower) heard.push_back(target);
      }
      std::vector<engine::GameObject*> due;
      if (expected.mainTarget != probe->mainTargetBefore) {
        due.push_back(expected.mainTarget != nullptr ? &expected.mainTarget->gameObject() : nullptr);
      }
      EXPECT_EQ(heard, due) << where;
      changes += static_cast<int>(heard.size());
      std::vector<const EntityController*> dealt;
      for (const auto& [source, target] : log.hits) {
        if (source == tower) dealt.push_back(target);
      }
      std::vector<const EntityController*> fired;
      for (const EntityController* target : expected.fired) {
        if (target != nullptr) fired.push_back(target);
      }
      EXPECT_EQ(dealt, fired) << where;
      hits += static_cast<int>(fired.size());
      sightsRead += expected.sightsRead;
      sightsBlocked += expected.sightsBlocked;
      rayDisagreements += expected.rayDisagreements;
    }
    if (HasFailure()) return;
  }
  EXPECT_EQ(rayDisagreements, 0);
  // The scene was busy: targets came and went, towers fired and died enemies were replaced, walls hid some.
  EXPECT_GT(changes, 200);
  EXPECT_GT(hits, 300);
  EXPECT_GT(sightsBlocked, 50);
  EXPECT_GT(sightsRead, 1000);
  EXPECT_LT(static_cast<int>(w.entityManager->GetEnemies().size()), spawned);
}

}  // namespace
}  // namespace game
