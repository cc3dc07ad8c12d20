/*
 * Creates workers from the template held by the level scope, places them and starts them as
 * entities. The template is looked up once, at construction, and reused by each Create call.
 */
#include "game/Gameplay/Gathering/GathererFactory.h"

#include "engine/core/Check.h"
#include "engine/di/Resolver.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/Characters/EntityController.h"
#include "game/Gameplay/Gathering/GatheringService.h"

namespace game {

namespace {

engine::TemplateRef<GatheringService> ScopeTemplate(engine::Resolver& resolver) {
  auto* held = resolver.TryResolve<engine::TemplateRef<GatheringService>>();
  // A scope without a template yields an empty reference here, so the failure shows up in Create,
  // which then returns null.
  return held != nullptr ? *held : engine::TemplateRef<GatheringService>();
}

}  // namespace

GathererFactory::GathererFactory(engine::Resolver& resolver) : GathererFactory(resolver, ScopeTemplate(resolver)) {}

GatheringService* GathererFactory::Create(const engine::Vector3& position, const engine::Quaternion& rotation) {
  REDOUBT_FAIL_IF_V(!gathererPrefab, nullptr, "No gatherer template in the level scope to create a worker from");
  GatheringService& worker = resolver.Instantiate(gathererPrefab, position, rotation);
  // The agent is put on the spawn position before Initialize, so the entity starts with its
  // navigation in place.
  if (auto* agent = worker.GetComponent<engine::NavMeshAgent>()) agent->Warp(position);
  if (auto* entity = worker.GetComponent<EntityController>()) entity->Initialize();
  return &worker;
}

}  // namespace game
