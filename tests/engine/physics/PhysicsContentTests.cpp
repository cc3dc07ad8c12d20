/*
 * Builds a small object tree from template JSON held in the test and checks that its components
 * carry the values written there. The JSON is parsed, loaded through the asset database as a
 * template and instantiated in a new world. Components are then looked up on the root and on its
 * two named children, without stepping the world.
 */
#include <gtest/gtest.h>

#include "engine/EngineModule.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

TEST(PhysicsContentTest, ComponentsLoadFromATemplate) {
  // The macro has to expand to a string literal, because it is joined with "/none" at compile
  // time. The template itself comes from the text below, not from that folder.
  engine::AssetDatabase database{REDOUBT_FIXTURES_DIR "/none", engine::EngineContent()};
  const auto json = engine::Json::parse(R"({
    "$type": "Template",
    "root": {
      "name": "Enemy",
      "layer": 7,
      "components": [
        {"$type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]},
        {"$type": "Rigidbody", "mass": 3, "useGravity": false, "constraints": "FreezeRotation"},
        {"$type": "NavMeshAgent", "speed": 5, "stoppingDistance": 1.5, "obstacleAvoidanceType": "NoObstacleAvoidance"}
      ],
      "children": [
        {"name": "Player", "components": [{"$type": "CharacterController", "height": 1.8, "radius": 0.4, "stepOffset": 0.2}]},
        {"name": "Navigation", "components": [{"$type": "NavMeshSurface", "bakeOnStart": false,
                                                 "settings": {"agentRadius": 0.3, "agentMaxSlope": 30}}]}
      ]
    }
  })");
  const auto& enemy = dynamic_cast<const engine::Template&>(database.LoadFromJson("templates/enemy", json));
  engine::EngineWorld world;
  engine::GameObject& go = enemy.Instantiate(world);

  auto* box = go.GetComponent<engine::BoxCollider>();
  // ASSERT leaves the test on null, so the lines after it can use the pointer.
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->center(), Vector3(0, 1, 0));
  EXPECT_EQ(box->size(), Vector3(2, 2, 2));
  // Holds straight after Instantiate; no step is needed first.
  EXPECT_TRUE(box->isRegistered());

  auto* body = go.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->mass(), 3.0f);
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezeRotation);

  auto* agent = go.GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_EQ(agent->speed(), 5.0f);
  EXPECT_EQ(agent->stoppingDistance(), 1.5f);
  EXPECT_EQ(agent->obstacleAvoidanceType(), engine::ObstacleAvoidanceType::NoObstacleAvoidance);

  // The names passed to Find must match those of the children in the JSON.
  auto* controller = go.transform().Find("Player")->gameObject().GetComponent<engine::CharacterController>();
  ASSERT_NE(controller, nullptr);
  // 1.8 has no exact float form, so this comparison allows a few units of rounding; 5 and 1.5
  // above are exact and can use EXPECT_EQ.
  EXPECT_FLOAT_EQ(controller->height(), 1.8f);
  EXPECT_FLOAT_EQ(controller->stepOffset(), 0.2f);

  auto* surface = go.transform().Find("Navigation")->gameObject().GetComponent<engine::NavMeshSurface>();
  ASSERT_NE(surface, nullptr);
  EXPECT_FALSE(surface->bakeOnStart());
  // The flat key agentRadius in the JSON ends up in the nested agent.radius.
  EXPECT_FLOAT_EQ(surface->settings().agent.radius, 0.3f);
  EXPECT_FLOAT_EQ(surface->settings().agent.maxSlope, 30.0f);
  EXPECT_FLOAT_EQ(surface->settings().agent.height, 2.0f) << "unlisted fields keep their defaults";
}

}  // namespace
