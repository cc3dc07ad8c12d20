/*
 * Runs the worker's asynchronous deposit from a behaviour node that is polled. OnStart launches
 * the deposit inside the detached Watch coroutine, which turns its end into flags on a shared
 * Outcome, and OnUpdate only reads those flags. OnEnd cancels through the token source and lets go
 * of both objects.
 */
#include "game/Gameplay/Gathering/Nodes/DepositResourcesAction.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/OperationCanceledException.h"

namespace game {
namespace {

// The parameters are taken by value so that they live in the coroutine's frame: the outcome and
// the log context stay valid after the node has dropped its own.
engine::Task<void> Watch(engine::Task<void> deposit, std::shared_ptr<DepositResourcesAction::Outcome> outcome,
                         std::string context) {
  try {
    co_await std::move(deposit);
    outcome->isCompleted = true;
  } catch (const engine::OperationCanceledException&) {
    // Cut short on purpose: the node was ended or the worker left.
  } catch (const std::exception& e) {
    engine::Log::Exception(e, context);
    outcome->failed = true;
  }
}

}  // namespace

engine::Node::Status DepositResourcesAction::OnStart() {
  game::GatheringService* worker = GatheringService.Value().Get();
  game::ResourceStorage* storage = ResourceStorage.Value().Get();
  if (worker == nullptr || storage == nullptr || !storage->HasWallet()) return Status::Failure;
  // A new Outcome for each run keeps a late deposit from an earlier run from reporting into this
  // one.
  outcome = std::make_shared<Outcome>();
  cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  Watch(worker->DepositResourcesAsync(storage->Wallet(), cancellationTokenSource->Token()), outcome, LogContext())
      .Forget();
  return Status::Running;
}

engine::Node::Status DepositResourcesAction::OnUpdate() {
  if (outcome && outcome->isCompleted) return Status::Success;
  if (outcome && outcome->failed) return Status::Failure;
  return Status::Running;
}

void DepositResourcesAction::OnEnd() {
  if (cancellationTokenSource && !cancellationTokenSource->IsCancellationRequested()) {
    cancellationTokenSource->Cancel();
    cancellationTokenSource->Dispose();
  }
  cancellationTokenSource.reset();
  outcome.reset();
}

}  // namespace game
