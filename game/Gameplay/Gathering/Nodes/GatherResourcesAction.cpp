#include "game/Gameplay/Gathering/Nodes/GatherResourcesAction.h"

#include "engine/core/RoutineWait.h"

namespace game {
namespace {

// The cycle is a routine of its own, so stopping this one leaves the cycle to finish.
engine::Routine RunCycle(game::GatheringService& worker, std::shared_ptr<bool> complete) {
  const engine::RoutineHandle cycle = worker.StartRoutine(worker.Gather());
  // Polled rather than waited on with a predicate: g++ 12 mishandles a capturing lambda in a co_await operand
  // here (its captured handle was released twice).
  while (cycle.IsRunning()) co_await engine::WaitForNextFrame();
  *complete = true;
}

}  // namespace

engine::Node::Status GatherResourcesAction::OnStart() {
  game::GatheringService* service = GatheringService.Value().Get();
  if (service == nullptr) return Status::Failure;
  worker.Reset(service);
  isComplete = std::make_shared<bool>(false);
  gatherRoutine = service->StartRoutine(RunCycle(*service, isComplete));
  return Status::Running;
}

engine::Node::Status GatherResourcesAction::OnUpdate() {
  if (isComplete && *isComplete) return Status::Success;
  // Stopped from outside (its worker left play): it will never finish.
  return gatherRoutine.IsRunning() ? Status::Running : Status::Failure;
}

void GatherResourcesAction::OnEnd() {
  if (isComplete) *isComplete = false;
  isComplete.reset();
  if (game::GatheringService* service = worker.Get()) service->StopRoutine(gatherRoutine);
  gatherRoutine = {};
  worker.Reset();
}

}  // namespace game
